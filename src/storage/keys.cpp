/*
 * Holds the four cipher keys as 32-bit pieces in g_pieces and builds key schedules from them.
 * Twelve small setters fill the pieces, in any order, since each writes only its own slots.
 * KeyScheduleOf then reads whatever is stored, without checking that all four setters of the key
 * have run.
 */
#include "storage/keys.h"

#include <array>

#include "platform/bytes.h"
#include "storage/build_settings.h"

namespace storage {
namespace {

using Pieces = std::array<std::uint32_t, 4>;

struct KeyPieces {
    Pieces netwKey{};
    Pieces multiKey{};
    Pieces saveKey{};
    Pieces zipKey{};
};

// Pieces not yet stored are zero, so a schedule built too early comes from a different key and
// gives no error.
KeyPieces g_pieces;

// Piece n (0 to 3) of a key given as bytes: bytes 4n to 4n + 3, little-endian.
std::uint32_t PieceOf(const settings::Bytes16& key, int n) {
    // Piece 2, for example, is read from bytes 8 to 11.
    return platform::LoadLittle<std::uint32_t>(key.data() + 4 * n);
}

void StoreNetworkPiece(int n) {
    g_pieces.netwKey[n] = PieceOf(settings::kNetworkKey, n);
    g_pieces.multiKey[n] = PieceOf(settings::kMultiKey, n);
}

void StoreSavePiece(int n) { g_pieces.saveKey[n] = PieceOf(settings::kSaveKey, n); }
void StoreZipPiece(int n) { g_pieces.zipKey[n] = PieceOf(settings::kDataKey, n); }

const Pieces& PiecesOf(CipherKey key) {
    switch (key) {
        case CipherKey::network:
            return g_pieces.netwKey;
        case CipherKey::multi:
            return g_pieces.multiKey;
        case CipherKey::save:
            return g_pieces.saveKey;
        case CipherKey::data:
            // Leaves the switch so that the last return serves this key and every path returns a
            // value.
            break;
    }
    return g_pieces.zipKey;
}

}  // namespace

void netwKey1() { StoreNetworkPiece(0); }
void netwKey2() { StoreNetworkPiece(1); }
void netwKey3() { StoreNetworkPiece(2); }
void netwKey4() { StoreNetworkPiece(3); }
void saveKey1() { StoreSavePiece(0); }
void saveKey2() { StoreSavePiece(1); }
void saveKey3() { StoreSavePiece(2); }
void saveKey4() { StoreSavePiece(3); }
void zipKey1() { StoreZipPiece(0); }
void zipKey2() { StoreZipPiece(1); }
void zipKey3() { StoreZipPiece(2); }
void zipKey4() { StoreZipPiece(3); }

seed_key_struct KeyScheduleOf(CipherKey key) {
    const Pieces& pieces = PiecesOf(key);
    seed_key_struct schedule;
    E_SEED_KeySchedule(schedule, pieces[0], pieces[1], pieces[2], pieces[3]);
    // Returned by value: a setter that runs later does not change schedules already handed out.
    return schedule;
}

}  // namespace storage
