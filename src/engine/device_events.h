// The back key and the accelerometer: handed to every layer that has them enabled, in the order the
// layers enabled them. A layer may switch either off, or leave the tree, while it handles one.
#pragma once

#include <vector>

#include "engine/layer.h"

namespace engine {

class DeviceEvents {
  public:
    void addKeypadLayer(Layer* layer) { add(m_keypad, layer); }
    void removeKeypadLayer(Layer* layer) { remove(m_keypad, layer); }
    void addAccelerometerLayer(Layer* layer) { add(m_accelerometer, layer); }
    void removeAccelerometerLayer(Layer* layer) { remove(m_accelerometer, layer); }

    void dispatchBackKey();
    void dispatchAcceleration(const Acceleration& acceleration);

  private:
    static void add(std::vector<RefPtr<Layer>>& layers, Layer* layer);
    static void remove(std::vector<RefPtr<Layer>>& layers, Layer* layer);

    std::vector<RefPtr<Layer>> m_keypad;
    std::vector<RefPtr<Layer>> m_accelerometer;
};

}  // namespace engine
