/*
 * Builds the mode screen from one table row per mode and turns a press into a paid game start. The
 * build reads the saved records once, keeps which modes are open in m_unlocked and draws the
 * buttons from it. A press passes its row index to startMode, which checks the same array, writes
 * the difficulty globals and calls baseStart. baseStart finds the price through
 * game::difficultyMode, so the globals have to be set before it runs. goldOffset, set when the
 * enter transition ends, feeds the cost check as well.
 */
#include "scenes/menu_mode.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <numeric>

#include "arcade/sound.h"
#include "engine/director.h"
#include "engine/transition.h"
#include "game/stage.h"
#include "services/game_manager.h"
#include "storage/init_table.h"
#include "storage/save_manager.h"
#include "ui/format/text.h"
#include "ui/metrics.h"
#include "ui/upcalls.h"

namespace scenes {

namespace {

using Handler = void (MenuMode::*)(ui::SpriteButton*);

// The mode screen's bit in MenuScene::onceIn.
constexpr std::uint32_t kModeOnce = 128;

// A row's index is the mode number: it also indexes m_unlocked, modeScore and modePrice, so the
// rows must keep their order.
struct Mode {
    const char* frame;  // the open and shut modes differ in its last digit
    bool lockable;
    std::int32_t firstStage;
    // Each mode starts its range four lower than the mode before, and each range has the same
    // length: 0 to 24, −4 to 20, −8 to 16, −12 to 12.
    int firstEffect;
    int lastEffect;
    services::Toast whenLocked;
    Handler start;
};

constexpr std::array<Mode, kModeCount> kModes{
    Mode{"mmode_easy", false, 0, 0, 24, services::Toast::kEmpty, &MenuMode::onStart0_B},
    Mode{"mmode_normal", false, 8, -4, 20, services::Toast::kEmpty, &MenuMode::onStart1_B},
    Mode{"mmode_prof0", true, 16, -8, 16, services::Toast::kClearNormalFifth, &MenuMode::onStart2_B},
    Mode{"mmode_marster0", true, 24, -12, 12, services::Toast::kClearProFifth, &MenuMode::onStart3_B},
};

// A mode opens when the best stage of the mode before it passes these.
constexpr std::array<std::int32_t, kModeCount> kStageBeforeOpening{-1, -1, 11, 19};

constexpr int kTotalZ = 1;
constexpr int kButtonZ = 2;
constexpr int kEffectTag = 162;
constexpr float kModeScaleBigger = 1.035f;
constexpr float kEffectFrameSeconds = 0.05f;

constexpr engine::Color3 kWhite{255, 255, 255};
constexpr float kTotalSize = 36;
constexpr engine::Vec2 kTotalOffset{-30, 0};
constexpr int kRightMiddle = ui::Align::kRight | ui::Align::kMiddle;
constexpr int kCentre = ui::Align::kCentre | ui::Align::kMiddle;
constexpr float kBestSize = 22;
constexpr engine::Vec2 kBestOffset{-75, -46};

constexpr float kStartNoTouchSeconds = 1.0f;
constexpr float kCrossFadeSeconds = 0.14f;

}  // namespace

// A lockable mode looks at the best stage of its predecessor, and the comparison is strict.
// Professional (2) opens with bestStage[1] at 12 but not at 11; master (3) opens with bestStage[2]
// at 20 but not at 19.
std::array<bool, kModeCount> UnlockedModes(
    const std::array<std::int32_t, storage::kRecordModeCount>& bestStage) {
    std::array<bool, kModeCount> open{};
    // The lockable test has to come first: for mode 0 the index mode - 1 would wrap round and read
    // outside the array.
    for (std::size_t mode = 0; mode < open.size(); ++mode)
        open[mode] = !kModes[mode].lockable || bestStage[mode - 1] > kStageBeforeOpening[mode];
    return open;
}

engine::RefPtr<MenuMode> MenuMode::create() {
    auto layer = engine::MakeRef<MenuMode>();
    if (!layer->init()) return nullptr;
    return layer;
}

MenuMode::~MenuMode() { unload(); }

bool MenuMode::init() {
    if (!MenuScene::init(ui::SceneId::kModeSelect, true)) return false;
    services::GameManager::getInstance()->easyTracker("SingleMode", 0, " ", " ", " ", " ");
    checkOn(kModeOnce);
    setScale(ui::CVDNGrp::fMenuScaleX, ui::CVDNGrp::fMenuScaleY);

    todayInit();
    addBackground();
    addBackharvond();
    todayDraw(ui::Handler(&MenuMode::onToday_B));

    const storage::RecoInfo& records = *storage::recoInfo;
    // The 64-bit start value makes accumulate add in 64 bits; a plain 0 would make it add in int.
    const std::int64_t total =
        std::accumulate(records.modeScore.begin(), records.modeScore.end(), std::int64_t{0});
    const int totalTag = addChildCenter("mmode_total", kTotalZ, {0, 0});
    addLabelTTFOnChild(ui::intToComma(total), kTotalSize, totalTag, kRightMiddle, kRightMiddle, kTotalOffset,
                       kWhite);

    // Taken once per build, so the picture of a button and the answer to its press agree.
    m_unlocked = UnlockedModes(records.modeStage);
    // This is a static of SpriteButton, not a setting of this screen's buttons alone.
    ui::SpriteButton::m_scaleBigger = kModeScaleBigger;
    for (std::size_t mode = 0; mode < kModes.size(); ++mode) {
        const Mode& m = kModes[mode];
        const char* frame = m.lockable ? ui::strKind(m.frame, m_unlocked[mode] ? 1 : 0) : m.frame;
        const int tag = addButtonCenter(frame, kButtonZ, ui::Handler(m.start), nullptr);
        m_modeTags[mode] = tag;
        // A shut mode keeps its button and handler, since the press tells why it is shut; it only
        // goes without the effect and the best score.
        if (!m_unlocked[mode]) continue;
        addAnimation("mmode_effect", m.firstEffect, m.lastEffect, ui::AnimationType::kForever, {0, 0},
                     kEffectFrameSeconds, tag, kEffectTag);
        addLabelTTFOnButton(ui::intToComma(records.modeScore[mode]), kBestSize, tag, kCentre, kRightMiddle,
                            kBestOffset, kWhite);
    }
    return true;
}

void MenuMode::onEnterTransitionDidFinish() {
    MenuScene::onEnterTransitionDidFinish();
    // The random plane is paid when the game starts; until then the bar shows the gold without it.
    if (storage::userInfo->randomPlane != 0 && storage::initTable)
        goldOffset = -storage::initTable->randomPlanePrice;
    MenuUIInit(ui::BarMode::kTopOnly);
    arcade::MusicMenu();
}

void MenuMode::onStart0_B(ui::SpriteButton*) { startMode(0); }
void MenuMode::onStart1_B(ui::SpriteButton*) { startMode(1); }
void MenuMode::onStart2_B(ui::SpriteButton*) { startMode(2); }
void MenuMode::onStart3_B(ui::SpriteButton*) { startMode(3); }

void MenuMode::startMode(int mode) {
    const std::size_t m = static_cast<std::size_t>(mode);
    // A shut mode returns before the difficulty globals are touched.
    if (!m_unlocked[m]) {
        services::GameManager::getInstance()->toast(static_cast<int>(kModes[m].whenLocked));
        return;
    }
    game::difficultyMode = mode;
    game::difficultyStage = kModes[m].firstStage;
    game::difficultyStart = kModes[m].firstStage;
    baseStart();
}

void MenuMode::baseStart() {
    // Touches are held off before the checks, so a refused start has the delay too.
    notouchDelay(kStartNoTouchSeconds);
    if (!storage::initTable) return;
    const std::int32_t price = storage::initTable->modePrice[static_cast<std::size_t>(game::difficultyMode)];
    // The bar's offset is minus the random plane's price when one is pending.
    const std::int64_t needed = std::int64_t{price} - goldOffset;
    // With a price of 1000 and a pending plane of 500, goldOffset is −500 and 1500 is needed. The
    // limit is tested first because the sum is 64 bits wide and is narrowed for checkCost.
    if (needed > storage::kMaxGold || !checkCost(static_cast<std::int32_t>(needed), false)) {
        lackCost(static_cast<std::int32_t>(std::min<std::int64_t>(needed, storage::kMaxGold)));
        return;
    }
    services::GameManager::getInstance()->keepScreenOn();
    engine::Director::instance().replaceScene(
        engine::TransitionCrossFade::create(kCrossFadeSeconds, ui::LoadingSceneFor(ui::SceneCode::kGame)));
    storage::UserInfo& user = *storage::userInfo;
    // Only the mode's price is taken here; the plane's share of the needed sum is not.
    user.gold -= price;
    user.sinpart = storage::kNoPlane;
    storage::SaveManager::getInstance()->saveDataStruct();
}

void MenuMode::onToday_B(ui::SpriteButton*) {
    if (auto popup = ui::PopupMultiRubyCreate()) addPopup(popup, ui::SceneId::kDailyRubies);
}

}  // namespace scenes
