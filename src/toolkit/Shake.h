// Shake: jitters a node around its position for a while; fgRangeRand and its visual random source.
#pragma once
#include "engine/Action.h"

// Random draws for visual effects only. Kept apart from the game's Random48 so that game
// state (and a replay with a fixed seed) does not depend on how many frames an effect lasted.
namespace VisualRandom {
void Seed(unsigned seed);
// Uniform in [0, 2^31).
long Next();
}  // namespace VisualRandom

// min + (max - min) * u with u uniform in [0, 1), drawn from VisualRandom.
float fgRangeRand(float min, float max);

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
