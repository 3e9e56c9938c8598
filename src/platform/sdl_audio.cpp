#include "platform/sdl_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <array>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <map>
#include <set>
#include <utility>

#include "platform/log.h"

namespace platform {
namespace {

constexpr int kFrequency = 44100;
constexpr int kOutputChannels = 2;
constexpr int kChunkFrames = 1024;
constexpr int kEffectChannels = 32;  // effects sounding at once; a new one replaces the oldest
constexpr int kLoopForever = -1;
constexpr int kPlayOnce = 0;
constexpr const char* kDummyDriver = "dummy";

struct ChunkDeleter {
    void operator()(Mix_Chunk* chunk) const { Mix_FreeChunk(chunk); }
};
using ChunkPtr = std::unique_ptr<Mix_Chunk, ChunkDeleter>;

struct MusicDeleter {
    void operator()(Mix_Music* music) const { Mix_FreeMusic(music); }
};
using MusicPtr = std::unique_ptr<Mix_Music, MusicDeleter>;

// Volumes and gains outside 0-1 (or not numbers) are taken as the nearest end.
float UnitRange(float value) { return value > 0.0f ? (value < 1.0f ? value : 1.0f) : 0.0f; }

int MixerVolume(float unit) { return static_cast<int>(std::lround(UnitRange(unit) * MIX_MAX_VOLUME)); }

}  // namespace

struct SdlAudioPlayer::Mixer {
    std::string packageDir;
    bool open = false;
    MusicPtr music;
    float effectsVolume = 1.0f;
    std::array<float, kEffectChannels> channelGain{};
    std::map<std::string, ChunkPtr, std::less<>> effects;  // a null entry: the file could not be read
    std::set<std::string, std::less<>> checked;            // paths looked for while silent

    std::string resolve(const std::string& path) const {
        return packageDir.empty() ? path : packageDir + "/" + path;
    }

    bool exists(const std::string& path) const {
        std::error_code error;
        return std::filesystem::exists(resolve(path), error);
    }

    // A file that is not there counts as missing; one that is there and still fails is logged once.
    void reportUnreadable(const std::string& path, const char* what) const {
        if (!exists(path)) {
            LogMissing(MissingKind::kFile, path);
        } else {
            LogOnce(LogLevel::kWarning,
                    std::string("cannot read ") + what + " " + path + ": " + Mix_GetError());
        }
    }

    // While silent nothing is loaded, but files asked for are still looked for once, so that a run
    // without sound reports missing ones too.
    void checkSilently(const std::string& path) {
        if (!checked.emplace(path).second) return;
        if (!exists(path)) LogMissing(MissingKind::kFile, path);
    }

    Mix_Chunk* effect(const std::string& path) {
        if (const auto found = effects.find(path); found != effects.end()) return found->second.get();
        ChunkPtr chunk(Mix_LoadWAV(resolve(path).c_str()));
        if (!chunk) reportUnreadable(path, "effect");
        return effects.emplace(path, std::move(chunk)).first->second.get();
    }

    void applyChannelVolume(int channel) {
        Mix_Volume(channel, MixerVolume(effectsVolume * channelGain[static_cast<std::size_t>(channel)]));
    }

    // The volume is set before the effect starts, so no part of it sounds at an earlier effect's volume.
    void play(Mix_Chunk* chunk, float gain) {
        int channel = Mix_GroupAvailable(-1);
        if (channel < 0) channel = Mix_GroupOldest(-1);
        if (channel < 0 || channel >= kEffectChannels) return;
        channelGain[static_cast<std::size_t>(channel)] = UnitRange(gain);
        applyChannelVolume(channel);
        Mix_PlayChannel(channel, chunk, 0);
    }
};

namespace {

// Why there is no sound, or empty when the device opened.
std::string OpenDevice() {
    const char* driver = SDL_getenv("SDL_AUDIODRIVER");
    if (driver != nullptr && std::strcmp(driver, kDummyDriver) == 0)
        return "the dummy audio driver is chosen";
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return SDL_GetError();
    Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3);
    if (Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, kOutputChannels, kChunkFrames) != 0) {
        std::string reason = Mix_GetError();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return reason;
    }
    Mix_AllocateChannels(kEffectChannels);
    return {};
}

}  // namespace

SdlAudioPlayer::SdlAudioPlayer(std::string packageDir) : mixer_(std::make_unique<Mixer>()) {
    mixer_->packageDir = std::move(packageDir);
    const std::string reason = OpenDevice();
    mixer_->open = reason.empty();
    if (!mixer_->open) LogOnce(LogLevel::kWarning, "no sound device (" + reason + "): the game runs silent");
}

SdlAudioPlayer::~SdlAudioPlayer() {
    if (!mixer_->open) return;
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    mixer_->effects.clear();
    mixer_->music.reset();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudioPlayer::silent() const { return !mixer_->open; }

void SdlAudioPlayer::playBackgroundMusic(const std::string& path, bool loop) {
    if (!mixer_->open) {
        mixer_->checkSilently(path);
        return;
    }
    stopBackgroundMusic();
    mixer_->music.reset(Mix_LoadMUS(mixer_->resolve(path).c_str()));
    if (!mixer_->music) {
        mixer_->reportUnreadable(path, "music");
        return;
    }
    if (Mix_PlayMusic(mixer_->music.get(), loop ? kLoopForever : kPlayOnce) != 0) {
        LogOnce(LogLevel::kWarning, "cannot play music " + path + ": " + Mix_GetError());
    }
}

void SdlAudioPlayer::stopBackgroundMusic() {
    if (!mixer_->open) return;
    Mix_HaltMusic();
    mixer_->music.reset();
}

void SdlAudioPlayer::setBackgroundMusicVolume(float volume) {
    if (mixer_->open) Mix_VolumeMusic(MixerVolume(volume));
}

void SdlAudioPlayer::setEffectsVolume(float volume) {
    mixer_->effectsVolume = UnitRange(volume);
    if (!mixer_->open) return;
    for (int channel = 0; channel < kEffectChannels; ++channel) mixer_->applyChannelVolume(channel);
}

void SdlAudioPlayer::playEffect(const std::string& path) { playEffect(path, 1.0f); }

void SdlAudioPlayer::playEffect(const std::string& path, float gain) {
    if (!mixer_->open) {
        mixer_->checkSilently(path);
        return;
    }
    if (Mix_Chunk* chunk = mixer_->effect(path)) mixer_->play(chunk, gain);
}

void SdlAudioPlayer::stopAllEffects() {
    if (mixer_->open) Mix_HaltChannel(-1);
}

void SdlAudioPlayer::unloadEffect(const std::string& path) {
    // Freeing a chunk stops the channels that play it.
    if (const auto found = mixer_->effects.find(path); found != mixer_->effects.end()) {
        mixer_->effects.erase(found);
    }
}

void SdlAudioPlayer::pauseBackgroundMusic() {
    if (mixer_->open) Mix_PauseMusic();
}

void SdlAudioPlayer::resumeBackgroundMusic() {
    if (mixer_->open) Mix_ResumeMusic();
}

void SdlAudioPlayer::pauseAllEffects() {
    if (mixer_->open) Mix_Pause(-1);
}

void SdlAudioPlayer::resumeAllEffects() {
    if (mixer_->open) Mix_Resume(-1);
}

}  // namespace platform
