// Frame animation: a list of display frames shown one after another, each for the animation's delay,
// `loops` times. The frames are the drawing side's sprite frames, which derive from DisplayFrame; the
// target is a node that can show one (the drawing side's sprite implements FrameTarget). A target that is
// not a FrameTarget is left as it is.
#pragma once

#include <vector>

#include "engine/actions/action.h"

namespace engine {

class DisplayFrame : public Ref {
  protected:
    DisplayFrame() = default;
};

class FrameTarget {
  public:
    virtual void setDisplayFrame(DisplayFrame* frame) = 0;
    // The frame shown now (null when none is known), restored at the end when the animation asks.
    virtual RefPtr<DisplayFrame> displayFrame() const = 0;

  protected:
    ~FrameTarget() = default;
};

class Animation : public Ref {
  public:
    static RefPtr<Animation> create(std::vector<RefPtr<DisplayFrame>> frames, float delayPerFrame,
                                    unsigned loops = 1);

    const std::vector<RefPtr<DisplayFrame>>& frames() const { return m_frames; }
    void addFrame(RefPtr<DisplayFrame> frame) { m_frames.push_back(std::move(frame)); }
    float delayPerFrame() const { return m_delay; }
    unsigned loops() const { return m_loops; }
    void setLoops(unsigned loops) { m_loops = loops; }
    // One pass over the frames.
    float duration() const { return m_delay * static_cast<float>(m_frames.size()); }
    bool restoreOriginalFrame() const { return m_restoreOriginalFrame; }
    void setRestoreOriginalFrame(bool restore) { m_restoreOriginalFrame = restore; }

  private:
    Animation(std::vector<RefPtr<DisplayFrame>> frames, float delay, unsigned loops)
        : m_frames(std::move(frames)), m_delay(delay), m_loops(loops) {}
    std::vector<RefPtr<DisplayFrame>> m_frames;
    float m_delay;
    unsigned m_loops;
    bool m_restoreOriginalFrame = false;
};

// Shows frame i of a pass from i × delay on; the last frame stays shown at the end.
class Animate : public IntervalAction {
  public:
    static RefPtr<Animate> create(RefPtr<Animation> animation);
    RefPtr<Action> clone() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

    Animation* animation() const { return m_animation.get(); }

  private:
    explicit Animate(RefPtr<Animation> animation);
    FrameTarget* frameTarget() const;

    RefPtr<Animation> m_animation;
    RefPtr<DisplayFrame> m_original;
    std::size_t m_shown = static_cast<std::size_t>(-1);  // index over all loops of the frame shown
};

}  // namespace engine
