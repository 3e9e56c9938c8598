// The texts of the message box in the nine languages of the game. The text of message m in language l
// (GameManager::getLanguageCode: 0 English, 1 Korean, 2 Chinese, 3 Japanese, 4 French, 5 German,
// 6 Spanish, 7 Russian, 8 Portuguese) is popupBoxMsg[m * kLanguageCount + l]. A text that shows an
// argument holds one "%s" in every language, and no other format directive.
#pragma once

#include <array>

#include "services/game_manager.h"

namespace scenes {

// The messages, by number.
struct BoxMessage {
    static constexpr int kCloseGame = 0;
    static constexpr int kLeaveGame = 1;
    static constexpr int kMustUpdate = 2;
    static constexpr int kNewVersion = 3;
    static constexpr int kSignInFirst = 4;
    static constexpr int kInvitation = 5;  // "%s": the inviting player's name
    static constexpr int kNetworkFailed = 6;
    static constexpr int kNoNetwork = 7;
    static constexpr int kGiftRubies = 8;     // "%s": the rubies
    static constexpr int kGiftGold = 9;       // "%s": the gold
    static constexpr int kRubiesBought = 10;  // "%s": the rubies
    static constexpr int kPurchaseDone = 11;
    static constexpr int kPurchaseFailed = 12;
    static constexpr int kPurchaseOffline = 13;
    static constexpr int kRoomLost = 14;
    static constexpr int kOtherSignIn = 15;
    static constexpr int kSaveQuestion = 16;
    static constexpr int kLoadQuestion = 17;
    static constexpr int kSaveDone = 18;
    static constexpr int kLoadDone = 19;
    static constexpr int kSaveFirst = 20;
    static constexpr int kNoSavedData = 21;
    static constexpr int kGiftTaken = 22;
    static constexpr int kSaveNotice = 23;
    static constexpr int kUnstableNetwork = 24;
    static constexpr int kCount = 25;
};

extern const std::array<const char*, BoxMessage::kCount * services::kLanguageCount> popupBoxMsg;

// The text of `message` in `language`: an unknown language gives the English text, a message outside the
// table an empty text.
const char* BoxText(int message, int language);

}  // namespace scenes
