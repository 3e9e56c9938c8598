// The fingers the window has down: the mouse, each finger of a touch screen and the keys that stand for a
// second finger each get the lowest finger id that is free, so the mouse alone is finger 0 as on a phone.
// A finger keeps its id and its last logical point until it is lifted.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/geometry.h"

namespace desktop {

enum class FingerSource { kMouse, kTouch, kKey };

// What holds a finger down: the mouse, a touch screen's finger id, or a key code.
struct FingerKey {
    FingerSource source = FingerSource::kMouse;
    std::int64_t which = 0;
    friend bool operator==(const FingerKey&, const FingerKey&) = default;
};

struct Finger {
    FingerKey key;
    int id = 0;
    engine::Vec2 point;
};

class FingerTable {
  public:
    // The new finger's id; nothing when the key holds one already.
    std::optional<int> press(FingerKey key, engine::Vec2 point);
    // The finger of the key, with its point moved; null when the key holds none.
    const Finger* move(FingerKey key, engine::Vec2 point);
    // The finger lifted (its last point when `point` is empty); nothing when the key held none.
    std::optional<Finger> release(FingerKey key, std::optional<engine::Vec2> point = std::nullopt);
    const Finger* find(FingerKey key) const;
    // Lifts every finger and gives them, in the order they went down.
    std::vector<Finger> releaseAll();
    bool empty() const { return m_fingers.empty(); }

  private:
    std::vector<Finger>::iterator at(FingerKey key);

    std::vector<Finger> m_fingers;  // in the order they went down
};

}  // namespace desktop
