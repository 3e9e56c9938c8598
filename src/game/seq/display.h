// Script operations through which scripts draw: the task's display object (pattern, animation, priority,
// flips, zoom, palette, shade), the priority classes and the sprite priority groups of the video chip, the
// task's own tile-map layer (kind 4 tasks), palettes, mixes, colour cycles and fades, and text. They
// forward to the runtime. The priority-class globals PrtJiki and UnderSubAnmPrt and the shadow settings are
// the runtime's (arcade/anmobj.h); the bombs' class is kept here.
#pragma once

#include <cstdint>

namespace game {

extern std::int16_t UnderBombAnmPrt;  // priority class of bombs (BombPrtSetCode)

// The task's display object.
void AnmDataSetCode();
void ShadowInit();
void AnmPrtSetCode();
void ObjSetDispCode();
void ObjSetCode();
void AnmSetDispCode();
void AnmSetCode();
void AnmAngleChangeCode();
void ObjUndispCode();
void ObjDispCode();
void AnmZoomSetCode();
void AnmTypeSetCode();
void ObjFlagSetCode();
void AnmPltSetCode();
void AnmInvSetCode();
void HardObjPriorityCode();
void ChangeShadeObj();

// Priority classes and sprite priority groups.
void JikiPrtChangeCode();
void BombPrtChangeCode();
void BombPrtSetCode();
void JikiPrtSetCode();
void UnderSubPrtCode();
void GroupPrtObj();

// The task's tile-map layer.
void SyncBgChangeCharCode();
void BgChangeCharCode();
void BgTranceSizeSetCode();
void BgPluginFuncSetCode();
void BgPrioSetCode();
void BgDispOnCode();
void BgDispOffCode();
void BgShadeSetCode();
void BgCfdSetCode();
void BgLoopFlgSetCode();
void BgChangePltSetCode();
void BgLineModeSetCode();
void BgScreenNoSetCode();
void BgScrollParamSetCode();
void BgUpdateCode();
void BgHScreenSizeSetCode();
void BgMapListSetCode();

// Palettes, fades and colours.
void FadeSetCode();
void MixTime2Code();
void MixTimeCode();
void PltSetCode();
void MixClearCode();
void PltBlockSetCode();
void ColorCycleCode();
void ColorCycleStopCode();
void ScreenFadeCode();
void BackColorCode();

// Text.
void KanjiPrint2();
void NationalPrintCode();
void StringPrintCode();
void EndingDispCode();

}  // namespace game
