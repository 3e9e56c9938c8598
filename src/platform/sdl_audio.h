// The audio player on the desktop: background music and sound effects through the SDL mixer, read from
// files under the package folder. Without a sound device it says so once and plays nothing.
#pragma once

#include <memory>
#include <string>

#include "platform/audio.h"

namespace platform {

class SdlAudioPlayer final : public AudioPlayer {
  public:
    // Opens the sound device; paths given to the player are taken under `packageDir`. The dummy audio
    // driver (SDL_AUDIODRIVER=dummy) counts as no device.
    explicit SdlAudioPlayer(std::string packageDir);
    ~SdlAudioPlayer() override;
    SdlAudioPlayer(const SdlAudioPlayer&) = delete;
    SdlAudioPlayer& operator=(const SdlAudioPlayer&) = delete;

    // True when there is no sound device and every play does nothing.
    bool silent() const;

    void playBackgroundMusic(const std::string& path, bool loop) override;
    void stopBackgroundMusic() override;
    void setBackgroundMusicVolume(float volume) override;
    void setEffectsVolume(float volume) override;
    void playEffect(const std::string& path) override;
    void playEffect(const std::string& path, float gain) override;
    void stopAllEffects() override;
    void unloadEffect(const std::string& path) override;
    void pauseBackgroundMusic() override;
    void resumeBackgroundMusic() override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;

  private:
    struct Mixer;
    std::unique_ptr<Mixer> mixer_;
};

}  // namespace platform
