// The ship world with an animation table, item records and pictures added, and video memory attached:
// the common ground of the sub-animation and item tests.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "arcade/anmobj.h"
#include "arcade/random.h"
#include "arcade/vdc.h"
#include "game/gamedata.h"
#include "game/hit.h"
#include "game/item.h"
#include "game/subanm.h"
#include "ship_fixture.h"
#include "video/memory.h"

namespace game::effectstest {

using arcade::ImageAddress;

inline constexpr int kAnmWords = 256;
inline constexpr ImageAddress kAnmTable = shiptest::kImageEnd;
inline constexpr ImageAddress kSysGraphTable = kAnmTable + 4 * kAnmWords;
inline constexpr int kSysGraphEntries = 72;
inline constexpr ImageAddress kItemRecords = kSysGraphTable + 4 * kSysGraphEntries;  // 16 bytes each
inline constexpr ImageAddress kItemHitBox = kItemRecords + 0x100;
inline constexpr ImageAddress kItemPictures = kItemHitBox + 0x10;  // 16 pieces: power-up 0-7, bomb 8-15
inline constexpr ImageAddress kGoldPicture = kItemPictures + 16 * 12;
inline constexpr ImageAddress kDebrisArea = kGoldPicture + 8 * 12;  // lists and piece records
inline constexpr ImageAddress kPictures = kDebrisArea + 0x200;      // 0x40 bytes per animation word
inline constexpr ImageAddress kEffectsImageEnd = kPictures + 0x40 * kAnmWords;

inline constexpr ImageAddress PictureOf(int word) {
    return kPictures + 0x40 * static_cast<ImageAddress>(word);
}
inline constexpr ImageAddress ItemRecord(int n) { return kItemRecords + 16 * static_cast<ImageAddress>(n); }

// Item kinds' tiles: frame f of the power-up has tile 100 + f, of the bomb 200 + f, of the gold bar 300 + f.
inline constexpr std::uint16_t kPowerUpTile = 100;
inline constexpr std::uint16_t kBombTile = 200;
inline constexpr std::uint16_t kGoldTile = 300;

class EffectsImage {
  public:
    EffectsImage() {
        bytes_ = shiptest::BuildShipImage();
        bytes_.resize(kEffectsImageEnd - arcade::kImageFirst);
        be32(shiptest::kSeq + arcade::layout::seq::kAnmPtr, kAnmTable);
        for (int w = 0; w < kAnmWords; ++w) be32(kAnmTable + 4 * static_cast<ImageAddress>(w), PictureOf(w));
        be32(kSysGraphTable + 4 * sysgraph::kPowerUpPicture, kItemPictures);
        be32(kSysGraphTable + 4 * sysgraph::kGoldPicture, kGoldPicture);
        be32(kSysGraphTable + 4 * sysgraph::kPowerUpItem, ItemRecord(0));
        be32(kSysGraphTable + 4 * sysgraph::kBombItem, ItemRecord(1));
        // The item hit box: 8 × 8 around the item, a contact box.
        be16(kItemHitBox + hitareadt::kOffsetX, static_cast<std::uint16_t>(-4));
        be16(kItemHitBox + hitareadt::kOffsetY, static_cast<std::uint16_t>(-4));
        byte(kItemHitBox + hitareadt::kFlags, hitflag::kContact);
        byte(kItemHitBox + hitareadt::kWidth, 8);
        byte(kItemHitBox + hitareadt::kCount, 1);
        byte(kItemHitBox + hitareadt::kHeight, 8);
        for (int f = 0; f < 16; ++f)
            Piece(kItemPictures + 12 * static_cast<ImageAddress>(f), f == 0 ? 1 : 0, -8, -8, 0, 0,
                  static_cast<std::uint16_t>(f < 8 ? kPowerUpTile + f : kBombTile + f - 8));
        for (int f = 0; f < 8; ++f)
            Piece(kGoldPicture + 12 * static_cast<ImageAddress>(f), f == 0 ? 1 : 0, -8, -8, 0, 0,
                  static_cast<std::uint16_t>(kGoldTile + f));
    }

    // An item record: speed (16.16), aim word, kind.
    void Item(int n, arcade::Fixed speed, std::uint16_t aim, int kind) {
        const ImageAddress r = ItemRecord(n);
        be32(r + itemdt::kSpeed, static_cast<std::uint32_t>(speed));
        be16(r + itemdt::kAim, aim);
        be16(r + itemdt::kKind, static_cast<std::uint16_t>(kind));
        be32(r + itemdt::kHitBox, kItemHitBox);
    }

    // A piece, in the native order the cells have once converted; count only in a group's first piece.
    void Piece(ImageAddress at, int count, int dx, int dy, std::uint8_t size, std::uint8_t attr,
               std::uint16_t tile, std::uint8_t bank = 0) {
        ne16(at + 0, static_cast<std::uint16_t>(dx & 0x3FF));
        ne16(at + 2, static_cast<std::uint16_t>((dy & 0x3FF) | (count << 10)));
        byte(at + 4, size);
        byte(at + 6, attr);
        byte(at + 8, bank);
        ne16(at + 10, tile);
    }

    void be16(ImageAddress at, std::uint32_t v) {
        byte(at, v >> 8);
        byte(at + 1, v);
    }
    void be32(ImageAddress at, std::uint32_t v) {
        be16(at, v >> 16);
        be16(at + 2, v);
    }
    void ne16(ImageAddress at, std::uint16_t v) { std::memcpy(&bytes_.at(at - arcade::kImageFirst), &v, 2); }
    void byte(ImageAddress at, std::uint32_t v) {
        bytes_.at(at - arcade::kImageFirst) = static_cast<std::uint8_t>(v);
    }
    std::vector<std::uint8_t>& bytes() { return bytes_; }

  private:
    std::vector<std::uint8_t> bytes_;
};

class EffectsWorld : public shiptest::ShipWorld {
  protected:
    void SetUp() override {
        ShipWorld::SetUp();
        Attach();
        memory_ = std::make_unique<video::Memory>();
        arcade::AttachVideoMemory(memory_.get());
        arcade::Atb_Cnt = 2;
        arcade::NowFrame = 0;
        // The generator as the program starts with it (all words zero), whatever an earlier test drew or
        // seeded: the mirror bits and hit-mark zooms drawn here depend on it.
        arcade::RandomWork = {};
    }
    void TearDown() override {
        arcade::AttachVideoMemory(nullptr);
        ShipWorld::TearDown();
    }
    // Attaches the image as it stands now and sets the pools up around it.
    void Attach() {
        arcade::Image().attach(image_.bytes());
        arcade::ByteOrder();
        DataAddressInit();
        SysGraph = kSysGraphTable;
        ItemMovePoint = {0, 0, 200, 200, 40, 40, 200, 200};
        arcade::AnmObjInit();
        HitManagerInit();
        ItemManagerInit();
        SubAnmInit();
    }
    video::SpriteAttribute Attribute(int entry) const {
        return memory_->attribute(static_cast<std::size_t>(entry));
    }
    static int Column(const video::SpriteAttribute& a) { return video::SignExtend10(a.vertical); }
    static int Row(const video::SpriteAttribute& a) { return video::SignExtend10(a.horizontal); }

    EffectsImage image_;
    std::unique_ptr<video::Memory> memory_;
};

}  // namespace game::effectstest
