// Test support for storage/: OpenSSL's SEED as the independent reference, throw-away folders, and a
// constants file built word by word.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace storage::test {

using Bytes = std::vector<std::uint8_t>;
using Block = std::array<std::uint8_t, 16>;

Bytes BytesOf(std::string_view text);
std::string TextOf(std::span<const std::uint8_t> bytes);

// OpenSSL's SEED ("SEED-CBC" or "SEED-ECB"); `pad` asks for PKCS#7 on both ways. A failed decipher (a
// bad pad) gives an empty result.
Bytes OpensslSeed(bool encrypt, const char* cipher, const Block& key, const Block& iv,
                  std::span<const std::uint8_t> in, bool pad);
inline Bytes OpensslCbcEncrypt(const Block& key, const Block& iv, std::span<const std::uint8_t> in) {
    return OpensslSeed(true, "SEED-CBC", key, iv, in, true);
}
inline Bytes OpensslCbcDecrypt(const Block& key, const Block& iv, std::span<const std::uint8_t> in) {
    return OpensslSeed(false, "SEED-CBC", key, iv, in, true);
}

// Every key setter, so that all four keys are complete.
void StoreAllKeyPieces();

// A folder under the system's temporary folder, removed with everything in it at the end of the scope.
class TempFolder {
  public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::string& path() const { return m_path; }  // ends with "/"
    std::string operator/(std::string_view name) const { return m_path + std::string(name); }

  private:
    std::string m_path;
};

void WriteFile(const std::string& path, std::span<const std::uint8_t> bytes);
Bytes ReadFile(const std::string& path);
std::vector<std::string> FileNames(const std::string& folder);  // sorted, without "." and ".."

// 172 words of a constants file: every word a distinct value, the text words filled, the check word set.
std::array<std::int32_t, 172> SampleTableWords();
Bytes TableBytes(const std::array<std::int32_t, 172>& words);  // little-endian
void SealTable(std::array<std::int32_t, 172>& words);          // recomputes the check word

}  // namespace storage::test
