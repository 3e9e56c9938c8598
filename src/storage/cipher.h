// The enciphering of each use, with its key, IV and mode fixed: server messages (base64 text), save files,
// packaged data files and multiplayer messages. Texts are padded with PKCS#7 before enciphering; after
// deciphering, the last byte tells how much to cut.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "storage/seed.h"

namespace storage {

// Appends PKCS#7 padding to a whole number of blocks: n bytes of value n, 1 to blockSize of them (a whole
// block when the length is already a multiple). Returns the new length.
std::size_t doPadding(std::vector<std::uint8_t>& buffer, std::size_t blockSize);

// Server messages: SEED-CBC with the network key and IV, as base64.
std::string encrypt_base64(std::string_view text);
std::string decrypt_base64(std::string_view data);

// Save files: SEED-CBC with the save-file key and the given IV.
std::vector<std::uint8_t> encrypt(std::string_view text, const SeedBlock& iv);
std::string decrypt(std::span<const std::uint8_t> data, const SeedBlock& iv);

// Packaged data files: SEED-CBC with the data-file key and IV.
std::vector<std::uint8_t> encrypt_file(std::span<const std::uint8_t> data);
std::vector<std::uint8_t> decrypt_file(std::span<const std::uint8_t> data);

// Every decipher above gives an empty result for input that is not a whole number of blocks (for base64,
// not base64) or whose last deciphered byte exceeds the deciphered length.

// Multiplayer messages: four words, each xored with x and with a word of the participant id, then one SEED
// block under the multiplayer key, whose schedule init_seed_multikey builds at each room start.
using MultiWords = std::array<std::uint32_t, 4>;
void init_seed_multikey();
// Id word i is built from id bytes 4i to 4i + 3 (byte 4i lowest), each widened as a signed byte, so a
// byte of 0x80 or more sets all bits above its own. Bytes past the end of `id` count as zero.
void encrypt_multi(MultiWords& words, std::string_view id, std::uint32_t x);
void decrypt_multi(MultiWords& words, std::string_view id, std::uint32_t x);

}  // namespace storage
