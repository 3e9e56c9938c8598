/*
 * Plays generated sine files through the audio player and judges the result by what reaches the
 * device. An environment variable picks SDL's driver: one set of tests has no usable device, the
 * other uses the disk driver, which writes the sound to a file. Those tests choose the driver, let
 * a player live for a fixed time in an inner block, and read the recording after it is destroyed.
 * The log's sink and its record of missing files show what the player reported.
 */
#include "platform/sdl_audio.h"

#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include "platform/bytes.h"
#include "platform/log.h"

namespace platform {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr int kRate = 44100;
// Loud enough to measure, yet below the 16-bit limit of 32767, so the peak is not clipped at full
// volume.
constexpr int kAmplitude = 20000;

// A mono 16-bit PCM WAV file of a 441 Hz sine.
void WriteSine(const fs::path& path, double seconds) {
    // A tenth of a second gives 4410 frames, and so a file of 44 + 8820 = 8864 bytes.
    const std::uint32_t frames = static_cast<std::uint32_t>(seconds * kRate);
    std::vector<std::uint8_t> file(44 + frames * 2);
    auto text = [&file](std::size_t at, const char* four) { std::copy(four, four + 4, file.begin() + at); };
    text(0, "RIFF");
    // The RIFF size leaves out the tag and the size field itself, 8 bytes in all.
    StoreLittle<std::uint32_t>(&file[4], static_cast<std::uint32_t>(file.size() - 8));
    text(8, "WAVE");
    text(12, "fmt ");
    StoreLittle<std::uint32_t>(&file[16], 16);
    StoreLittle<std::uint16_t>(&file[20], 1);  // PCM
    StoreLittle<std::uint16_t>(&file[22], 1);  // mono
    StoreLittle<std::uint32_t>(&file[24], kRate);
    // Bytes per second: one channel of two bytes at each of the 44100 steps. The next field is the
    // size of one such frame.
    StoreLittle<std::uint32_t>(&file[28], kRate * 2);
    StoreLittle<std::uint16_t>(&file[32], 2);
    StoreLittle<std::uint16_t>(&file[34], 16);
    text(36, "data");
    StoreLittle<std::uint32_t>(&file[40], frames * 2);
    for (std::uint32_t i = 0; i < frames; ++i) {
        // 441 Hz at this rate makes one period exactly 100 samples long.
        const double sample = kAmplitude * std::sin(2.0 * M_PI * 441.0 * i / kRate);
        // The value goes through the signed type first: converting a negative double straight to
        // an unsigned integer is undefined.
        StoreLittle<std::uint16_t>(&file[44 + i * 2],
                                   static_cast<std::uint16_t>(static_cast<std::int16_t>(sample)));
    }
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(file.data()), file.size());
}

// A package folder with two sounds, and the audio driver chosen for one test.
class AudioTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("harvond-audio-" + std::to_string(::getpid()));
        WriteSine(dir / "wav/beep.wav", 0.15);
        WriteSine(dir / "snd/tune.wav", 0.1);
        ClearLogMemory();
        SetLogSink([this](LogLevel, std::string_view text) { lines.emplace_back(text); });
    }
    void TearDown() override {
        SetLogSink({});
        ClearLogMemory();
        // The environment belongs to the whole process, so a driver left set here would carry over
        // into the next test.
        unsetenv("SDL_AUDIODRIVER");
        unsetenv("SDL_DISKAUDIOFILE");
        fs::remove_all(dir);
    }
    // The disk driver is a real device that writes what it plays to a file (16-bit stereo, no header).
    void useDiskDevice() {
        // Must be called before a player is made, because SDL reads these variables when it opens
        // the audio device.
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", output().c_str(), 1);
    }
    std::string output() const { return (dir / "out.raw").string(); }
    // Samples of the left and right channel alternate. Call it after the player is destroyed, so
    // that the recording is complete.
    std::vector<std::int16_t> played() const {
        std::ifstream in(output(), std::ios::binary);
        const std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        // Half a sample at the end of the file, if there is one, is dropped by the division.
        std::vector<std::int16_t> samples(bytes.size() / 2);
        for (std::size_t i = 0; i < samples.size(); ++i) {
            samples[i] = static_cast<std::int16_t>(
                LoadLittle<std::uint16_t>(reinterpret_cast<const std::uint8_t*>(&bytes[i * 2])));
        }
        return samples;
    }
    std::vector<std::string> missingNames() const {
        std::vector<std::string> names;
        for (const MissingEntry& entry : Missing()) names.push_back(entry.name);
        return names;
    }
    fs::path dir;
    std::vector<std::string> lines;
};

class NoDeviceTest : public AudioTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(NoDeviceTest, RunsSilentSaysSoOnceAndStillCountsMissingFiles) {
    setenv("SDL_AUDIODRIVER", GetParam(), 1);
    // The second player must not repeat the message about the missing device, though it meets the
    // same condition.
    for (int round = 0; round < 2; ++round) {
        SdlAudioPlayer player(dir.string());
        EXPECT_TRUE(player.silent());
        player.setBackgroundMusicVolume(0.5f);
        player.setEffectsVolume(0.5f);
        player.playBackgroundMusic("snd/tune.wav", true);
        player.playBackgroundMusic("snd/absent.mp3", false);
        player.playEffect("wav/beep.wav");
        player.playEffect("wav/absent.ogg", 0.3f);
        player.playEffect("wav/absent.ogg");
        player.stopAllEffects();
        player.unloadEffect("wav/beep.wav");
        player.stopBackgroundMusic();
    }
    // The existing files do not appear, and each absent one appears once although both rounds ask
    // for it.
    EXPECT_EQ(missingNames(), (std::vector<std::string>{"snd/absent.mp3", "wav/absent.ogg"}));
    const auto noDevice = std::count_if(lines.begin(), lines.end(), [](const std::string& line) {
        return line.find("no sound device") != std::string::npos;
    });
    EXPECT_EQ(noDevice, 1);
}

// SDL's dummy driver opens without trouble but plays nothing, and the player must treat it as no
// device. The other name cannot be opened at all.
INSTANTIATE_TEST_SUITE_P(Drivers, NoDeviceTest, ::testing::Values("dummy", "nosuchdriver"));

struct GainCase {
    float effectsVolume;
    float gain;
    double expectedPeak;  // as a fraction of the file's amplitude
};

// "Volume50Gain25": both levels in percent.
std::string GainName(const GainCase& c) {
    // Rounded, not cut, so that a float slightly below a whole percentage still gives the expected
    // name.
    return "Volume" + std::to_string(std::lround(c.effectsVolume * 100)) + "Gain" +
           std::to_string(std::lround(c.gain * 100));
}

void PrintTo(const GainCase& c, std::ostream* os) { *os << GainName(c); }

class GainTest : public AudioTest, public ::testing::WithParamInterface<GainCase> {};

TEST_P(GainTest, AnEffectSoundsAtEffectsVolumeTimesItsGain) {
    useDiskDevice();
    {
        SdlAudioPlayer player(dir.string());
        ASSERT_FALSE(player.silent());
        player.setEffectsVolume(GetParam().effectsVolume);
        player.playEffect("wav/beep.wav", GetParam().gain);
        // The sound lasts 150 ms, so it has played to its end before the player is destroyed.
        std::this_thread::sleep_for(300ms);
    }
    const std::vector<std::int16_t> samples = played();
    ASSERT_FALSE(samples.empty());
    int peak = 0;
    for (std::int16_t sample : samples) peak = std::max(peak, std::abs(static_cast<int>(sample)));
    // The tolerance of 0.03 is 600 steps of the 20000 in the file.
    EXPECT_NEAR(peak / static_cast<double>(kAmplitude), GetParam().expectedPeak, 0.03);
}

// Volume and gain multiply: 0.5 x 0.5 gives a quarter of the amplitude. A gain of 7 must sound
// like 1, and a gain of 0 must still produce a recording, only a silent one.
INSTANTIATE_TEST_SUITE_P(Volumes, GainTest,
                         ::testing::Values(GainCase{1.0f, 1.0f, 1.0}, GainCase{1.0f, 0.25f, 0.25},
                                           GainCase{0.5f, 0.5f, 0.25}, GainCase{1.0f, 0.0f, 0.0},
                                           GainCase{1.0f, 7.0f, 1.0}),
                         [](const auto& param) { return GainName(param.param); });

TEST_F(AudioTest, MusicLoopsOrPlaysOnceAndEffectsStopAndUnload) {
    useDiskDevice();
    std::size_t loopedFrames = 0;
    {
        SdlAudioPlayer player(dir.string());
        ASSERT_FALSE(player.silent());

        player.playEffect("wav/beep.wav");
        // Channel -1 asks for the number of channels playing, over all of them.
        EXPECT_EQ(Mix_Playing(-1), 1);
        player.stopAllEffects();
        EXPECT_EQ(Mix_Playing(-1), 0);
        player.playEffect("wav/beep.wav");
        player.unloadEffect("wav/beep.wav");  // stops it: its data is gone
        EXPECT_EQ(Mix_Playing(-1), 0);
        player.playEffect("wav/beep.wav");  // loads again
        EXPECT_EQ(Mix_Playing(-1), 1);
        player.stopAllEffects();

        player.playEffect("wav/absent.ogg");
        player.playEffect("wav/absent.ogg");
        EXPECT_EQ(missingNames(), std::vector<std::string>{"wav/absent.ogg"});

        player.playBackgroundMusic("snd/tune.wav", true);
        // Half a second is room for about five passes of the tune of 100 ms.
        std::this_thread::sleep_for(500ms);
        EXPECT_EQ(Mix_PlayingMusic(), 1);
        player.stopBackgroundMusic();
        EXPECT_EQ(Mix_PlayingMusic(), 0);
    }
    // Read now, because the next player records to the same file.
    const std::vector<std::int16_t> looped = played();
    // Steps over whole frames and looks at the left channel only, counting those that are not
    // silent.
    for (std::size_t i = 0; i + 1 < looped.size(); i += 2) loopedFrames += looped[i] != 0 ? 1 : 0;

    std::size_t onceFrames = 0;
    {
        SdlAudioPlayer player(dir.string());
        player.playBackgroundMusic("snd/tune.wav", false);
        std::this_thread::sleep_for(500ms);
        // Stopped by itself: the tune ended long before.
        EXPECT_EQ(Mix_PlayingMusic(), 0);
    }
    const std::vector<std::int16_t> once = played();
    for (std::size_t i = 0; i + 1 < once.size(); i += 2) onceFrames += once[i] != 0 ? 1 : 0;

    // 4410 frames. The sine is zero at two of the 100 samples in a period, so a single pass counts
    // about 4322, inside the limits 3969 and 4851. Looping must reach at least three full passes,
    // 13230. These numbers suppose that the device runs at the file's rate.
    const std::size_t tuneFrames = kRate / 10;
    EXPECT_LE(onceFrames, tuneFrames * 11 / 10);
    EXPECT_GE(onceFrames, tuneFrames * 9 / 10);
    EXPECT_GE(loopedFrames, tuneFrames * 3);
}

}  // namespace
}  // namespace platform
