/*
 * Refreshes the gift badge and the new-gift mark from the stored mail counts, and sets the quest
 * flag from the quest tag.
 */
#include "storage/records.h"
#include "ui/format/text.h"
#include "ui/menu_scene.h"

namespace ui {

void MenuScene::editMail() {
    if (mailTag == 0 || mailLabelTag == 0 || !storage::gameInfo) return;
    engine::Node* holder = childByTag(mailTag);
    if (!holder) return;
    const std::int32_t gifts = storage::gameInfo->mail_no;
    if (gifts != shownMail) {
        shownMail = gifts;
        if (engine::Node* badge = holder->childByTag(kGiftBadgeTag)) {
            editLabelOnSprite(intToComma(gifts), badge, mailLabelTag, true);
            badge->setVisible(gifts != 0);
        }
    }
    // Set on every call, since mail_new can change while the number of gifts stays the same.
    if (engine::Node* newGift = holder->childByTag(kNewGiftTag))
        newGift->setVisible(storage::gameInfo->mail_new != 0);
}

void MenuScene::editQuest() { quest = questTag != 0; }

}  // namespace ui
