// The system graphics table, the game constant table and the constant sets copied out of it at boot.
#include "game/gamedata.h"

#include "arcade/layout.h"
#include "game/boot.h"

namespace game {

arcade::ImageAddress SysGraph = 0;
// Zero until DataAddressInit runs, and ConstWord adds its index to this address, so no constant
// can be read before then.
arcade::ImageAddress ConstTbl = 0;
std::int32_t Player2Dec = 0;
std::array<std::int16_t, kItemMovePoints> ItemMovePoint{};
std::int32_t DefenseDecTime = 0;
std::array<std::int32_t, kDefenseSteps> Defense{};
std::array<arcade::Fixed, kFireAccelEntries> FireAccel{};
arcade::Fixed FireSpeedLimit = 0;

namespace {

constexpr std::uint32_t kWordBytes = 4;
constexpr std::size_t kFireAccelFirstRow = 8;  // then the two further rows
// Scales the limit word down: a word of 1000 gives a FireSpeedLimit of 680.
constexpr std::int64_t kSpeedLimitPercent = 68;

// The words of one constant set.
struct ConstantSet {
    int defenseDecTime;
    int defense;
    int fireAccel;
    int fireAccelMore;
    int fireSpeedLimit;
};
constexpr ConstantSet kFirstSet{constword::kDefenseDecTime0, constword::kDefense0, constword::kFireAccelSet0,
                                constword::kFireAccelMore0, constword::kFireSpeedLimit0};
constexpr ConstantSet kSecondSet{constword::kDefenseDecTime1, constword::kDefense1, constword::kFireAccelSet1,
                                 constword::kFireAccelMore1, constword::kFireSpeedLimit1};

}  // namespace

// The index is not checked; the entry is a four-byte address, so entry 28 is read 112 bytes into
// the table.
arcade::ImageAddress SysGraphEntry(int i) {
    return arcade::Image().pointerAt(SysGraph + static_cast<std::uint32_t>(i) * kWordBytes);
}

std::int32_t ConstWord(int i) {
    return arcade::Image().nes32(ConstTbl + static_cast<std::uint32_t>(i) * kWordBytes);
}

// Has to run before GameDataInit, which reads its words through the ConstTbl address found here.
void DataAddressInit() {
    using arcade::layout::SequenceTable;
    SysGraph = SequenceTable(arcade::layout::seq::kSysGraph);
    ConstTbl = SequenceTable(arcade::layout::seq::kConstTbl);
    Player2Dec = ConstWord(constword::kPlayer2Dec);
    for (std::size_t i = 0; i < kItemMovePoints; ++i) {
        ItemMovePoint[i] =
            static_cast<std::int16_t>(ConstWord(constword::kItemMovePoint + static_cast<int>(i)));
    }
}

// Copies one set by the value National has at this moment; a later change of National has no
// effect until this runs again.
void GameDataInit() {
    const ConstantSet& set = National != 0 ? kSecondSet : kFirstSet;
    DefenseDecTime = ConstWord(set.defenseDecTime);
    for (std::size_t i = 0; i < kDefenseSteps; ++i) Defense[i] = ConstWord(set.defense + static_cast<int>(i));
    for (std::size_t i = 0; i < kFireAccelEntries; ++i) {
        // The rows are not contiguous in the table. In the first set entries 0-7 come from words
        // 0-7 and entries 8-23 from words 53-68; in the second set they come from words 85-92 and
        // 93-108.
        const int word = i < kFireAccelFirstRow
                             ? set.fireAccel + static_cast<int>(i)
                             : set.fireAccelMore + static_cast<int>(i - kFireAccelFirstRow);
        FireAccel[i] = ConstWord(word);
    }
    // Truncating toward zero, as the constant was scaled on the board.
    FireSpeedLimit =
        static_cast<arcade::Fixed>(std::int64_t{ConstWord(set.fireSpeedLimit)} * kSpeedLimitPercent / 100);
}

}  // namespace game
