/*
 * Shows, redirects and removes a web view by calling methods of the Java activity, logging when a
 * show or address call does not succeed.
 */
#include "services/web_view.h"

#include <array>
#include <string>

#include "platform/log.h"
#include "services/java.h"

namespace services {
namespace {

void LogMissingMethod(std::string_view method) {
    platform::LogInfo("jni:" + std::string(method) + " 函数不存在");
}

}  // namespace

void QJWebView::showWebView(std::string_view url, float x, float y, float width, float height) {
    // The casts drop the fraction, as the Java signature takes four ints: a width of 320.9 becomes
    // 320.
    const std::array<JavaValue, 4> rectangle{static_cast<std::int32_t>(x), static_cast<std::int32_t>(y),
                                             static_cast<std::int32_t>(width),
                                             static_cast<std::int32_t>(height)};
    if (!CallActivityOf(kJNIPakageName, "displayWebView", "(IIII)V", rectangle))
        LogMissingMethod("displayWebView");
    // The display call carries only the rectangle, so the address follows separately, even when
    // that call failed.
    updateURL(url);
}

void QJWebView::updateURL(std::string_view url) {
    const std::array<JavaValue, 1> args{std::string(url)};
    if (!CallActivityOf(kJNIPakageName, "updateURL", "(Ljava/lang/String;)V", args))
        LogMissingMethod("updateURL");
}

void QJWebView::removeWebView() { CallActivityOf(kJNIPakageName, "removeWebView", "()V"); }

}  // namespace services
