/*
 * Connects a node to the touch dispatcher and the device events while it is in the running tree.
 * The setters record what the layer wants, and act on the dispatchers only if the layer is
 * running. onEnter registers whatever is enabled by then, and onExit removes the layer from all of
 * them. The input callbacks do nothing here and are there for subclasses to override.
 */
#include "engine/layer.h"

#include "engine/director.h"

namespace engine {

RefPtr<Layer> Layer::create() {
    RefPtr<Layer> layer = MakeRef<Layer>();
    return layer->init() ? layer : nullptr;
}

Layer::Layer() {
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
    // The window size is read once, here; a later change of it does not resize the layer.
    setContentSize(Director::instance().winSize());
}

Layer::~Layer() = default;

bool Layer::init() { return true; }

bool Layer::ccTouchBegan(Touch*) { return false; }
void Layer::ccTouchMoved(Touch*) {}
void Layer::ccTouchEnded(Touch*) {}
void Layer::ccTouchCancelled(Touch*) {}
void Layer::ccTouchesBegan(const TouchSet&) {}
void Layer::ccTouchesMoved(const TouchSet&) {}
void Layer::ccTouchesEnded(const TouchSet&) {}
void Layer::ccTouchesCancelled(const TouchSet&) {}
void Layer::keyBackClicked() {}
void Layer::didAccelerate(const Acceleration&) {}
void Layer::pushScrollView(Vec2) {}

// Mode, priority and swallowing are read at this moment; swallowing is passed on only in
// one-by-one mode.
void Layer::registerTouch() {
    TouchDispatcher& dispatcher = Director::instance().touchDispatcher();
    if (m_touchMode == TouchMode::kOneByOne) {
        dispatcher.addTargetedDelegate(this, m_touchPriority, m_swallowsTouches);
    } else {
        dispatcher.addStandardDelegate(this, m_touchPriority);
    }
}

void Layer::unregisterTouch() { Director::instance().touchDispatcher().removeDelegate(this); }

void Layer::setTouchEnabled(bool enabled) {
    // Keeps a repeated call from registering the layer twice.
    if (m_touchEnabled == enabled) return;
    m_touchEnabled = enabled;
    // Outside the running tree the flag is enough: onEnter reads it.
    if (!isRunning()) return;
    if (enabled) {
        registerTouch();
    } else {
        unregisterTouch();
    }
}

void Layer::setTouchMode(TouchMode mode) {
    if (m_touchMode == mode) return;
    m_touchMode = mode;
    if (m_touchEnabled && isRunning()) {
        // The two modes register through different calls, so the old registration has to go before
        // the new one is made.
        unregisterTouch();
        registerTouch();
    }
}

void Layer::setTouchPriority(int priority) {
    m_touchPriority = priority;
    // Changes the priority in place, without registering again.
    if (m_touchEnabled && isRunning()) Director::instance().touchDispatcher().setPriority(this, priority);
}

void Layer::setSwallowsTouches(bool swallows) {
    if (m_swallowsTouches == swallows) return;
    m_swallowsTouches = swallows;
    if (m_touchEnabled && isRunning() && m_touchMode == TouchMode::kOneByOne) registerTouch();
}

void Layer::setKeypadEnabled(bool enabled) {
    if (m_keypadEnabled == enabled) return;
    m_keypadEnabled = enabled;
    if (!isRunning()) return;
    DeviceEvents& events = Director::instance().deviceEvents();
    if (enabled) {
        events.addKeypadLayer(this);
    } else {
        events.removeKeypadLayer(this);
    }
}

void Layer::setAccelerometerEnabled(bool enabled) {
    if (m_accelerometerEnabled == enabled) return;
    m_accelerometerEnabled = enabled;
    if (!isRunning()) return;
    DeviceEvents& events = Director::instance().deviceEvents();
    if (enabled) {
        events.addAccelerometerLayer(this);
    } else {
        events.removeAccelerometerLayer(this);
    }
}

void Layer::onEnter() {
    // Comes before Node::onEnter, so this layer is registered ahead of anything that registers
    // during that call.
    if (m_touchEnabled) registerTouch();
    Node::onEnter();
    DeviceEvents& events = Director::instance().deviceEvents();
    if (m_keypadEnabled) events.addKeypadLayer(this);
    if (m_accelerometerEnabled) events.addAccelerometerLayer(this);
}

// Whatever registered this layer, a layer out of the running tree takes no input: the dispatchers hold
// references and would otherwise keep calling (and keeping) a layer nobody shows.
void Layer::onExit() {
    // The enabled flags are left alone, so a layer that enters again gets its input back.
    unregisterTouch();
    DeviceEvents& events = Director::instance().deviceEvents();
    events.removeKeypadLayer(this);
    events.removeAccelerometerLayer(this);
    Node::onExit();
}

}  // namespace engine
