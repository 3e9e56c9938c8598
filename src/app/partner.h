// Steering of the planes the touch does not fly: the computer-flown partner plane of single play, pulled
// each frame toward Player1's ship by a small spring model, and the other participants of a multiplayer
// game, moved smoothly toward the positions their messages report. The routines work on the player
// record's steering fields (goal, velocity, target, in pixels) and write its 16.16 position.
#pragma once

#include <cstdint>

#include "game/player.h"

namespace app {

using SteeringFunction = void (*)(game::_player& p);

extern float partSpeed;          // speed a velocity of 1 or more is cut down to
extern float partGlobal;         // position change per unit of velocity, 16.16 units
extern std::uint16_t partFrame;  // phase of the circling behaviour; never reset
// The partner behaviour the gameplay scene calls.
extern SteeringFunction MovePartner;

// Selects the follower and its speeds; `partner` (the partner plane) does not change them.
void InitPartInfo(int partner);

// The common integrator: cuts a velocity of 1 or more to partSpeed, then moves the plane.
void MoveSteer(game::_player& p);
// The partner: a spring toward its target (Player1's ship) with a constant pull down the screen.
void MoveFollower(game::_player& p);
// Another participant's plane: a stiffer spring toward its reported position, without a speed limit.
void MoveMulti(game::_player& p);

// Further behaviours that nothing selects.
void MoveForwarder(game::_player& p);  // circles ahead of the target
void MoveReverser(game::_player& p);   // mirrors the target across the playfield's width
void MoveAvoider(game::_player& p);    // keeps away from Player1, wandering between goals
void PosiNearest(game::_player& p);    // a new goal near the lower right; no move
void PosiAvoider(game::_player& p);    // moves the goal 14 pixels away from the edges; no move

}  // namespace app
