// The notification centre: named events that one part of the program posts and any number of observers
// receive, at once and on the thread that posts. The native init posts "event_come_to_foreground" when
// the GL context was re-created.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace app {

inline constexpr std::string_view kEventComeToForeground = "event_come_to_foreground";

using NotificationHandler = std::function<void()>;

// `owner` only identifies the observer for RemoveObservers; one owner may observe several names.
void AddObserver(const void* owner, std::string_view name, NotificationHandler handler);
void RemoveObservers(const void* owner);
// Calls the observers of `name` in the order they were added. An observer may add or remove observers
// while it runs; a removed one is not called afterwards.
void PostNotification(std::string_view name);

}  // namespace app
