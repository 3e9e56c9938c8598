// A game is a pure function of its seed and inputs: a fixed input sequence from a fixed seed gives the
// same frames in every build and on every run. The frames are folded into one FNV-1a value (video memory
// and the player records after each frame, with the stage order and the random generator), checked against
// the value the game gave when it was written.
#include <gtest/gtest.h>

#include <cstdint>
#include <span>

#include "arcade/input.h"
#include "arcade/random.h"
#include "game/mode.h"
#include "game/player.h"
#include "game/stage.h"
#include "machine_fixture.h"

namespace game {
namespace {

using machinetest::Machine;

constexpr std::uint32_t kSeed = 0x7261;
constexpr int kFrames = 600;
// The hash of the sequence below on the machine image. A change of it is a change of the game's behaviour
// or of that image.
constexpr std::uint64_t kExpectedHash = 0xB247CD2A069C0ED0;

class FrameHash {
  public:
    void bytes(std::span<const std::uint8_t> data) {
        for (const std::uint8_t b : data) {
            value_ ^= b;
            value_ *= kPrime;
        }
    }
    // Little-endian, so that the value does not depend on the host's byte order.
    template <class T>
    void word(T v) {
        const auto u = static_cast<std::uint64_t>(v);
        for (std::size_t i = 0; i < sizeof(T); ++i) {
            value_ ^= static_cast<std::uint8_t>(u >> (8 * i));
            value_ *= kPrime;
        }
    }
    std::uint64_t value() const { return value_; }

  private:
    static constexpr std::uint64_t kPrime = 0x100000001B3;
    std::uint64_t value_ = 0xCBF29CE484222325;
};

// The fields of a player record that play changes (field by field: the record has padding and pointers).
void HashPlayer(FrameHash& h, const _player& p) {
    h.word(p.x);
    h.word(p.y);
    h.word(p.counter);
    h.word(p.lives);
    h.word(p.bombs);
    h.word(p.score);
    h.word(p.bank);
    h.word(p.shotBurst);
    h.word(p.mainShotsOnScreen);
    h.word(p.subShotsOnScreen);
    h.word(p.state);
    h.word(p.character);
    h.word(p.mainShotLevel);
    h.word(p.subShotLevel);
    h.word(p.input);
    h.word(p.control);
    h.word(p.invincibility);
    h.word(p.shipDisplay);
    h.word(p.stageReached);
    h.word(p.charge);
    h.word(p.chargeLevel);
    h.word(p.nextExtend);
}

// The input of frame i: a walk over held directions, shot presses and releases, and a bomb now and then,
// drawn from a generator of the test's own so that the game's random sequence is left alone.
std::uint8_t InputOf(int frame) {
    static constexpr std::uint8_t kDirections[] = {
        0,
        arcade::kKeyLeft,
        arcade::kKeyRight,
        arcade::kKeyUp,
        arcade::kKeyDown,
        arcade::kKeyLeft | arcade::kKeyUp,
        arcade::kKeyRight | arcade::kKeyDown,
        arcade::kKeyRight | arcade::kKeyUp,
    };
    const auto phase = static_cast<std::uint32_t>(frame) / 16u;
    const std::uint32_t mix = phase * 2654435761u;
    std::uint8_t key = kDirections[(mix >> 24) % std::size(kDirections)];
    if ((mix >> 20 & 3u) != 0) key |= arcade::kKeyShot;
    if (frame % 97 == 50) key |= arcade::kKeyBomb;
    return key;
}

class DeterminismTest : public Machine {
  protected:
    // Starts a single-player game on a fresh machine and plays the fixed sequence; the hash of its frames.
    std::uint64_t PlaySequence() {
        HostStartsGames(0);
        arcade::Seed(kSeed);
        NowGameMode = GameModeNone;
        FrameHash h;
        for (int frame = 0; frame < kFrames; ++frame) {
            arcade::IOKey1 = InputOf(frame);
            GameLoop();
            h.bytes(vdc().vdc);
            h.bytes(vdc().palette);
            h.bytes(vdc().sysReg);
            for (const _player& p : Player) HashPlayer(h, p);
            h.word(NowGameMode);
            // The stage order and the generator: the machine's scripts all look alike, so the seed shows
            // in the video memory only through what the game draws from it.
            for (const std::int8_t layout : RandomStage) h.word(layout);
            h.word(arcade::RandomWork.index);
            for (const std::uint32_t w : arcade::RandomWork.state) h.word(w);
        }
        arcade::IOKey1 = 0;
        return h.value();
    }

    // The machine as a new test finds it.
    void Restart() {
        TearDown();
        SetUp();
    }
};

TEST_F(DeterminismTest, TheSameSeedAndInputsGiveTheSameFrames) {
    const std::uint64_t first = PlaySequence();
    // The sequence must reach play, or the hash would say little about the game.
    EXPECT_EQ(NowGameMode, static_cast<std::uint32_t>(GameModeGame));
    EXPECT_EQ(first, kExpectedHash) << std::hex << "0x" << first;
    Restart();
    EXPECT_EQ(PlaySequence(), first) << "a second run in the same program";
}

}  // namespace
}  // namespace game
