// The built music and effects: every file the game and the front end ask for is in the package, decodes
// through the mixer the game plays it with, sounds (is neither silent nor clipped) and lasts about as long
// as it should; the music sits below the effects. The package is built by the build's `package` target.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "arcade/sound_table.h"

namespace pack {
namespace {

const std::filesystem::path kPackage = std::filesystem::path(HARVOND_BUILD_DIR) / "package";

constexpr int kRate = 44100;
constexpr int kChannels = 2;
constexpr int kChunkFrames = 1024;
constexpr double kFullScale = 32768.0;

// A decoded file is silent when its average level is below this, clipped when more than a handful of
// its samples sit at full scale.
constexpr double kSilentDb = -45.0;
constexpr std::int32_t kFullScaleSample = 32767;
constexpr std::size_t kClippedSamplesAllowed = 4;

// Music is levelled to one average, well under the effects, with room left at the top.
constexpr double kMusicLoudestDb = -2.0;
constexpr double kMusicAverageMaxDb = -20.0;
constexpr double kEffectLoudestMinDb = -8.0;

constexpr double kEffectShortestSeconds = 0.02;
constexpr double kEffectLongestSeconds = 4.0;

struct Sound {
    std::size_t frames = 0;
    double peakDb = -200.0;
    double averageDb = -200.0;
    std::size_t clipped = 0;

    double seconds() const { return static_cast<double>(frames) / kRate; }
};

double Decibels(double level) { return level > 0.0 ? 20.0 * std::log10(level) : -200.0; }

struct ChunkDeleter {
    void operator()(Mix_Chunk* chunk) const { Mix_FreeChunk(chunk); }
};

// The mixer needs an open device to decode into its format; the dummy driver gives one without sound.
class SoundPackage : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0) << SDL_GetError();
        Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3);
        ASSERT_EQ(Mix_OpenAudio(kRate, AUDIO_S16SYS, kChannels, kChunkFrames), 0) << Mix_GetError();
    }

    static void TearDownTestSuite() {
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    static Sound Decode(const std::string& path) {
        Sound sound;
        const std::filesystem::path file = kPackage / path;
        EXPECT_TRUE(std::filesystem::is_regular_file(file)) << file << " is not built";
        std::unique_ptr<Mix_Chunk, ChunkDeleter> chunk(Mix_LoadWAV(file.string().c_str()));
        EXPECT_NE(chunk, nullptr) << path << ": " << Mix_GetError();
        if (!chunk) return sound;
        const auto* samples = reinterpret_cast<const std::int16_t*>(chunk->abuf);
        const std::size_t count = chunk->alen / sizeof(std::int16_t);
        sound.frames = count / kChannels;
        double sumSquares = 0.0;
        std::int32_t peak = 0;
        for (std::size_t i = 0; i < count; ++i) {
            const std::int32_t sample = std::abs(static_cast<std::int32_t>(samples[i]));
            peak = std::max(peak, sample);
            if (sample >= kFullScaleSample) ++sound.clipped;
            sumSquares += static_cast<double>(sample) * sample;
        }
        sound.peakDb = Decibels(peak / kFullScale);
        if (count > 0)
            sound.averageDb = Decibels(std::sqrt(sumSquares / static_cast<double>(count)) / kFullScale);
        return sound;
    }

    static void ExpectSounds(const std::string& path, const Sound& sound) {
        EXPECT_GT(sound.averageDb, kSilentDb) << path << " is silent";
        EXPECT_LE(sound.clipped, kClippedSamplesAllowed) << path << " clips";
    }
};

struct Tune {
    std::string_view name;
    double shortestSeconds;
    double longestSeconds;
};

// The music made so far, with how long each should last (a looping tune one time round).
constexpr Tune kTunes[] = {
    {"00_sel", 15.0, 60.0}, {"04_bgm1", 90.0, 120.0}, {"09_boss1", 30.0, 90.0},
    {"12_clr", 4.0, 8.0},   {"13_end", 50.0, 75.0},   {"16_menu", 30.0, 90.0},
};

TEST_F(SoundPackage, EachTuneIsInTheMusicTableAndSoundsBelowTheEffects) {
    for (const Tune& tune : kTunes) {
        SCOPED_TRACE(std::string(tune.name));
        EXPECT_NE(std::find(arcade::kMusicTable.begin(), arcade::kMusicTable.end(), tune.name),
                  arcade::kMusicTable.end())
            << "the game never plays it";
        const std::string path = "snd/" + std::string(tune.name) + ".mp3";
        const Sound sound = Decode(path);
        ExpectSounds(path, sound);
        EXPECT_GE(sound.seconds(), tune.shortestSeconds);
        EXPECT_LE(sound.seconds(), tune.longestSeconds);
        EXPECT_LE(sound.peakDb, kMusicLoudestDb);
        EXPECT_LE(sound.averageDb, kMusicAverageMaxDb);
    }
}

// Every named effect of the table: the game's code and the stages' scripts may ask for any of them.
TEST_F(SoundPackage, EveryEffectOfTheTableSounds) {
    std::set<std::string> names;
    for (const arcade::EffectSound& effect : arcade::kEffectTable)
        if (*effect.name != '\0') names.insert(effect.name);
    ASSERT_FALSE(names.empty());
    for (const std::string& name : names) {
        const std::string path = "wav/" + name + ".ogg";
        const Sound sound = Decode(path);
        ExpectSounds(path, sound);
        EXPECT_GE(sound.seconds(), kEffectShortestSeconds) << path;
        EXPECT_LE(sound.seconds(), kEffectLongestSeconds) << path;
        EXPECT_GE(sound.peakDb, kEffectLoudestMinDb) << path << " is too quiet to be heard over the music";
    }
}

// The front end's buttons; the radio button's file is asked for without an extension.
TEST_F(SoundPackage, EveryButtonSoundIsThere) {
    for (const char* path :
         {"wav/btn146.ogg", "wav/btn100.ogg", "wav/btn101.ogg", "wav/btn021.ogg", "wav/btn153"}) {
        const Sound sound = Decode(path);
        ExpectSounds(path, sound);
        EXPECT_LE(sound.seconds(), kEffectLongestSeconds) << path;
    }
}

}  // namespace
}  // namespace pack
