// Scene transitions: cross-fade, fade through a colour, move in from the left or the right.
#pragma once
#include "engine/Scene.h"

namespace engine {

enum class TransitionKind { CrossFade, Fade, MoveInLeft, MoveInRight };

// Hand one to Director::replaceScene. During the transition touches are not dispatched. When it
// ends the outgoing scene gets onExit (and cleanup), the incoming one onEnterTransitionDidFinish and
// becomes the running scene. The outgoing scene gets onExitTransitionDidStart when it starts.
class TransitionScene : public Scene {
 public:
  static RefPtr<TransitionScene> create(TransitionKind kind, float duration, Scene* incoming,
                                        Color3B color = Color3B::black());
  static RefPtr<TransitionScene> crossFade(float duration, Scene* incoming) {
    return create(TransitionKind::CrossFade, duration, incoming);
  }
  // First half: the old scene fades out to the colour; second half: the new one fades in from it.
  static RefPtr<TransitionScene> fade(float duration, Scene* incoming, Color3B color = Color3B::black()) {
    return create(TransitionKind::Fade, duration, incoming, color);
  }
  // The new scene slides in from the left edge over the old one.
  static RefPtr<TransitionScene> moveInLeft(float duration, Scene* incoming) {
    return create(TransitionKind::MoveInLeft, duration, incoming);
  }
  static RefPtr<TransitionScene> moveInRight(float duration, Scene* incoming) {
    return create(TransitionKind::MoveInRight, duration, incoming);
  }

  TransitionScene(TransitionKind kind, float duration, Scene* incoming, Color3B color);
  ~TransitionScene() override;
  const char* engineKind() const override { return "TransitionScene"; }
  bool isTransition() const override { return true; }

  TransitionKind kind() const { return m_kind; }
  float duration() const { return m_duration; }
  float elapsed() const { return m_elapsed; }
  Scene* incoming() const { return m_in.get(); }
  Scene* outgoing() const { return m_out.get(); }
  bool isFinished() const { return m_finished; }

  // Driven by the director each frame.
  void advance(float dt);
  void onEnter() override;
  void onExit() override;
  void cleanup() override;
  void visitTree(Renderer& renderer, const AffineTransform& parentWorld, uint8_t parentOpacity,
                 Color3B parentColor) override;

 private:
  friend class Director;
  void start(Scene* outgoing);
  // Ends at once: the outgoing scene exits.
  void finish();
  // Hands the incoming scene over to the director; the transition leaves the stage.
  RefPtr<Scene> detachIncoming();

  TransitionKind m_kind;
  float m_duration;
  float m_elapsed = 0;
  RefPtr<Scene> m_in;
  RefPtr<Scene> m_out;
  Color3B m_color;
  bool m_finished = false;
};

}  // namespace engine
