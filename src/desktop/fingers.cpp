/*
 * Keeps the fingers that are down in one vector, in press order, and finds them by a linear search
 * on their key. A press appends an entry, a move rewrites its point and a release erases it, which
 * frees its id for the next press.
 */
#include "desktop/fingers.h"

#include <algorithm>
#include <utility>

namespace desktop {

std::optional<int> FingerTable::press(FingerKey key, engine::Vec2 point) {
    if (find(key)) return std::nullopt;
    // With ids 0 and 2 held, 0 is refused and 1 is free, so the new finger gets 1.
    int id = 0;
    while (std::any_of(m_fingers.begin(), m_fingers.end(), [id](const Finger& f) { return f.id == id; }))
        ++id;
    m_fingers.push_back({key, id, point});
    return id;
}

std::vector<Finger>::iterator FingerTable::at(FingerKey key) {
    return std::find_if(m_fingers.begin(), m_fingers.end(), [&](const Finger& f) { return f.key == key; });
}

const Finger* FingerTable::move(FingerKey key, engine::Vec2 point) {
    const auto it = at(key);
    if (it == m_fingers.end()) return nullptr;
    it->point = point;
    return &*it;
}

std::optional<Finger> FingerTable::release(FingerKey key, std::optional<engine::Vec2> point) {
    const auto it = at(key);
    if (it == m_fingers.end()) return std::nullopt;
    // Copied first, because the erase invalidates the iterator.
    Finger finger = *it;
    if (point) finger.point = *point;
    m_fingers.erase(it);
    return finger;
}

const Finger* FingerTable::find(FingerKey key) const {
    const auto it =
        std::find_if(m_fingers.begin(), m_fingers.end(), [&](const Finger& f) { return f.key == key; });
    return it == m_fingers.end() ? nullptr : &*it;
}

std::vector<Finger> FingerTable::releaseAll() { return std::exchange(m_fingers, {}); }

}  // namespace desktop
