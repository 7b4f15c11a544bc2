// Shake: jitters a node around its position for a while (visual random source, base/Random48.h).
#pragma once
#include "engine/Action.h"

class Shake : public engine::ActionInterval {
 public:
  static engine::RefPtr<Shake> actionWithDuration(float duration, float strength);
  static engine::RefPtr<Shake> actionWithDuration(float duration, float strengthX, float strengthY);
  Shake(float duration, float strengthX, float strengthY);

  void startWithTarget(engine::Node* target) override;
  // A fresh offset every frame; the time argument is not used.
  void update(float t) override;
  // Puts the target back where it started, at the end or when stopped early.
  void stop() override;

 private:
  float m_initialX = 0, m_initialY = 0;
  float m_strengthX, m_strengthY;
};
