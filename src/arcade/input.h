// The arcade's controls and credits. The host writes each player's buttons into IOKey1/IOKey2 before a
// frame; KeyManager, the first step of every frame, latches them, derives the auto-repeating copies the
// menus read, turns coins into credits by the operator settings and runs the extra port's service and
// pause switches. Nothing writes the extra port in this system, so coins never drop; the host grants
// credits by writing NowCredit1.
#pragma once

#include <cstdint>

namespace arcade {

// Bits of the input bytes (IOKey, Key, KeyRep).
inline constexpr std::uint8_t kKeyStart = 0x01;
inline constexpr std::uint8_t kKeyBomb = 0x04;
inline constexpr std::uint8_t kKeyShot = 0x08;
inline constexpr std::uint8_t kKeyLeft = 0x10;
inline constexpr std::uint8_t kKeyRight = 0x20;
inline constexpr std::uint8_t kKeyDown = 0x40;
inline constexpr std::uint8_t kKeyUp = 0x80;
inline constexpr std::uint8_t kKeyButtons = 0x0F;
inline constexpr std::uint8_t kKeyDirections = 0xF0;

// Bits of the extra input port ExKey.
inline constexpr std::uint8_t kExCoin1 = 0x01;
inline constexpr std::uint8_t kExCoin2 = 0x02;
inline constexpr std::uint8_t kExService = 0x10;
inline constexpr std::uint8_t kExTest = 0x20;
inline constexpr std::uint8_t kExPause = 0x40;  // acts only with DebugOk

inline constexpr std::uint8_t kMaxCredits = 9;

extern std::uint8_t IOKey1;  // written by the host for the coming frame
extern std::uint8_t IOKey2;
extern std::uint8_t Key1;  // this frame's input
extern std::uint8_t Key2;
// This frame's input with the buttons only in the frame they changed and the directions on press and
// on repeat.
extern std::uint8_t Key1Rep;
extern std::uint8_t Key2Rep;
extern std::uint8_t KeyRepeatStart;     // frames before the first repeat
extern std::uint8_t KeyRepeatInterval;  // frames between repeats
extern std::uint8_t ExKey;
extern std::uint8_t NowCoin1;  // coins not yet turned into credits
extern std::uint8_t NowCoin2;
extern std::uint8_t NowCredit1;  // 0-9
extern std::uint8_t NowCredit2;  // only with separate coin slots
extern std::uint32_t OldCoin1;   // the coin switch was held in the previous frame
extern std::uint32_t OldCoin2;
extern std::uint8_t ServiceCheck;  // 1 in the frame the service switch granted a credit
extern std::uint16_t SystemPause;
extern std::uint16_t SP_ExitCnt;
extern std::uint16_t DebugOk;  // set at boot when buttons 1 to 3 are held

void KeyManager();
// Whether player 0 or 1 may start (continuing: not a first start); 1 or 0.
int CreditCheck(int player, int continuing);
// Pays a player's start.
void CreditDec(int player, int continuing);
void IOInit();

}  // namespace arcade
