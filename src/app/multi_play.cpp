/*
 * Batches Player1's frames into messages and counts down to the end of a multiplayer stage.
 * game::multiAction is the place in the current batch, and completing a batch also resets the
 * keep-alive that AliveDue() counts. StepFinishCountdown() keeps its place in
 * services::multiEnding, where 0 means not started, and moves on by one frame per call.
 */
#include "app/multi_play.h"

#include <algorithm>
#include <array>

#include "game/mode.h"
#include "game/multi.h"
#include "game/pixel.h"
#include "game/player.h"
#include "services/multi_state.h"
#include "storage/records.h"

namespace app {

namespace {

// The frame Player1's hit timer is set on.
constexpr std::int16_t kJustHit = 60;
constexpr int kFirstOtherSeat = 1;

std::array<std::int32_t, kActiveBatch> positionLog{};

bool AnotherHasFinished() {
    for (int seat = kFirstOtherSeat; seat < storage::kMultiParticipantCount; ++seat) {
        const storage::MultiHeroRecord& hero = storage::multiHero[static_cast<std::size_t>(seat)];
        // The seat must be taken, done and have a finish time. With finishTime 1000 the countdown
        // can start once GameTimer reaches 640.
        if (hero.rank < 0 || hero.done == 0 || hero.finishTime <= 0) continue;
        // Signed: a finish in the first six seconds starts the countdown at once.
        if (static_cast<std::int64_t>(game::GameTimer) >=
            static_cast<std::int64_t>(hero.finishTime) - kCountdownLead) {
            return true;
        }
    }
    return false;
}

}  // namespace

// Going through uint16_t keeps the sign of a negative y out of x's half: x = 100, y = -2 packs to
// 0x0064FFFE.
std::int32_t PackPosition(std::int16_t x, std::int16_t y) {
    return static_cast<std::int32_t>((static_cast<std::uint32_t>(static_cast<std::uint16_t>(x)) << 16) |
                                     static_cast<std::uint16_t>(y));
}

std::optional<ActiveMessage> RecordActiveFrame(std::uint32_t& events, std::int16_t startX,
                                               std::int16_t startY) {
    game::_player& p = *game::Player1;
    std::uint32_t now =
        static_cast<std::uint32_t>(p.powerUpMark) & (multievent::kPowerDown | multievent::kPowerUp);
    // Cleared once read, so that one power change is not counted again on the next frame.
    p.powerUpMark = 0;
    if (p.damageFlash == kJustHit) now |= multievent::kHit;
    events |= now;

    const int n = std::clamp(game::multiAction, 0, kActiveBatch - 1);
    game::multiAction = n + 1;
    const std::int16_t x = game::PixelOf(p.x);
    const std::int16_t y = game::PixelOf(p.y);
    const std::int32_t packed = PackPosition(x, y);
    if (n == 0) {
        // A score the room has not heard yet counts too: a plane that holds still while its shots score
        // would otherwise stay ranked on its last message, here and on every other device.
        const bool scored = p.score != storage::multiHero[0].score;
        const bool happened = x != startX || y != startY || now != 0 || services::multiIcon != 0 || scored;
        if (happened) {
            positionLog[0] = packed;
        } else {
            // Back to 0, so a batch waits for a frame in which something happened; the eleven
            // frames after that are recorded even if idle.
            game::multiAction = 0;
        }
        return std::nullopt;
    }
    positionLog[static_cast<std::size_t>(n)] = packed;
    if (n + 1 < kActiveBatch) return std::nullopt;
    services::multiUpdate |= services::kMultiUpdateScores;
    storage::multiHero[0].score = p.score;
    // Carries the position of the twelfth frame, but the events of the whole batch.
    const ActiveMessage message{
        .score = p.score, .position = positionLog[static_cast<std::size_t>(n)], .events = events};
    events = 0;
    game::multiAction = 0;
    game::multiAlive = 0;
    return message;
}

// Counting from 0, the 61st call is the first to return true.
bool AliveDue() {
    ++game::multiAlive;
    return game::multiAlive > kAliveFrames;
}

CountdownFrame StepFinishCountdown() {
    CountdownFrame frame;
    if (services::multiEnding == 0 && AnotherHasFinished()) services::multiEnding = 1;
    if (services::multiEnding <= 0) return frame;
    // On the first frame left is 360 and digit 5 appears; at multiEnding 61 it is 300, giving
    // digit 4. Digit 0 comes at 301, and at 302 left is 59, so t is 0 and the stage ends.
    const std::int32_t left = kCountdownLead + 1 - services::multiEnding;
    const std::int32_t t = left / kFramesPerDigit;
    if (t <= 0) frame.endStage = true;
    if (t >= 1 && (services::multiEnding == 1 || left % kFramesPerDigit == 0)) {
        frame.digit = t - 1;
        frame.firstDigit = services::multiEnding == 1;
    }
    ++services::multiEnding;
    return frame;
}

}  // namespace app
