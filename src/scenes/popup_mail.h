// The gift mail popup: the gifts the game server keeps for the signed-in account (gold or rubies with a
// short message) as a scrolling list under the account's name. A tap on a gift collects it; the reply
// rebuilds the list and tells what was received, and a gift the wallet cannot take stays on the server.
#pragma once

#include <cstdint>

#include "engine/ref.h"
#include "engine/scroll_view.h"
#include "ui/menu_scene.h"

namespace scenes {

class PopupMail : public ui::MenuScene {
  public:
    // Rows of the list in design units: a row's top edges are this far apart, and a tap within the
    // first kRowBand units of a row collects its gift (the rest is the gap to the next).
    static constexpr int kRowPitch = 95;
    static constexpr float kRowBand = 90;
    // The text shown when a gift would pass the wallet's cap.
    static constexpr const char* kTooMany = "Too many!!!";

    static engine::RefPtr<PopupMail> create();

    ~PopupMail() override;

    using ui::MenuScene::init;
    bool init() override;
    // A tap on the list without a drag; `point` is in the list's content, y from its top.
    void pushScrollView(engine::Vec2 point) override;

    // Builds the list anew from the gifts the records hold and refreshes the screen's gift badge.
    void updateMail();
    // Row callbacks of the list: a row coming into view is filled, one leaving it is emptied.
    void createItem(engine::Node* row, const engine::RowInfo& info);
    void destroyItem(engine::Node* row, const engine::RowInfo& info);
    // Says over the list that the gift was not collected, the wallet being too full.
    void showTooMany();

    // The list box picture, the "Empty" label on it, and the holder of the too-many notice.
    std::int32_t listBoxTag = 0;
    std::int32_t emptyLabelTag = 0;
    std::int32_t noticeTag = 0;

  private:
    bool m_sheetsHeld = false;
};

}  // namespace scenes
