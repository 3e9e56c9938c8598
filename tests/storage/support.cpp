/*
 * Gives the storage tests their fixed points: SEED as OpenSSL computes it, temporary folders,
 * simple file access and a sample init table with a valid checksum. The table is built in steps:
 * SampleTableWords fills and seals it, a test may change words and must then call SealTable again,
 * and TableBytes gives the bytes for the file.
 */
#include "support.h"

#include <openssl/evp.h>
#include <openssl/provider.h>
#include <zlib.h>

#include <algorithm>
#include <bit>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "storage/keys.h"

namespace storage::test {
namespace {

// SEED lives in OpenSSL's legacy provider; both stay loaded until the program ends.
class Providers {
  public:
    // Loading a provider explicitly stops OpenSSL from loading the default one by itself, so both
    // are loaded here.
    Providers()
        : m_legacy(OSSL_PROVIDER_load(nullptr, "legacy")), m_default(OSSL_PROVIDER_load(nullptr, "default")) {
        if (m_legacy == nullptr || m_default == nullptr)
            throw std::runtime_error("OpenSSL's legacy provider is missing");
    }
    ~Providers() {
        OSSL_PROVIDER_unload(m_legacy);
        OSSL_PROVIDER_unload(m_default);
    }

  private:
    OSSL_PROVIDER* m_legacy;
    OSSL_PROVIDER* m_default;
};

// The static is built on the first call only. If its constructor throws, the next call tries
// again.
void LoadProviders() { static const Providers providers; }

}  // namespace

Bytes BytesOf(std::string_view text) { return {text.begin(), text.end()}; }
std::string TextOf(std::span<const std::uint8_t> bytes) { return {bytes.begin(), bytes.end()}; }

// Returns no bytes when any step fails, for example on wrong padding while deciphering, or on a
// partial block with padding off.
Bytes OpensslSeed(bool encrypt, const char* cipherName, const Block& key, const Block& iv,
                  std::span<const std::uint8_t> in, bool pad) {
    LoadProviders();
    EVP_CIPHER* cipher = EVP_CIPHER_fetch(nullptr, cipherName, nullptr);
    EVP_CIPHER_CTX* context = EVP_CIPHER_CTX_new();
    if (cipher == nullptr || context == nullptr) throw std::runtime_error("no SEED in OpenSSL");
    // Leaves room for the padding block: 16 bytes enciphered with padding become 32.
    Bytes out(in.size() + 32);
    int length = 0;
    int tail = 0;
    bool ok = EVP_CipherInit_ex2(context, cipher, key.data(), iv.data(), encrypt ? 1 : 0, nullptr) == 1 &&
              EVP_CIPHER_CTX_set_padding(context, pad ? 1 : 0) == 1 &&
              EVP_CipherUpdate(context, out.data(), &length, in.data(), static_cast<int>(in.size())) == 1 &&
              EVP_CipherFinal_ex(context, out.data() + length, &tail) == 1;
    EVP_CIPHER_CTX_free(context);
    EVP_CIPHER_free(cipher);
    out.resize(ok ? static_cast<std::size_t>(length + tail) : 0);
    return out;
}

void StoreAllKeyPieces() {
    for (auto setter : {netwKey1, netwKey2, netwKey3, netwKey4, saveKey1, saveKey2, saveKey3, saveKey4,
                        zipKey1, zipKey2, zipKey3, zipKey4}) {
        setter();
    }
}

// mkdtemp replaces the X's in the string itself, so pattern holds the real name afterwards. The
// slash at the end lets file names be appended directly.
TempFolder::TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "harvond-storage-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    m_path = pattern + "/";
}

TempFolder::~TempFolder() {
    // The overload with an error code keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
}

void WriteFile(const std::string& path, std::span<const std::uint8_t> bytes) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + path);
}

// A missing file gives no bytes, just like an empty one.
Bytes ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::string> FileNames(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename());
    // Directories are listed in no fixed order, and the tests compare whole lists.
    std::sort(names.begin(), names.end());
    return names;
}

std::array<std::int32_t, 172> SampleTableWords() {
    std::array<std::int32_t, 172> words{};
    // Each word gets a different number (word 2 is 1014), so a value read from the wrong place can
    // be recognised.
    for (std::size_t i = 0; i < words.size(); ++i) words[i] = static_cast<std::int32_t>(1000 + 7 * i);
    // Texts: five product codes in words 125..134, the server pattern in 161..170.
    const auto putText = [&](int firstWord, std::size_t bytes, std::string_view text) {
        // The zeros end the text and clear the sample numbers beneath it. The text must fit:
        // "ruby_xl" with its end takes all 8 bytes.
        std::vector<char> buffer(bytes, '\0');
        std::copy(text.begin(), text.end(), buffer.begin());
        std::memcpy(&words[firstWord], buffer.data(), bytes);
    };
    const char* const codes[] = {"ruby_s", "ruby_m", "ruby_l", "ruby_xl", "rubymax"};
    for (int pack = 0; pack < 5; ++pack) putText(125 + 2 * pack, 8, codes[pack]);
    putText(161, 40, "http://127.0.0.1:7261/h7261/%s.php");
    SealTable(words);
    return words;
}

// The words are copied as they are in memory, which is the file's order on a little-endian host.
static_assert(std::endian::native == std::endian::little);

Bytes TableBytes(const std::array<std::int32_t, 172>& words) {
    Bytes bytes(words.size() * 4);
    std::memcpy(bytes.data(), words.data(), bytes.size());
    return bytes;
}

void SealTable(std::array<std::int32_t, 172>& words) {
    // The checksum covers words 0 to 170 and not its own word, so sealing twice changes nothing.
    words[171] = static_cast<std::int32_t>(::crc32(0, reinterpret_cast<const Bytef*>(words.data()), 171 * 4));
}

}  // namespace storage::test
