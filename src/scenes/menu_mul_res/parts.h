// What the multiplayer result's source files share: z-orders, the child tags on a bar, texts, timings,
// and the small lookups into the records that keep a peer's values inside their tables.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "engine/geometry.h"
#include "engine/node.h"
#include "engine/sprite.h"
#include "storage/init_table.h"
#include "storage/records.h"
#include "ui/core_scene.h"

namespace scenes::mulres {

struct Z {
    static constexpr int kBar = 311;
    static constexpr int kFrame = 351;
    static constexpr int kTitleBullet = 352;
    static constexpr int kScore = 353;
    static constexpr int kPlane = 356;
    static constexpr int kGauge = 358;
    static constexpr int kInsignia = 359;
    static constexpr int kMyId = 371;
    static constexpr int kMedal = 371;
    static constexpr int kMyBooster = 372;
    static constexpr int kEmoticonButton = 403;
    static constexpr int kEmoticonBox = 411;
    static constexpr int kEmoticonFace = 412;
    static constexpr int kButton = 491;
};

// Children of a bar's holder.
struct BarPart {
    static constexpr int kPlane = 1;
    static constexpr int kFlag = 2;
    static constexpr int kWaiting = 4;
    static constexpr int kBooster = 5;
    static constexpr int kName = 6;
    static constexpr int kMedal = 7;
    static constexpr int kEmote = 161;
};
constexpr int kOverlayZ = 1;
constexpr int kPlaneZ = 2;
constexpr int kMedalZ = 3;
constexpr int kEmoteFaceTag = 161;  // on an emote button of the box

constexpr int kMoveActionTag = 1000;
constexpr int kEmoticonCloseActionTag = 1001;

constexpr engine::Color3 kWhite{255, 255, 255};
constexpr engine::Color3 kBlack{0, 0, 0};
constexpr engine::Color3 kNameColour{255, 253, 58};
constexpr engine::Color3 kLeftColour{120, 120, 130};
constexpr int kCentre = ui::Align::kCentre | ui::Align::kMiddle;
constexpr int kRightMiddle = ui::Align::kRight | ui::Align::kMiddle;

constexpr const char* kPointFormat = "+%d Point";

// MultiHeroRecord::boost: the participant flies with a boost.
constexpr std::int32_t kBoostFlies = 0x1;
// The emotes a bar can show: 1 to 4; a larger value from a peer is only cleared.
constexpr int kEmoteCount = 4;
constexpr int kEmoteFirstFrame = -1;
constexpr int kEmoteLastFrame = 1;
constexpr float kEmoteFrameSeconds = 0.3333f;

// A place 0 to 3 of a participant, whatever the records hold.
inline std::int32_t PlaceIndex(std::int32_t place) {
    return std::clamp<std::int32_t>(place, 0, storage::kMultiParticipantCount - 1);
}

// The points of a place.
inline std::int32_t PlacePoints(std::int32_t place) {
    if (!storage::initTable) return 0;
    return storage::initTable->multiRankPoints[static_cast<std::size_t>(PlaceIndex(place))];
}

// A participant's plane as a picture digit; a peer's word outside the planes shows the first plane.
inline std::int8_t PlaneDigit(std::int32_t plane) {
    return static_cast<std::int8_t>(plane >= 0 && plane < storage::kPlaneCount ? plane : 0);
}

// The sprite of a holder made by the movable factory.
inline engine::Sprite* ContentOf(const ui::CoreScene& layer, int tag) {
    engine::Node* holder = layer.childByTag(tag);
    return holder ? dynamic_cast<engine::Sprite*>(holder->childByTag(ui::kButtonContentTag)) : nullptr;
}

}  // namespace scenes::mulres
