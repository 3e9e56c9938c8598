#include "platform/audio.h"

namespace platform {
namespace {

class SilentPlayer final : public AudioPlayer {
  public:
    void playBackgroundMusic(const std::string&, bool) override {}
    void stopBackgroundMusic() override {}
    void setBackgroundMusicVolume(float) override {}
    void setEffectsVolume(float) override {}
    void playEffect(const std::string&) override {}
    void playEffect(const std::string&, float) override {}
    void stopAllEffects() override {}
    void unloadEffect(const std::string&) override {}
};

SilentPlayer g_silent;
AudioPlayer* g_player = nullptr;

}  // namespace

AudioPlayer& Audio() { return g_player != nullptr ? *g_player : g_silent; }

void SetAudio(AudioPlayer* player) { g_player = player; }

}  // namespace platform
