/*
 * Builds, enciphers and deciphers multiplayer messages in place. The kind in word 0 selects the
 * sealing, and word 0 itself is never enciphered, so a receiver can read it before anything else.
 * A sender calls NewMessage, fills in the words and calls Seal last; a receiver calls WordsOf,
 * then Open, and reads the rest only when Open returns true.
 */
#include "services/multi/message.h"

#include <algorithm>

#include "storage/build_settings.h"
#include "storage/cipher.h"

namespace services::multi {
namespace {

// kUnknown is kept apart from kNone because Open refuses the first and accepts the second.
enum class Sealing { kUnknown, kNone, kOneBlock, kTwoBlocks };

// The one block of the older kinds: words 4-7, with no seed.
constexpr std::size_t kOneBlockFirst = 4;
// The two blocks of the version-3 kinds: words 1-4 and 5-8.
constexpr std::size_t kFirstBlock = 1;
constexpr std::size_t kSecondBlock = 5;
constexpr std::uint32_t kNoSeed = 0;

constexpr auto kCheck = static_cast<std::int32_t>(storage::settings::kMultiCheck);

// The kind may come from a peer, so any number can arrive; one outside the enum, such as 7,
// matches no case and ends as kUnknown.
Sealing SealingOf(std::int32_t kind) {
    switch (static_cast<MessageKind>(kind)) {
        case MessageKind::kRandom:
        case MessageKind::kBegin:
        case MessageKind::kActiveShort:
        case MessageKind::kDoneShort:
            return Sealing::kOneBlock;
        case MessageKind::kActive:
        case MessageKind::kDone:
            return Sealing::kTwoBlocks;
        case MessageKind::kAlive:
            return Sealing::kNone;
    }
    return Sealing::kUnknown;
}

using Crypt = void (*)(storage::MultiWords&, std::string_view, std::uint32_t);

void CryptBlock(MessageWords& words, std::size_t first, std::string_view id, std::uint32_t x, Crypt crypt) {
    storage::MultiWords block;
    for (std::size_t i = 0; i < block.size(); ++i) block[i] = static_cast<std::uint32_t>(words[first + i]);
    crypt(block, id, x);
    for (std::size_t i = 0; i < block.size(); ++i) words[first + i] = static_cast<std::int32_t>(block[i]);
}

// One-block kinds ignore `seed`: Random and Begin carry the sender's seed in word 1, outside the
// block, so the receiver need not know it beforehand.
void CryptMessage(MessageWords& words, Sealing sealing, std::string_view id, std::int32_t seed, Crypt crypt) {
    if (sealing == Sealing::kOneBlock) {
        CryptBlock(words, kOneBlockFirst, id, kNoSeed, crypt);
    } else if (sealing == Sealing::kTwoBlocks) {
        const auto x = static_cast<std::uint32_t>(seed);
        CryptBlock(words, kFirstBlock, id, x, crypt);
        CryptBlock(words, kSecondBlock, id, x, crypt);
    }
}

}  // namespace

MessageKind ActiveKind(std::int32_t version) {
    return version >= kFirstTwoBlockVersion ? MessageKind::kActive : MessageKind::kActiveShort;
}

MessageKind DoneKind(std::int32_t version) {
    return version >= kFirstTwoBlockVersion ? MessageKind::kDone : MessageKind::kDoneShort;
}

MessageWords NewMessage(MessageKind kind) {
    MessageWords words{};
    words[word::kKind] = static_cast<std::int32_t>(kind);
    if (SealingOf(words[word::kKind]) == Sealing::kTwoBlocks) words[word::kKindAgain] = words[word::kKind];
    return words;
}

// Words past the ninth are ignored. The result is a copy, so deciphering leaves the caller's
// message as it was.
std::optional<MessageWords> WordsOf(std::span<const std::int32_t> message) {
    if (message.size() < kMessageWords) return std::nullopt;
    MessageWords words;
    std::copy_n(message.begin(), kMessageWords, words.begin());
    return words;
}

// The check word lies inside an enciphered block, so it must be set before the encryption. A
// second call would encipher the words again.
void Seal(MessageWords& words, std::string_view senderId, std::int32_t senderSeed) {
    const Sealing sealing = SealingOf(words[word::kKind]);
    if (sealing == Sealing::kOneBlock || sealing == Sealing::kTwoBlocks) words[word::kCheck] = kCheck;
    CryptMessage(words, sealing, senderId, senderSeed, storage::encrypt_multi);
}

// The words are deciphered even when the result is false. If word 0 says 12 but word 8 deciphers
// to 13, the message is refused.
bool Open(MessageWords& words, std::string_view senderId, std::int32_t senderSeed) {
    const std::int32_t kind = words[word::kKind];
    const Sealing sealing = SealingOf(kind);
    if (sealing == Sealing::kUnknown) return false;
    if (sealing == Sealing::kNone) return true;
    CryptMessage(words, sealing, senderId, senderSeed, storage::decrypt_multi);
    if (words[word::kCheck] != kCheck) return false;
    return sealing != Sealing::kTwoBlocks || words[word::kKindAgain] == kind;
}

}  // namespace services::multi
