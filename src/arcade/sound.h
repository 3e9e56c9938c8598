// Sound output: the arcade game asks for music and effects by number, and this module plays the
// matching files through the platform's audio player. One music track plays at a time; at most one
// effect starts per sound frame, and the shot, charge and sub-shot sounds wait for the end of the frame
// and sound only when nothing else did. Nothing plays while the player's sound option is off.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "arcade/sound_table.h"

namespace arcade {

inline constexpr std::int8_t kNoMusic = -1;  // 255 as a byte
inline constexpr std::size_t kPostSlots = 6;

extern std::int8_t NowPlayMusic;         // the music last requested
extern std::uint32_t NowMusicSoundOff;   // set: music requests are ignored
extern std::uint32_t NowEffectSoundOff;  // set: effect requests are ignored
extern std::uint16_t EffectFrame;        // the sound frame, advanced by the arcade loops
extern std::array<std::uint16_t, kEffectCount> EffectFrameTable;  // sound frame of each effect's last request
extern std::uint32_t NowEffectOnce;                               // an effect has started in this sound frame
// Effects deferred to the end of the frame, by slot: 0 the charge results (and the multiplayer notice),
// 1 the main shots, 2 the sub-shots; 3-5 are never written. 0 is an empty slot.
extern std::array<std::uint16_t, kPostSlots> EffectFramePost;

void SoundInit();
void MusicInit();
void EffectInit();
void MusicVolume(int n);   // n 0-9
void EffectVolume(int n);  // n 0-18

void MusicSet(int n);
void MusicOnce(int n);  // never loops and leaves the boss-music word alone
void MusicStop();
void MusicMenu();
void MusicTitle();
void MusicResult();
void MusicSkipOn();
void MusicSkipOff();
void EffectSkipOn();
void EffectSkipOff();

void EffectFrameInit();
void Effect(int n);  // a request in this sound frame
void EffectPost();   // the end of the sound frame
void EffectStop();
void EffectPlay(int n);  // plays n at once, outside the arcade's frames
void EffectUnload();

// The front end's button sounds, at full gain.
void buttonClick();
void buttonStart();
void buttonPicture();
void buttonCancel();
void radioClick();

}  // namespace arcade
