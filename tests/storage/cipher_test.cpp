/*
 * Checks the storage ciphers against OpenSSL as an independent reference, so that an error made
 * alike in enciphering and deciphering cannot cancel out. The layers build on each other:
 * doPadding fills the last block, the file and save-text functions encipher with SEED in CBC mode,
 * and the server messages add Base64 on top. Invalid input deciphers to something empty rather
 * than to an error. The multiplayer words take a separate path, a single unpadded block mixed with
 * an id and a number, and their tests call init_seed_multikey first.
 */
#include "storage/cipher.h"

#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <random>

#include "platform/bytes.h"
#include "storage/base64.h"
#include "storage/build_settings.h"
#include "support.h"

namespace storage {
namespace {

using test::Block;
using test::Bytes;
using test::BytesOf;

// The key pieces must be stored before anything enciphers; the padding and Base64 tests use no key
// and therefore do without this fixture.
class Cipher : public ::testing::Test {
  protected:
    void SetUp() override { test::StoreAllKeyPieces(); }
};

std::string OpensslBase64(const Bytes& bytes) {
    // Base64 writes four characters for each three bytes begun, and EVP_EncodeBlock also writes a
    // terminating NUL that its result does not count. That is why there is one more byte here and
    // a resize below.
    std::string text(4 * ((bytes.size() + 2) / 3) + 1, '\0');
    const int length = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()), bytes.data(),
                                       static_cast<int>(bytes.size()));
    text.resize(static_cast<std::size_t>(length));
    return text;
}

TEST(Padding, AppendsOneToSixteenBytesOfTheirCount) {
    struct Case {
        std::size_t length;
        std::size_t padded;
    };
    // A length already on a block boundary gains a whole block, 16 to 32, so that the last byte is
    // a pad count in every case.
    for (const Case c : {Case{0, 16}, Case{1, 16}, Case{15, 16}, Case{16, 32}, Case{17, 32}}) {
        Bytes buffer(c.length, 0x61);
        EXPECT_EQ(doPadding(buffer, 16), c.padded) << c.length;
        ASSERT_EQ(buffer.size(), c.padded);
        const auto count = static_cast<std::uint8_t>(c.padded - c.length);
        EXPECT_EQ(Bytes(buffer.begin() + static_cast<std::ptrdiff_t>(c.length), buffer.end()),
                  Bytes(count, count));
    }
}

TEST(Base64, MatchesOpensslAndDecodesBack) {
    std::mt19937 random(3);
    for (std::size_t length = 0; length < 40; ++length) {
        Bytes bytes(length);
        for (auto& b : bytes) b = static_cast<std::uint8_t>(random());
        const std::string text = base64e(bytes);
        EXPECT_EQ(text, OpensslBase64(bytes)) << length;
        EXPECT_EQ(base64d(text), bytes) << length;
    }
}

// An empty result is the only sign of failure, and an empty text gives the same one.
TEST(Base64, RejectsWhatIsNotBase64) {
    for (const char* text : {"", "QUJD=", "QUJ", "QU@D", "Q===", "QU=D", "QUJD====", "A=AA", "QUJD\n"}) {
        EXPECT_TRUE(base64d(text).empty()) << '"' << text << '"';
    }
    EXPECT_EQ(base64d("QUI="), BytesOf("AB"));
    EXPECT_EQ(base64d("QQ=="), BytesOf("A"));
}

TEST_F(Cipher, ServerMessagesAreOpensslCbcUnderTheNetworkKeyInBase64) {
    struct Case {
        std::string text;
        std::size_t base64Length;
    };
    // Padding comes before Base64: an empty text becomes 16 bytes and so 24 characters, while 16
    // characters become 32 bytes and 44.
    for (const Case& c : {Case{"", 24}, Case{"0123456789abcdef", 44}, Case{"{\"ifid\":1}", 24}}) {
        const std::string message = encrypt_base64(c.text);
        EXPECT_EQ(message.size(), c.base64Length) << c.text;
        EXPECT_EQ(message, OpensslBase64(test::OpensslCbcEncrypt(settings::kNetworkKey, settings::kNetworkIv,
                                                                 BytesOf(c.text))));
        EXPECT_EQ(decrypt_base64(message), c.text);
    }
}

TEST_F(Cipher, SaveTextsAreOpensslCbcUnderTheSaveKey) {
    const Block iv{'d', 'e', 'v', 'i', 'c', 'e', '-', 'i', 'd', '-', '0', '1', '2', '3', '4', '5'};
    const std::string text = "{\"gold\":100}\n";
    const Bytes cipher = encrypt(text, iv);
    EXPECT_EQ(cipher, test::OpensslCbcEncrypt(settings::kSaveKey, iv, BytesOf(text)));
    EXPECT_EQ(decrypt(test::OpensslCbcEncrypt(settings::kSaveKey, iv, BytesOf(text)), iv), text);
}

TEST_F(Cipher, DataFilesAreOpensslCbcUnderTheDataKeyAndIv) {
    Bytes data(100);
    for (std::size_t i = 0; i < data.size(); ++i) data[i] = static_cast<std::uint8_t>(i * 37);
    // The IV is the first 16 characters of the text setting.
    EXPECT_EQ(settings::kDataIv[0], 'H');
    EXPECT_EQ(encrypt_file(data), test::OpensslCbcEncrypt(settings::kDataKey, settings::kDataIv, data));
    EXPECT_EQ(decrypt_file(test::OpensslCbcEncrypt(settings::kDataKey, settings::kDataIv, data)), data);
}

// Without a whole number of blocks, or with a last byte beyond the length, there is nothing to cut.
TEST_F(Cipher, InvalidInputDeciphersToNothing) {
    const Block iv{};
    const Bytes good = encrypt("some text", iv);
    Bytes blockTooFew(good.begin(), good.end() - 1);
    Bytes blockTooMany = good;
    blockTooMany.push_back(0);
    // One block whose deciphered last byte is 17 and two whose last is 200.
    Bytes seventeen(16, 0x20);
    seventeen.back() = 17;
    Bytes twoHundred(32, 0x20);
    twoHundred.back() = 200;
    // The crafted blocks already end in the pad byte under test, so OpenSSL is told to add no
    // padding, which would put its own count last.
    const Bytes padTooLong = test::OpensslSeed(true, "SEED-CBC", settings::kSaveKey, iv, seventeen, false);
    const Bytes padFarTooLong =
        test::OpensslSeed(true, "SEED-CBC", settings::kSaveKey, iv, twoHundred, false);
    for (const Bytes* input :
         std::initializer_list<const Bytes*>{&blockTooFew, &blockTooMany, &padTooLong, &padFarTooLong}) {
        EXPECT_EQ(decrypt(*input, iv), "");
        EXPECT_TRUE(decrypt_file(*input).empty());
    }
    EXPECT_EQ(decrypt({}, iv), "");
    EXPECT_EQ(decrypt_base64("not base64!"), "");
    EXPECT_EQ(decrypt_base64(base64e(blockTooFew)), "");
    // A pad of exactly the length is valid: an empty text.
    Bytes sixteen(16, 16);
    EXPECT_EQ(decrypt(test::OpensslSeed(true, "SEED-CBC", settings::kSaveKey, iv, sixteen, false), iv), "");
}

// The pad is not otherwise checked: a last byte of 3 cuts three bytes, whatever they hold.
TEST_F(Cipher, CutTrustsTheLastByte) {
    const Block iv{};
    Bytes plain = BytesOf("abcdefghijklmXY");
    // Fifteen characters and the count make one block of 16. Cutting three drops X, Y and the
    // count itself, and 13 characters remain.
    plain.push_back(3);
    EXPECT_EQ(decrypt(test::OpensslSeed(true, "SEED-CBC", settings::kSaveKey, iv, plain, false), iv),
              "abcdefghijklm");
}

TEST_F(Cipher, MultiplayerWordsRoundTrip) {
    init_seed_multikey();
    const MultiWords original{1, 0xFFFFFFFF, 0x12345678, 0};
    for (const std::uint32_t x : {0u, 0xA5A5A5A5u}) {
        MultiWords words = original;
        encrypt_multi(words, "p:1234567890abcdef", x);
        EXPECT_NE(words, original);
        decrypt_multi(words, "p:1234567890abcdef", x);
        EXPECT_EQ(words, original);
    }
}

// A byte of 0x80 or more is widened with its sign, filling all bits above it.
TEST_F(Cipher, MultiplayerIdWordsWidenSignedBytes) {
    init_seed_multikey();
    struct Case {
        std::string id;
        std::array<std::uint32_t, 4> idWords;
    };
    // Id bytes are combined low byte first. In the second id 0x80 widens to 0xFFFFFF80 and hides
    // the three letters after it; 0x90, third in its word, overruns the l above it, giving
    // 0xFF906A69. A short id leaves the rest zero.
    const Case cases[] = {
        {"abcdefghijklmnop", {0x64636261, 0x68676665, 0x6C6B6A69, 0x706F6E6D}},
        {"\x80"
         "bcdefghij\x90lm\x01\xFF\x02",
         {0xFFFFFF80, 0x68676665, 0xFF906A69, 0xFFFF016D}},
        {"short", {0x726F6873, 0x00000074, 0, 0}},
    };
    const std::uint32_t x = 0x01020304;
    for (const Case& c : cases) {
        const MultiWords plain{10, 20, 30, 40};
        Bytes block(16);
        // Rebuilds the expected block by hand: each word is XORed with x and its id word, stored
        // little-endian, and the 16 bytes are enciphered as one block.
        for (int i = 0; i < 4; ++i) platform::StoreLittle(block.data() + 4 * i, plain[i] ^ x ^ c.idWords[i]);
        const Bytes expected =
            test::OpensslSeed(true, "SEED-ECB", settings::kMultiKey, Block{}, block, false);
        MultiWords words = plain;
        encrypt_multi(words, c.id, x);
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(words[i], platform::LoadLittle<std::uint32_t>(expected.data() + 4 * i))
                << c.id << " word " << i;
        }
    }
}

}  // namespace
}  // namespace storage
