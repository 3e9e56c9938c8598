// The layer: a node that covers the window and takes input. It can take touches (one by one, with a
// priority and swallowing, or all at once), the back key and the accelerometer; each of them is
// registered while the layer is in the running tree and enabled. `pushScrollView` is the one call a
// scroll view makes on the layer that holds it, when a tap ends without a drag (see ScrollView).
// The colour and gradient layers are drawing classes of the drawing side derived from this one.
#pragma once

#include "engine/node.h"
#include "engine/touch.h"

namespace engine {

struct Acceleration {
    double x = 0;
    double y = 0;
    double z = 0;
    double timestamp = 0;
};

enum class TouchMode { kAllAtOnce, kOneByOne };

class Layer : public Node {
  public:
    static RefPtr<Layer> create();
    Layer();
    ~Layer() override;

    bool init() override;

    // Targeted touches (TouchMode::kOneByOne).
    virtual bool ccTouchBegan(Touch* touch);
    virtual void ccTouchMoved(Touch* touch);
    virtual void ccTouchEnded(Touch* touch);
    virtual void ccTouchCancelled(Touch* touch);
    // All-at-once touches (TouchMode::kAllAtOnce): the touches of one event.
    virtual void ccTouchesBegan(const TouchSet& touches);
    virtual void ccTouchesMoved(const TouchSet& touches);
    virtual void ccTouchesEnded(const TouchSet& touches);
    virtual void ccTouchesCancelled(const TouchSet& touches);

    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return m_touchEnabled; }
    // Mode, priority and swallowing apply from the next registration (a priority at once).
    void setTouchMode(TouchMode mode);
    TouchMode touchMode() const { return m_touchMode; }
    void setTouchPriority(int priority);
    int touchPriority() const { return m_touchPriority; }
    void setSwallowsTouches(bool swallows);
    bool swallowsTouches() const { return m_swallowsTouches; }

    virtual void keyBackClicked();
    void setKeypadEnabled(bool enabled);
    bool isKeypadEnabled() const { return m_keypadEnabled; }

    virtual void didAccelerate(const Acceleration& acceleration);
    void setAccelerometerEnabled(bool enabled);
    bool isAccelerometerEnabled() const { return m_accelerometerEnabled; }

    // A tap on a scroll view held by this layer, in the view's content coordinates; empty here.
    virtual void pushScrollView(Vec2 point);

    void onEnter() override;
    void onExit() override;

  private:
    void registerTouch();
    void unregisterTouch();

    bool m_touchEnabled = false;
    TouchMode m_touchMode = TouchMode::kAllAtOnce;
    int m_touchPriority = 0;
    bool m_swallowsTouches = true;
    bool m_keypadEnabled = false;
    bool m_accelerometerEnabled = false;
};

}  // namespace engine
