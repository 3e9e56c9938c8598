// What the files of the plane selection share: the layers' z-orders, the child tags inside buttons and
// the partner window, the timings, and the helper that puts a sprite on another one.
#pragma once

#include <string_view>

#include "engine/geometry.h"
#include "engine/node.h"
#include "engine/ref.h"
#include "engine/sprite.h"

namespace scenes::single {

// z-orders of the screen's children.
inline constexpr int kPartnerFrameZ = 301;
inline constexpr int kInfoFrameZ = 351;
inline constexpr int kAbilityPlateZ = 352;
inline constexpr int kBoosterDisplayZ = 353;
inline constexpr int kInfinityZ = 354;
inline constexpr int kAbilityZ = 356;
inline constexpr int kPlaneAZ = 357;
inline constexpr int kPlaneBZ = 358;
inline constexpr int kNameZ = 359;
inline constexpr int kRandomAZ = 361;
inline constexpr int kRandomGoldZ = 362;
inline constexpr int kRandomBZ = 363;
inline constexpr int kPartnerViewZ = 391;
inline constexpr int kPartnerButtonZ = 411;
inline constexpr int kBoosterButtonZ = 412;
inline constexpr int kInfoButtonZ = 413;
inline constexpr int kPlaneButtonZ = 421;
inline constexpr int kStartButtonZ = 491;
inline constexpr int kArrowZ = 901;

// Child tags on a plane button.
inline constexpr int kHighlightTag = 102;
inline constexpr int kLockTag = 103;
inline constexpr int kSelectEffectTag = 161;
// Child tags in the partner window: the picture on show, the one sliding out, the rolling overlay.
inline constexpr int kShownPartnerTag = 102;
inline constexpr int kLeavingPartnerTag = 103;
inline constexpr int kOverlayTag = 104;

// The frame-animation step of the screen's effects, and of the clouds.
inline constexpr float kEffectFrameSeconds = 0.05f;
inline constexpr float kCloudFrameSeconds = 1.0f / 30;
inline constexpr float kPictureFadeSeconds = 0.3f;
inline constexpr float kRandomFadeSeconds = 0.15f;

// Puts `child` on `parent` with its canvas over the parent's, moved by `offset` design units: a frame
// drawn in place on the design canvas shows in place.
void AlignOn(engine::Node& parent, const engine::RefPtr<engine::Sprite>& child, engine::Vec2 offset, int z,
             int tag = engine::Node::kNoTag);
// Puts `child` on `parent` with its graphic centred on the parent's graphic moved by `offset` design
// units, and its anchor there, so that it turns about its own middle: one decoration drawn once serves
// every button of a row.
void CentreOn(engine::Node& parent, const engine::RefPtr<engine::Sprite>& child, int z,
              int tag = engine::Node::kNoTag, engine::Vec2 offset = {0, 0});
// The centre of a node's graphic in its own node space (a sprite's trimmed picture; else its box).
engine::Vec2 GraphicCentre(const engine::Node& node);

}  // namespace scenes::single
