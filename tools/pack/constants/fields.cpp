/*
 * Lays out, as compile-time data, which words of the constants table each JSON key fills and what
 * kind of value it takes. The table builder walks these rows through Fields() to look up keys,
 * place values and find keys nobody gave. A check run by the compiler keeps the rows ascending,
 * free of overlap and clear of the check word, so a misplaced row stops the build.
 */
#include "pack/constants/fields.h"

#include <array>

#include "storage/init_table.h"

namespace pack::constants {
namespace {

using storage::seq_word::kWordCount;
namespace w = storage::seq_word;

// In the order of the table, by the names of the game's own record.
constexpr std::array kFields{
    Field{"startGold", w::kStartGold, 1, FieldKind::Amount},
    Field{"startRuby", w::kStartRuby, 1, FieldKind::Amount},
    Field{"randomPlanePrice", w::kRandomPlanePrice, 1, FieldKind::Cost},
    Field{"boostPrice", w::kBoostPrice, 1, FieldKind::Cost},
    Field{"boostsPerPurchase", w::kBoostsPerPurchase, 1, FieldKind::Amount},
    Field{"partnerRollPrice", w::kPartnerRollPrice, 1, FieldKind::Cost},
    Field{"partnerRerollPrice", w::kPartnerRerollPrice, 1, FieldKind::Cost},
    Field{"planePrice", w::kPlanePrice, 6, FieldKind::Cost},
    Field{"goldPackGold", w::kGoldPackGold, 5, FieldKind::Amount},
    Field{"rubyPackRubies", w::kRubyPackRubies, storage::kRubyPackCount, FieldKind::Rubies},
    Field{"goldPackPrice", w::kGoldPackPrice, 5, FieldKind::Cost},
    Field{"continuePrice", w::kContinuePrice, 10, FieldKind::Cost},
    Field{"bombPrice", w::kBombPrice, 3, FieldKind::Cost},
    Field{"chestGold", w::kChestGold, 8, FieldKind::Amount},
    Field{"multiRankPoints", w::kMultiRankPoints, 4, FieldKind::Amount},
    Field{"gaugeStepSize", w::kGaugeStepSize, 6, FieldKind::Amount},
    Field{"gaugeStepRubies", w::kGaugeStepRubies, 6, FieldKind::Rubies},
    Field{"modePrice", w::kModePrice, 4, FieldKind::Cost},
    Field{"stageReward", w::kStageReward, 32, FieldKind::Reward},
    Field{"rubyPackProductCode", w::kProductCode, storage::kRubyPackCount, FieldKind::Text,
          w::kProductCodeBytes},
    Field{"serverAddressPattern", w::kServerAddress, 1, FieldKind::Text, w::kServerAddressBytes},
};

// Each field's words lie inside the checked words and after the field before it.
constexpr bool InOrderAndInside() {
    // next is the first word after the fields seen so far. A field of 6 words at word 10 moves it
    // to 16, so the following one may start at 16 or later, but 15 is refused. Gaps pass.
    int next = 0;
    for (const Field& f : kFields) {
        if (f.firstWord < next) return false;
        next = f.firstWord + f.words();
    }
    // The check word must follow the last field, because the CRC covers only the words before it.
    return next <= w::kCheckWord && w::kCheckWord < kWordCount;
}
static_assert(InOrderAndInside());

}  // namespace

// The span views a constant with static lifetime, so pointers to its rows and views of their names
// stay valid for the whole run.
std::span<const Field> Fields() { return kFields; }

}  // namespace pack::constants
