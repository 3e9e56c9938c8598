// The audio player the game's music and sound effects go through. The host installs one; until it does
// (and in tests that install none) a silent player answers, and the game runs without sound.
#pragma once

#include <string>

namespace platform {

class AudioPlayer {
  public:
    virtual ~AudioPlayer() = default;

    virtual void playBackgroundMusic(const std::string& path, bool loop) = 0;
    // Stops the music and releases its data.
    virtual void stopBackgroundMusic() = 0;
    virtual void setBackgroundMusicVolume(float volume) = 0;  // 0-1
    virtual void setEffectsVolume(float volume) = 0;          // 0-1
    virtual void playEffect(const std::string& path) = 0;
    virtual void playEffect(const std::string& path, float gain) = 0;  // gain 0-1
    virtual void stopAllEffects() = 0;
    virtual void unloadEffect(const std::string& path) = 0;
    // While the application is in the background; a player that cannot pause leaves them playing.
    virtual void pauseBackgroundMusic() {}
    virtual void resumeBackgroundMusic() {}
    virtual void pauseAllEffects() {}
    virtual void resumeAllEffects() {}
};

// The installed player, or the silent one.
AudioPlayer& Audio();
// Installs `player` (not owned; it must outlive its installation); null goes back to silence.
void SetAudio(AudioPlayer* player);

}  // namespace platform
