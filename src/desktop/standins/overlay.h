// What the desktop draws over the game where a phone's own system would: toasts, the loading indicator,
// and plain dialogs (the terms agreement, the sandbox store, the games account's achievements and
// leaderboards). A dialog takes every touch until one of its buttons closes it. All of it runs on the
// frame thread; other threads post to it through the director.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/layer.h"
#include "engine/ref.h"

namespace desktop {

struct DialogButton {
    std::string caption;
    std::function<void()> pressed;  // runs after the dialog has closed
};

class Overlay : public engine::Layer {
  public:
    static engine::RefPtr<Overlay> create();
    bool init() override;

    void toast(std::string_view text);
    void setLoading(bool shown);
    // Replaces a dialog that is open.
    void dialog(std::string_view title, std::string_view text, std::vector<DialogButton> buttons);

    bool dialogOpen() const { return m_dialog != nullptr; }
    bool loadingShown() const { return m_loading != nullptr && m_loading->isVisible(); }
    // The captions of the open dialog's buttons, in order, for tests and the driver.
    std::vector<std::string> dialogButtons() const;
    // Presses the open dialog's button with this caption; false when there is none.
    bool press(std::string_view caption);

    bool ccTouchBegan(engine::Touch* touch) override;
    void ccTouchEnded(engine::Touch* touch) override;

  private:
    struct Button {
        engine::RefPtr<engine::Node> plate;
        std::string caption;
        std::function<void()> pressed;
    };
    void closeDialog();
    const Button* buttonAt(engine::Vec2 point) const;

    engine::RefPtr<engine::Node> m_toast;
    engine::RefPtr<engine::Node> m_loading;
    engine::RefPtr<engine::Node> m_dialog;
    std::vector<Button> m_buttons;
};

}  // namespace desktop
