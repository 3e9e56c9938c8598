#include "app/notifications.h"

#include <memory>
#include <vector>

namespace app {
namespace {

struct Observer {
    const void* owner = nullptr;
    std::string name;
    NotificationHandler handler;
    bool removed = false;
};

// Shared, so that a post keeps the observers it calls alive while one of them removes others.
std::vector<std::shared_ptr<Observer>> g_observers;

}  // namespace

void AddObserver(const void* owner, std::string_view name, NotificationHandler handler) {
    g_observers.push_back(std::make_shared<Observer>(Observer{owner, std::string(name), std::move(handler)}));
}

void RemoveObservers(const void* owner) {
    std::erase_if(g_observers, [owner](const std::shared_ptr<Observer>& observer) {
        if (observer->owner != owner) return false;
        observer->removed = true;
        return true;
    });
}

void PostNotification(std::string_view name) {
    const std::vector<std::shared_ptr<Observer>> observers = g_observers;
    for (const auto& observer : observers) {
        if (!observer->removed && observer->name == name) observer->handler();
    }
}

}  // namespace app
