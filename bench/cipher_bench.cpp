// SEED-CBC speed against OpenSSL's in the same run, over the same buffer, key and IV.
#include <benchmark/benchmark.h>
#include <openssl/evp.h>
#include <openssl/provider.h>

#include <array>
#include <cstdint>
#include <random>
#include <stdexcept>
#include <vector>

#include "platform/bytes.h"
#include "storage/seed.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

const std::array<std::uint8_t, 16> kKey{0x47, 0x06, 0x48, 0x08, 0x51, 0xE6, 0x1B, 0xE8,
                                        0x5D, 0x74, 0xBF, 0xB3, 0xFD, 0x95, 0x61, 0x85};
const storage::SeedBlock kIv{0x83, 0xA2, 0xF8, 0xA2, 0x88, 0x64, 0x1F, 0xB9,
                             0xA4, 0xE9, 0xA5, 0xCC, 0x2F, 0x13, 0x1C, 0x7D};

// The fixed seed gives the same bytes on each call, so Ours and Openssl work on identical input
// for a given size. Each 32-bit draw is cut to its low 8 bits.
Bytes RandomBytes(std::size_t size) {
    std::mt19937 random(7261);
    Bytes bytes(size);
    for (auto& byte : bytes) byte = static_cast<std::uint8_t>(random());
    return bytes;
}

storage::seed_key_struct Schedule() {
    storage::seed_key_struct schedule;
    // The words start at key bytes 0, 4, 8 and 12, so the four of them cover the 16-byte key
    // exactly once.
    storage::E_SEED_KeySchedule(schedule, platform::LoadLittle<std::uint32_t>(kKey.data()),
                                platform::LoadLittle<std::uint32_t>(kKey.data() + 4),
                                platform::LoadLittle<std::uint32_t>(kKey.data() + 8),
                                platform::LoadLittle<std::uint32_t>(kKey.data() + 12));
    return schedule;
}

// OpenSSL's SEED-CBC, keyed once; each run only sets the IV again.
class OpensslSeed {
  public:
    explicit OpensslSeed(bool encrypt) {
        // SEED is in OpenSSL's legacy provider. Loading a provider explicitly stops the default
        // one from loading by itself, so both are named. The statics load them once per process,
        // however many objects are built.
        static OSSL_PROVIDER* const legacy = OSSL_PROVIDER_load(nullptr, "legacy");
        static OSSL_PROVIDER* const fallback = OSSL_PROVIDER_load(nullptr, "default");
        m_cipher = EVP_CIPHER_fetch(nullptr, "SEED-CBC", nullptr);
        m_context = EVP_CIPHER_CTX_new();
        // With padding off, n whole blocks give exactly n blocks of output, and decryption does
        // not hold back the last block to look for padding.
        if (legacy == nullptr || fallback == nullptr || m_cipher == nullptr || m_context == nullptr ||
            EVP_CipherInit_ex2(m_context, m_cipher, kKey.data(), kIv.data(), encrypt ? 1 : 0, nullptr) != 1 ||
            EVP_CIPHER_CTX_set_padding(m_context, 0) != 1) {
            throw std::runtime_error("no SEED-CBC in OpenSSL");
        }
    }
    ~OpensslSeed() {
        EVP_CIPHER_CTX_free(m_context);
        EVP_CIPHER_free(m_cipher);
    }
    // A copy would free the same context and cipher a second time.
    OpensslSeed(const OpensslSeed&) = delete;
    OpensslSeed& operator=(const OpensslSeed&) = delete;

    void run(const Bytes& in, Bytes& out) {
        int length = 0;
        // Null cipher and key keep those set in the constructor, and -1 keeps the direction.
        // Without the new IV a run would chain on from the last block of the run before.
        EVP_CipherInit_ex2(m_context, nullptr, nullptr, kIv.data(), -1, nullptr);
        // No final call is needed: the input is whole 16-byte blocks and padding is off, so the
        // update writes all the output.
        EVP_CipherUpdate(m_context, out.data(), &length, in.data(), static_cast<int>(in.size()));
    }

  private:
    EVP_CIPHER* m_cipher = nullptr;
    EVP_CIPHER_CTX* m_context = nullptr;
};

template <bool kEncrypt>
void Ours(benchmark::State& state) {
    const Bytes in = RandomBytes(static_cast<std::size_t>(state.range(0)));
    Bytes out(in.size());
    const storage::seed_key_struct schedule = Schedule();
    for (auto _ : state) {
        // The direction is settled at compile time, so the timed loop has no branch for it.
        if constexpr (kEncrypt) {
            storage::E_SEED_CBC_Encrypt(in, out, schedule, kIv);
        } else {
            storage::E_SEED_CBC_Decrypt(in, out, schedule, kIv);
        }
        // These two make the compiler treat the output as read, so it cannot drop the work whose
        // result nobody uses.
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

template <bool kEncrypt>
void Openssl(benchmark::State& state) {
    const Bytes in = RandomBytes(static_cast<std::size_t>(state.range(0)));
    Bytes out(in.size() + 16);
    // Built before the loop, so fetching the cipher and expanding the key are not timed, just as
    // Schedule() is not in Ours.
    OpensslSeed seed(kEncrypt);
    for (auto _ : state) {
        seed.run(in, out);
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

// 4 KiB is a save file or a server message; 1 MiB is the size of the packaged data image.
BENCHMARK(Ours<false>)->Name("cipher/ours/cbc_decrypt")->Arg(4096)->Arg(1 << 20);
BENCHMARK(Openssl<false>)->Name("cipher/openssl/cbc_decrypt")->Arg(4096)->Arg(1 << 20);
BENCHMARK(Ours<true>)->Name("cipher/ours/cbc_encrypt")->Arg(4096);
BENCHMARK(Openssl<true>)->Name("cipher/openssl/cbc_encrypt")->Arg(4096);

}  // namespace
