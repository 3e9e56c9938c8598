/*
 * Sends music and sound effects to the platform's audio player, subject to the sound option and
 * two skip flags. A new tune replaces the current one. Effects are thinned per frame: Effect plays
 * at most one directly and parks the deferred kinds in slots, and EffectPost, which must follow
 * the frame's Effect calls, plays a parked one only if none was played directly. Button sounds
 * bypass this and heed the sound option alone.
 */
#include "arcade/sound.h"

#include <cmath>
#include <string>

#include "arcade/assert.h"
#include "platform/audio.h"
#include "storage/records.h"
#include "storage/save_manager.h"

namespace arcade {

std::int8_t NowPlayMusic = kNoMusic;
std::uint32_t NowMusicSoundOff = 0;
std::uint32_t NowEffectSoundOff = 0;
std::uint16_t EffectFrame = 0;
std::array<std::uint16_t, kEffectCount> EffectFrameTable{};
std::uint32_t NowEffectOnce = 0;
std::array<std::uint16_t, kPostSlots> EffectFramePost{};

namespace {

constexpr int kClearJingle = 12;  // played once
constexpr int kFirstBossMusic = 9;
constexpr int kLastBossMusic = 11;
constexpr int kMenuMusic = 0;
constexpr int kTitleMusic = 16;
constexpr int kResultMusic = 14;

constexpr int kStartVolume = 7;
constexpr float kMusicVolumeSteps = 9;
constexpr float kEffectVolumeSteps = 18;

// The gain curve: gain = (volume / 140) ^ 1.6.
constexpr float kVolumeScale = 140;
constexpr float kGainExponent = 1.6F;

// Deferred effects and the slot each waits in.
struct PostGroup {
    int first;
    int last;
    std::size_t slot;
};
// The slot is also the rank, as EffectPost takes the lowest filled one. A slot value of 0 means
// empty, which works because no group contains effect 0.
constexpr std::array kPostGroups{
    PostGroup{.first = 67, .last = 68, .slot = 0},  // charge shot ready or failed
    PostGroup{.first = 41, .last = 42, .slot = 1},  // main shots
    PostGroup{.first = 78, .last = 83, .slot = 2},  // sub-shots
};

// Empty for an empty name.
std::string PathOf(const char* prefix, const char* name, const char* suffix) {
    return *name == '\0' ? std::string() : std::string(prefix) + name + suffix;
}

// Built before the game starts, so that a frame never formats a path.
const std::array<std::string, kMusicCount> kMusicPaths = [] {
    std::array<std::string, kMusicCount> paths;
    for (std::size_t i = 0; i < kMusicCount; ++i) paths[i] = PathOf("snd/", kMusicTable[i], ".mp3");
    return paths;
}();
const std::array<std::string, kEffectCount> kEffectPaths = [] {
    std::array<std::string, kEffectCount> paths;
    for (std::size_t i = 0; i < kEffectCount; ++i) paths[i] = PathOf("wav/", kEffectTable[i].name, ".ogg");
    return paths;
}();

const std::string kClickPath = "wav/btn146.ogg";
const std::string kStartPath = "wav/btn100.ogg";
const std::string kPicturePath = "wav/btn101.ogg";
const std::string kCancelPath = "wav/btn021.ogg";
const std::string kRadioPath = "wav/btn153";  // as the front end names it, without an extension

platform::AudioPlayer& Player() { return platform::Audio(); }

// The player's sound option; asking for it makes the save manager if there is none yet.
bool SoundOption() { return storage::SaveManager::getInstance()->soundDevice; }

bool MusicAllowed() { return SoundOption() && NowMusicSoundOff == 0; }
bool EffectsAllowed() { return SoundOption() && NowEffectSoundOff == 0; }

bool IsNamedEffect(std::size_t n) { return n < kEffectCount && !kEffectPaths[n].empty(); }

void PlayEffectNumber(std::size_t n) {
    if (!IsNamedEffect(n)) return;
    // A table volume of 140 gives gain 1, and 70 gives about 0.33, which is 0.5 to the power 1.6.
    const float gain = std::pow(static_cast<float>(kEffectTable[n].volume) / kVolumeScale, kGainExponent);
    Player().playEffect(kEffectPaths[n], gain);
}

const PostGroup* DeferredGroup(int n) {
    for (const PostGroup& g : kPostGroups) {
        if (n >= g.first && n <= g.last) return &g;
    }
    return nullptr;
}

void StartMusic(int n, bool loop) {
    // A negative number becomes a huge index, so the range test below turns it away; the old tune
    // has been stopped by then, which leaves silence.
    const auto index = static_cast<std::size_t>(static_cast<unsigned>(n));
    MusicStop();
    if (index < kMusicCount && !kMusicPaths[index].empty()) {
        Player().playBackgroundMusic(kMusicPaths[index], loop);
    }
}

void PlayButton(const std::string& path) {
    if (SoundOption()) Player().playEffect(path);
}

}  // namespace

void SoundInit() {
    MusicInit();
    EffectInit();
}

void MusicInit() {
    MusicStop();
    MusicVolume(kStartVolume);
    // MusicStop leaves NowPlayMusic alone; without this reset MusicMenu, MusicTitle and
    // MusicResult would take a stopped tune for the current one and not start it.
    NowPlayMusic = kNoMusic;
}

void EffectInit() {
    EffectStop();
    EffectVolume(kStartVolume);
}

void MusicVolume(int n) { Player().setBackgroundMusicVolume(static_cast<float>(n) / kMusicVolumeSteps); }

void EffectVolume(int n) { Player().setEffectsVolume(static_cast<float>(n) / kEffectVolumeSteps); }

void MusicSet(int n) {
    // Set even when music is off, so it tells which tune was requested, not what is heard.
    NowPlayMusic = static_cast<std::int8_t>(n);
    // The boss tunes select the enemy bullets' boss thinning set.
    if (n >= kFirstBossMusic && n <= kLastBossMusic && storage::gameInfo != nullptr)
        storage::gameInfo->boss = 1;
    if (MusicAllowed()) StartMusic(n, n != kClearJingle);
}

void MusicOnce(int n) {
    NowPlayMusic = static_cast<std::int8_t>(n);
    if (MusicAllowed()) StartMusic(n, false);
}

void MusicStop() { Player().stopBackgroundMusic(); }

void MusicMenu() {
    if (NowPlayMusic != kMenuMusic) MusicSet(kMenuMusic);
}

void MusicTitle() {
    if (NowPlayMusic != kTitleMusic) MusicSet(kTitleMusic);
}

void MusicResult() {
    if (NowPlayMusic != kResultMusic) MusicSet(kResultMusic);
}

void MusicSkipOn() { NowMusicSoundOff = 1; }

void MusicSkipOff() {
    NowMusicSoundOff = 0;
    MusicVolume(kStartVolume);
}

void EffectSkipOn() { NowEffectSoundOff = 1; }

void EffectSkipOff() { NowEffectSoundOff = 0; }

void EffectFrameInit() {
    // Starts at 1 so that the zeros in EffectFrameTable mean not yet asked for.
    EffectFrame = 1;
    EffectFramePost.fill(0);
    EffectFrameTable.fill(0);
}

void Effect(int n) {
    if (!EffectsAllowed()) return;
    const auto index = static_cast<std::size_t>(static_cast<unsigned>(n));
    if (AssertLog(index >= kEffectCount, "Effect()", "overflow effect no!")) return;
    if (!IsNamedEffect(index)) return;
    // A second request for the same effect in one frame ends here, so it neither plays twice nor
    // refills its slot.
    if (EffectFrameTable[index] == EffectFrame) return;
    EffectFrameTable[index] = EffectFrame;
    if (const PostGroup* group = DeferredGroup(n)) {
        // A later effect of the same group replaces the waiting one: 41 then 42 leaves 42 in slot
        // 1.
        EffectFramePost[group->slot] = static_cast<std::uint16_t>(n);
        return;
    }
    if (NowEffectOnce != 0) return;
    PlayEffectNumber(index);
    NowEffectOnce = 1;
}

void EffectPost() {
    if (EffectsAllowed()) {
        if (NowEffectOnce == 0) {
            // With 41 and 80 waiting, only 41 sounds, because slot 1 comes before slot 2.
            for (const std::uint16_t n : EffectFramePost) {
                if (n != 0) {
                    PlayEffectNumber(n);
                    break;
                }
            }
        }
        NowEffectOnce = 0;
    }
    // Done even with effects off, so that nothing parked before the muting sounds later.
    EffectFramePost.fill(0);
}

void EffectStop() {
    Player().stopAllEffects();
    // Lets the next Effect call sound even in a frame that has already played one.
    NowEffectOnce = 0;
}

// Runs a whole frame cycle for one effect, so a deferred kind sounds at once too. The restart
// forgets what the current frame has asked for, including effects still waiting in the slots.
void EffectPlay(int n) {
    EffectFrameInit();
    Effect(n);
    EffectPost();
}

void EffectUnload() {
    for (const std::string& path : kEffectPaths) {
        if (!path.empty()) Player().unloadEffect(path);
    }
}

void buttonClick() { PlayButton(kClickPath); }
void buttonStart() { PlayButton(kStartPath); }
void buttonPicture() { PlayButton(kPicturePath); }
void buttonCancel() { PlayButton(kCancelPath); }
void radioClick() { PlayButton(kRadioPath); }

}  // namespace arcade
