// A web page in a native view laid over the game, shown, readdressed and removed by the Java side. No
// screen uses it; it is there for those that will.
#pragma once

#include <string_view>

#include "engine/ref.h"
#include "services/java.h"

namespace services {

// The class whose activity object shows the view.
inline constexpr std::string_view kJNIPakageName = ACTIVITY_NAME;

class QJWebView : public engine::Ref {
  public:
    bool init() { return true; }
    void showWebView(std::string_view url, float x, float y, float width, float height);
    void updateURL(std::string_view url);
    void removeWebView();
};

}  // namespace services
