/*
 * Keeps two separate lists of layers, one for each kind of event, and delivers an event by walking
 * a copy of its list while checking the live one before each call.
 */
#include "engine/device_events.h"

#include <algorithm>

namespace engine {
namespace {

bool Contains(const std::vector<RefPtr<Layer>>& layers, const Layer* layer) {
    return std::any_of(layers.begin(), layers.end(),
                       [&](const RefPtr<Layer>& l) { return l.get() == layer; });
}

}  // namespace

void DeviceEvents::add(std::vector<RefPtr<Layer>>& layers, Layer* layer) {
    // Null and layers already listed are ignored, so a layer added twice is called once per event
    // and a single remove takes it out.
    if (layer && !Contains(layers, layer)) layers.emplace_back(layer);
}

void DeviceEvents::remove(std::vector<RefPtr<Layer>>& layers, Layer* layer) {
    std::erase_if(layers, [&](const RefPtr<Layer>& l) { return l.get() == layer; });
}

// The copy keeps every layer alive through the pass; one that switched off meanwhile is skipped.
void DeviceEvents::dispatchBackKey() {
    const std::vector<RefPtr<Layer>> layers = m_keypad;
    for (const RefPtr<Layer>& layer : layers) {
        // A layer that a handler adds is missing from the copy and first hears the next event.
        if (Contains(m_keypad, layer.get())) layer->keyBackClicked();
    }
}

void DeviceEvents::dispatchAcceleration(const Acceleration& acceleration) {
    const std::vector<RefPtr<Layer>> layers = m_accelerometer;
    for (const RefPtr<Layer>& layer : layers) {
        if (Contains(m_accelerometer, layer.get())) layer->didAccelerate(acceleration);
    }
}

}  // namespace engine
