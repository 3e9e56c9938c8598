// Mode 9, select: the hand-over of the start to the host, and the arcade's own two-player character
// select, which this system does not reach.
#include <array>

#include "arcade/anmobj.h"
#include "arcade/color.h"
#include "arcade/input.h"
#include "game/boot.h"
#include "game/gamedata.h"
#include "game/mode.h"
#include "game/mode/steps.h"
#include "game/multi.h"
#include "game/player.h"
#include "game/seq/task.h"
#include "game/stage.h"
#include "game/testplay.h"
#include "game/upcalls.h"

namespace game {

namespace {

using modestep::Steps;

// Waits a few frames and then starts the game with the test characters, a multiplayer start or the
// plain start. The two-player select is a second chain of steps: once a frame it reads both
// selectors, draws them and looks for full agreement, then hides the cursors, fades out and starts
// the chosen characters. The steps share g_select, the counter and result flag of Steps(), and
// GameFunc, which holds the step to run next. A step that stays in the mode waits for a display
// frame before it returns.
constexpr int kSelectObjects = 7;
constexpr int kSelectors = 2;
constexpr std::int16_t kSelectTime = 900;  // frames to choose
constexpr std::int16_t kInputLock = 30;    // frames before a choice can be confirmed
constexpr std::int32_t kHandOverFrames = 7;
constexpr std::int32_t kLeaveFrames = 40;
constexpr std::uint16_t kSelectFadeFrames = 20;
constexpr std::int16_t kFramesPerDigit = 90;
// Sits just above the four character bits, so 0x13 is character 3 confirmed and masking with 0x0F
// gives 3 back.
constexpr std::int16_t kConfirmed = 0x10;  // bit of a selection
constexpr std::int16_t kSelectionMask = 0x0F;
constexpr std::uint8_t kConfirmKeys = arcade::kKeyButtons;  // start or any button
constexpr std::uint16_t kSelectingState = playerstate::kPlaying;

// Display objects of the select screen.
enum SelectObject : std::size_t {
    kPortrait0 = 0,
    kPortrait1 = 1,
    kCursor0 = 2,
    kCursor1 = 3,
    kCountdownDigit = 4,
};
struct Place {
    int x;
    int y;
};
constexpr std::array<Place, kSelectors> kPortraitPlace{{{56, 200}, {168, 200}}};
constexpr std::array<Place, kSelectors> kCursorPlace{{{56, 140}, {168, 140}}};
constexpr Place kDigitPlace{112, 290};

struct SelectState {
    std::array<std::int16_t, kSelectObjects> objects{};
    std::array<std::int16_t, kSelectors> selection{};  // 0-5; kConfirmed once chosen
    std::array<bool, kSelectors> joined{};
    std::int16_t countdown = kSelectTime;
    std::int16_t inputLock = kInputLock;
};
SelectState g_select;

std::uint8_t RepeatKeys(int n) { return n == 0 ? arcade::Key1Rep : arcade::Key2Rep; }
bool Confirmed(int n) { return (g_select.selection[static_cast<std::size_t>(n)] & kConfirmed) != 0; }

// Steps player n's selection by `step` through 0-5 with wrap-around, past the other player's selection.
void StepSelection(int n, int step) {
    std::int16_t& own = g_select.selection[static_cast<std::size_t>(n)];
    const std::size_t other = static_cast<std::size_t>(1 - n);
    // The mask drops the confirmed bit, and -1 matches no selection, so a partner who has not
    // joined blocks nothing.
    const int taken = g_select.joined[other] ? g_select.selection[other] & kSelectionMask : -1;
    int value = own;
    do {
        // Adding kCharacters keeps the left operand of % from going negative: 0 stepped by -1
        // gives 5, and if the partner holds 5 the loop goes on to 4.
        value = (value + step + kCharacters) % kCharacters;
    } while (value == taken);
    own = static_cast<std::int16_t>(value);
}

// A free character for a player who joins.
std::int16_t FreeSelection(int n) {
    const std::size_t other = static_cast<std::size_t>(1 - n);
    if (!g_select.joined[other]) return 0;
    return static_cast<std::int16_t>(((g_select.selection[other] & kSelectionMask) + 1) % kCharacters);
}

void HandleSelector(int n) {
    const std::size_t i = static_cast<std::size_t>(n);
    const std::uint8_t keys = RepeatKeys(n);
    if (!g_select.joined[i]) {
        if ((keys & arcade::kKeyStart) != 0 && arcade::CreditCheck(n, 0) != 0) {
            arcade::CreditDec(n, 0);
            g_select.selection[i] = FreeSelection(n);
            g_select.joined[i] = true;
            // Joining restarts the time for both players, and the return below keeps the start
            // press that paid from also confirming in this frame.
            g_select.countdown = kSelectTime;
        }
        return;
    }
    Player[i].state = kSelectingState;
    // A confirmed choice is final; leaving here also keeps the confirmed bit out of
    // StepSelection's arithmetic.
    if (Confirmed(n)) return;
    if ((keys & arcade::kKeyLeft) != 0) StepSelection(n, -1);
    if ((keys & arcade::kKeyRight) != 0) StepSelection(n, 1);
    if (g_select.inputLock <= 0 && (keys & kConfirmKeys) != 0) g_select.selection[i] |= kConfirmed;
}

void ShowSelection() {
    for (std::size_t i = 0; i < static_cast<std::size_t>(kSelectors); ++i) {
        const int portrait = g_select.objects[kPortrait0 + i];
        const int cursor = g_select.objects[kCursor0 + i];
        if (!g_select.joined[i]) continue;
        const int character = g_select.selection[i] & kSelectionMask;
        arcade::ObjSet(portrait, kPortraitPlace[i].x, kPortraitPlace[i].y,
                       SysGraphEntry(sysgraph::kPortraits + character));
        arcade::ObjSet(cursor, kCursorPlace[i].x, kCursorPlace[i].y, SysGraphEntry(sysgraph::kIcons));
        arcade::AnmObjBuf[cursor].frame = static_cast<std::int16_t>(character);
        arcade::ObjDisp(portrait);
        arcade::ObjDisp(cursor);
    }
    const int digit = g_select.objects[kCountdownDigit];
    arcade::ObjSet(digit, kDigitPlace.x, kDigitPlace.y, SysGraphEntry(sysgraph::kIcons));
    // G_Select_2 decrements before it draws, so the first frame shows 899 / 90 = 9, and the values
    // 89 to 0 show picture 0.
    arcade::AnmObjBuf[digit].frame = static_cast<std::int16_t>(g_select.countdown / kFramesPerDigit);
    arcade::ObjDisp(digit);
}

// Players who have not joined are passed over, and with nobody joined the answer is false.
bool AllConfirmed() {
    bool any = false;
    for (int n = 0; n < kSelectors; ++n) {
        if (!g_select.joined[static_cast<std::size_t>(n)]) continue;
        any = true;
        if (!Confirmed(n)) return false;
    }
    return any;
}

void StartSelectedPlayers() {
    for (int n = 0; n < kSelectors; ++n) {
        const std::size_t i = static_cast<std::size_t>(n);
        if (g_select.joined[i]) PlayerStartSet(n, (g_select.selection[i] & kSelectionMask) + 1);
    }
}

void StartTestCharacters() {
    const std::array<std::int16_t, kSelectors> characters{TestPlayData[testdata::kCharacter1],
                                                          TestPlayData[testdata::kCharacter2]};
    for (int n = 0; n < kSelectors; ++n) {
        const int character = characters[static_cast<std::size_t>(n)];
        // A character of 0 in the test data leaves that player unstarted; other values already use
        // PlayerStartSet's numbering from 1.
        if (character != 0) PlayerStartSet(n, character);
    }
}

}  // namespace

int G_Select() {
    Steps().stageResult = 1;
    // A fresh state restores the 900-frame countdown and the input lock; without it a second visit
    // would go on with the old values.
    g_select = SelectState{};
    g_select.selection = {0, 1};
    g_select.joined[0] = true;
    StageEnd = 0;
    for (std::int16_t& object : g_select.objects) object = static_cast<std::int16_t>(arcade::AnmObjAwake());
    modestep::Fade(static_cast<int>(arcade::FadeType::InFromBlack), kSelectFadeFrames);
    SequenceAwake(kSeqPlain, SysGraphEntry(sysgraph::kSelectScript));
    Steps().counter = 0;
    SetSprite(bank::kSelect);
    GameFunc = G_Select_1;
    // Runs the step directly, so its first frame wait belongs to this call and not to the next.
    return G_Select_1();
}

int G_Select_1() {
    // Counter values 0 to 6 each wait one frame; the eighth pass, with 7, starts the game.
    if (Steps().counter < kHandOverFrames) {
        WaitDisplayFrame();
        ++Steps().counter;
        return GameModeSelect;
    }
    if (TestPlayFlg != kTestPlayOff) {
        StartTestCharacters();
        GameStart();
    } else if (multiMode != 0) {
        MultiStart();
    } else {
        GameStart();
    }
    return GameModeStageInit;
}

int G_Select_2() {
    --g_select.countdown;
    // The lock drops before the selectors run, so a confirm counts from the 30th frame on.
    if (g_select.inputLock > 0) --g_select.inputLock;
    for (int n = 0; n < kSelectors; ++n) HandleSelector(n);
    // Tested after the selectors: a player who joins in the last frame has set the countdown back
    // to 900, and then nobody is forced.
    if (g_select.countdown <= 0) {
        g_select.countdown = 0;
        for (std::int16_t& selection : g_select.selection) selection |= kConfirmed;
    }
    ShowSelection();
    if (AllConfirmed()) {
        Steps().stageResult = 0;
        GameFunc = G_Select_3;
    }
    WaitDisplayFrame();
    return GameModeSelect;
}

int G_Select_3() {
    arcade::ObjUndisp(g_select.objects[kCursor0]);
    arcade::ObjUndisp(g_select.objects[kCursor1]);
    Steps().counter = 0;
    GameFunc = G_Select_4;
    return G_Select_4();
}

int G_Select_4() {
    if (Steps().counter < kLeaveFrames) {
        WaitDisplayFrame();
        ++Steps().counter;
        // The fade is asked for once, in the 40th frame; later calls wait for it to end before the
        // players are started.
        if (Steps().counter == kLeaveFrames) {
            modestep::Fade(static_cast<int>(arcade::FadeType::OutToBlack), kSelectFadeFrames);
        }
        return GameModeSelect;
    }
    if (modestep::FadeRunning()) {
        WaitDisplayFrame();
        return GameModeSelect;
    }
    StartSelectedPlayers();
    GameStart();
    return GameModeStageInit;
}

}  // namespace game
