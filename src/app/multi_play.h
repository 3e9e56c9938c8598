// The gameplay scene's multiplayer bookkeeping, frame by frame: the batches of twelve recorded positions
// that make an Active message, the keep-alive, and the finish countdown that ends the local stage about
// six seconds after another participant has finished. Each step changes the shared multiplayer words and
// answers what the scene has to send or show; the scene does the sending and the showing.
#pragma once

#include <cstdint>
#include <optional>

namespace app {

// Event bits of an Active message.
namespace multievent {
inline constexpr std::uint32_t kHit = 0x1;
inline constexpr std::uint32_t kPowerDown = 0x2;
inline constexpr std::uint32_t kPowerUp = 0x4;
}  // namespace multievent

// Positions recorded for one Active message.
inline constexpr int kActiveBatch = 12;
// Frames without an Active message after which every frame sends an Alive message.
inline constexpr std::int32_t kAliveFrames = 60;
// The countdown starts this many frames before another participant's finish time.
inline constexpr std::int32_t kCountdownLead = 360;
inline constexpr std::int32_t kFramesPerDigit = 60;

struct ActiveMessage {
    std::int32_t score = 0;
    std::int32_t position = 0;  // x in the high 16 bits, y in the low 16 bits (pixels)
    std::uint32_t events = 0;   // multievent bits
};

// Player1's pixel position packed as an Active message carries it.
std::int32_t PackPosition(std::int16_t x, std::int16_t y);

// Records this frame of Player1 (alive, the arcade not paused above the steering level). `events` holds the
// batch's event bits; this frame's power change and hit are added to them. `startX`, `startY` are
// Player1's pixels before this frame's steering. Returns the message when the batch is complete.
std::optional<ActiveMessage> RecordActiveFrame(std::uint32_t& events, std::int16_t startX,
                                               std::int16_t startY);

// Counts a frame of the keep-alive; true when an Alive message is due.
bool AliveDue();

// What one frame of the finish countdown does.
struct CountdownFrame {
    bool endStage = false;    // the stage ends now
    int digit = -1;           // the digit to show from this frame on, -1 none
    bool firstDigit = false;  // the digit's picture is added (else it replaces the one shown)
};
// One frame of the countdown, while the local plane plays and the stage runs.
CountdownFrame StepFinishCountdown();

}  // namespace app
