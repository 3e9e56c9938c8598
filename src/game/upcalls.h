// What the game needs from the floors above it: the host hooks (the application defines them; a test of
// the game links its own), and the attract, ranking and prize machines, which the game machine reaches
// only in arcade operation. All run on the frame thread, inside MainLoop unless said otherwise.
#pragma once

namespace game {

// Graphics banks of SetSprite.
namespace bank {
inline constexpr int kNone = -1;       // frees the bank (the host, when the machine is destroyed)
inline constexpr int kFirstStage = 0;  // 0-7: the stage's bank, RandomStage[NowStage] & 7
inline constexpr int kTestDump = 8;    // no image
inline constexpr int kSelect = 9;      // no image: select, ranking and prize screens
inline constexpr int kTitle = 10;      // attract title and story
inline constexpr int kStageIntro = 11;
inline constexpr int kEnding = 12;
}  // namespace bank

// Selects the graphics bank the renderer draws stage tiles from; asking for the loaded bank again reads
// nothing.
void SetSprite(int bank);

// A single-player game starts (from the select mode): saves the records, sets the first stage (NowStage,
// Round), starts player 0 with the chosen plane and the partner plane as player 1, and reports the start.
void GameStart();

// A multiplayer game starts (from the select mode): starts every participant's player, draws the shared
// stage with the room's seed and sets NowStage, RandomStage and the difficulty globals.
void MultiStart();

// The game is over (after the ending, a game over, or the one stage of a multiplayer game): runs G_Exit,
// clears GameFunc and IdolFunc, freezes the arcade and leaves for the result screen. Also called by the
// front end's leave-this-game and connection-lost answers, outside MainLoop.
void GameEnd();

// Offers a continue, 90 frames after player 0's last ship was lost (the arcade is paused at level 40).
// A continue restarts the player with PlayerStartSet and state 0x41; giving up clears state bit 0 of
// players 0 and 1.
void GameRelay();

// Buys a bomb with none in stock: at most three per game, paid in gold or rubies at the price of the
// bombs bought so far; nothing when it cannot be paid.
void UsedGoldBomb();

// 1 when the player can pay `cost` (zero or more gold, negative rubies by its magnitude), else 0.
int CheckCost(int cost);

// Pays the reward of the stage just cleared (called by NextStage after difficultyStage has moved on).
void RewardBonus();

// The stage intro is fading out: the host clears its intro layer.
void FadeOut();

// Presents the finished frame: renders the video memory into the screen texture (end of every frame step).
void DisplayUpdate();

// One frame of the attract machine; 1 when a game is to start, else 0 (MainLoop, SystemMode 0).
int IdolLoop();

// The entry steps of game modes 4 (ranking and name entry) and 6 (the one-credit prize screen); they
// return the machine's next mode like every step.
int G_Ranking();
int G_Prize();

}  // namespace game
