/*
 * Wraps the SEED cipher for four uses that differ in key, IV and text form. The first three share
 * one path: pad, encipher in CBC mode, and on reading decipher and cut the pad, with base64 around
 * it for server messages. They build their key schedule anew on each call, so the key's pieces
 * must be stored by then. Multiplayer words take another path, a single block without IV or
 * padding, under a schedule kept in g_multiSchedule that init_seed_multikey must have filled
 * first.
 */
#include "storage/cipher.h"

#include "platform/bytes.h"
#include "storage/base64.h"
#include "storage/build_settings.h"
#include "storage/keys.h"

namespace storage {
namespace {

seed_key_struct g_multiSchedule;

std::vector<std::uint8_t> Encipher(std::span<const std::uint8_t> data, CipherKey key, const SeedBlock& iv) {
    std::vector<std::uint8_t> plain(data.begin(), data.end());
    // The cipher works on whole blocks, so the copy is padded first; an empty input still becomes
    // one full block of 16 bytes.
    doPadding(plain, kSeedBlockSize);
    std::vector<std::uint8_t> cipher(plain.size());
    E_SEED_CBC_Encrypt(plain, cipher, KeyScheduleOf(key), iv);
    return cipher;
}

// The read-side cut: the last deciphered byte is the pad length. The pad is not otherwise checked.
std::vector<std::uint8_t> DecipherAndCut(std::span<const std::uint8_t> data, CipherKey key,
                                         const SeedBlock& iv) {
    // This also catches text that base64d refused, which arrives here empty, and it keeps
    // plain.back() below from reading an empty vector.
    if (data.empty() || data.size() % kSeedBlockSize != 0) return {};
    std::vector<std::uint8_t> plain(data.size());
    E_SEED_CBC_Decrypt(data, plain, KeyScheduleOf(key), iv);
    const std::size_t pad = plain.back();
    // Without this test the subtraction below would wrap around to a huge size. A caller cannot
    // tell this empty result from an enciphered empty text.
    if (pad > plain.size()) return {};
    plain.resize(plain.size() - pad);
    return plain;
}

std::span<const std::uint8_t> BytesOf(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

std::string TextOf(const std::vector<std::uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }

MultiWords IdWords(std::string_view id) {
    MultiWords words{};
    for (std::size_t i = 0; i < 4; ++i) {
        for (std::size_t k = 0; k < 4; ++k) {
            const std::size_t index = 4 * i + k;
            const char byte = index < id.size() ? id[index] : '\0';
            const auto widened =
                static_cast<std::uint32_t>(static_cast<std::int32_t>(static_cast<std::int8_t>(byte)));
            // With k = 1, a byte of 0x80 widens to 0xFFFFFF80 and sets 0xFFFF8000 in the word.
            // Both ends must widen alike, or their words differ.
            words[i] |= widened << (8 * k);
        }
    }
    return words;
}

void XorWords(MultiWords& words, std::string_view id, std::uint32_t x) {
    const MultiWords idWords = IdWords(id);
    // Xor undoes itself, so the same call with the same id and x serves both directions.
    for (std::size_t i = 0; i < words.size(); ++i) words[i] ^= x ^ idWords[i];
}

// The words go through the cipher as their little-endian bytes.
template <class Crypt>
void CryptWords(MultiWords& words, Crypt crypt) {
    SeedBlock block;
    for (std::size_t i = 0; i < words.size(); ++i) platform::StoreLittle(block.data() + 4 * i, words[i]);
    crypt(std::span<std::uint8_t, kSeedBlockSize>(block), g_multiSchedule);
    for (std::size_t i = 0; i < words.size(); ++i)
        words[i] = platform::LoadLittle<std::uint32_t>(block.data() + 4 * i);
}

}  // namespace

std::size_t doPadding(std::vector<std::uint8_t>& buffer, std::size_t blockSize) {
    // With blocks of 16, a length of 13 gets 3 bytes and a length of 16 gets 16, so there is
    // always a last byte to read the count from. The count must fit in one byte.
    const std::size_t count = blockSize - buffer.size() % blockSize;
    buffer.insert(buffer.end(), count, static_cast<std::uint8_t>(count));
    return buffer.size();
}

std::string encrypt_base64(std::string_view text) {
    return base64e(Encipher(BytesOf(text), CipherKey::network, settings::kNetworkIv));
}

std::string decrypt_base64(std::string_view data) {
    return TextOf(DecipherAndCut(base64d(data), CipherKey::network, settings::kNetworkIv));
}

std::vector<std::uint8_t> encrypt(std::string_view text, const SeedBlock& iv) {
    return Encipher(BytesOf(text), CipherKey::save, iv);
}

std::string decrypt(std::span<const std::uint8_t> data, const SeedBlock& iv) {
    return TextOf(DecipherAndCut(data, CipherKey::save, iv));
}

std::vector<std::uint8_t> encrypt_file(std::span<const std::uint8_t> data) {
    return Encipher(data, CipherKey::data, settings::kDataIv);
}

std::vector<std::uint8_t> decrypt_file(std::span<const std::uint8_t> data) {
    return DecipherAndCut(data, CipherKey::data, settings::kDataIv);
}

// The schedule is a copy: key pieces stored after this call do not reach it until the next one.
void init_seed_multikey() { g_multiSchedule = KeyScheduleOf(CipherKey::multi); }

void encrypt_multi(MultiWords& words, std::string_view id, std::uint32_t x) {
    XorWords(words, id, x);
    CryptWords(words, E_SEED_Encrypt);
}

void decrypt_multi(MultiWords& words, std::string_view id, std::uint32_t x) {
    // The steps of encrypt_multi in reverse order: the block must be deciphered before the xor can
    // be taken off.
    CryptWords(words, E_SEED_Decrypt);
    XorWords(words, id, x);
}

}  // namespace storage
