// The message box: one text of the message table and an OK button, or a No and a Yes button. The caller
// picks the message and the buttons with one number (BoxFlags) and may pass an integer the text shows;
// what OK, No and Yes do is decided here by message number, and the layer under the box learns of its end
// through postPopup.
#pragma once

#include <cstdint>
#include <string>

#include "engine/ref.h"
#include "scenes/messages/box_messages.h"
#include "ui/menu_scene.h"

namespace scenes {

// The first argument of PopupBox::create: the buttons and the message number.
struct BoxFlags {
    static constexpr std::int32_t kOk = 0x1000;     // one OK button
    static constexpr std::int32_t kNoYes = 0x2000;  // a No and a Yes button, when kOk is clear
    static constexpr std::int32_t kButtonsMask = 0xF000;
    static constexpr std::int32_t kMessageMask = 0x0FFF;
};

// The program's own version, which the server's version numbers are compared with.
inline constexpr int kProgramVersion = 14;

class PopupBox : public ui::MenuScene {
  public:
    // A box that is built, or null when it cannot be (a message number outside the table).
    static engine::RefPtr<PopupBox> create(int flags, int argument);
    // Opens the update box when a server version is above the program's: 1 when it opened one.
    static int checkVersion(int required, int latest);

    ~PopupBox() override;

    void keyBackClicked() override;
    using ui::MenuScene::init;
    virtual bool init(int flags, int argument);

    void onButtonOk_B(ui::SpriteButton* button);
    void onButtonNo_B(ui::SpriteButton* button);
    void onButtonYes_B(ui::SpriteButton* button);

    std::int32_t flags() const { return m_flags; }
    std::int32_t argument() const { return m_argument; }
    int message() const { return m_flags & BoxFlags::kMessageMask; }
    // The text the box shows.
    const std::string& text() const { return m_text; }

  private:
    // Tells the layer under the box that it closed (when that is a menu layer) and takes the box off it.
    void closeToParent();
    // The sign-in that message 4's Yes asks for, with its follow-up by the argument.
    void signInFor(int argument);

    std::int32_t m_flags = 0;
    std::int32_t m_argument = 0;
    bool m_bannerShown = false;
    bool m_sheetHeld = false;
    std::string m_text;
};

}  // namespace scenes
