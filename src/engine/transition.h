// Transitions between two scenes: a transition is a scene that the director runs in place of the new
// one while it shows the change. When it starts, the outgoing scene keeps running beneath it and the
// incoming scene enters; when its time is up the director puts the incoming scene in its place, which then
// gets onEnterTransitionDidFinish, and the outgoing scene exits. Touches are not dispatched meanwhile.
// A transition that is itself replaced before its end is first cut short, so both of its scenes end in
// a defined state. The drawing goes through the director's Canvas.
#pragma once

#include "engine/geometry.h"
#include "engine/scene.h"

namespace engine {

class Canvas;

class TransitionScene : public Scene {
  public:
    Scene* inScene() const { return m_in.get(); }
    Scene* outScene() const { return m_out.get(); }
    float duration() const { return m_duration; }
    // 0..1 over the duration.
    float progress() const;
    // The duration has passed: the director hands over to the incoming scene at its next swap,
    // unless another scene was asked for.
    bool isTimeUp() const;
    bool isFinished() const { return m_finished; }

    // Called by the director when it makes this the running scene; `outgoing` may be null.
    void start(RefPtr<Scene> outgoing);
    // The end (or a cut short): the outgoing scene exits, the incoming one finishes its entry.
    void finish();

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    void visit(Renderer& renderer, const Transform& parentWorld) override;

  protected:
    TransitionScene(float duration, RefPtr<Scene> incoming);
    // Draws both scenes at the given progress.
    virtual void drawTransition(Renderer& renderer, Canvas* canvas, float progress) = 0;

  private:
    RefPtr<Scene> m_in;
    RefPtr<Scene> m_out;
    float m_duration;
    double m_elapsed = 0;
    bool m_finished = false;
};

// The outgoing scene fades into a colour over the first half, the incoming one out of it over the
// second.
class TransitionFade : public TransitionScene {
  public:
    static RefPtr<TransitionFade> create(float duration, RefPtr<Scene> scene, Color3 colour = kBlack);

  protected:
    void drawTransition(Renderer& renderer, Canvas* canvas, float progress) override;

  private:
    TransitionFade(float duration, RefPtr<Scene> scene, Color3 colour)
        : TransitionScene(duration, std::move(scene)), m_colour(colour) {}
    Color3 m_colour;
};

// The incoming scene shows through the outgoing one as that fades away.
class TransitionCrossFade : public TransitionScene {
  public:
    static RefPtr<TransitionCrossFade> create(float duration, RefPtr<Scene> scene);

  protected:
    void drawTransition(Renderer& renderer, Canvas* canvas, float progress) override;

  private:
    using TransitionScene::TransitionScene;
};

}  // namespace engine
