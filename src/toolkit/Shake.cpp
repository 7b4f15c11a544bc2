// Shake action, the visual random source and fgRangeRand.
#include "toolkit/Shake.h"

#include <random>

#include "engine/Node.h"

namespace {
std::minstd_rand& visualEngine() {
  static std::minstd_rand engine(0x5eed);
  return engine;
}
}  // namespace

namespace VisualRandom {
void Seed(unsigned seed) { visualEngine().seed(seed); }

long Next() {
  // minstd_rand yields 1 .. 2^31 - 2; shifting down by one keeps the draw inside [0, 2^31).
  return static_cast<long>(visualEngine()()) - 1;
}
}  // namespace VisualRandom

float fgRangeRand(float min, float max) {
  const double u = static_cast<double>(VisualRandom::Next()) / 2147483648.0;
  return static_cast<float>(min + (max - min) * u);
}

engine::RefPtr<Shake> Shake::actionWithDuration(float duration, float strength) {
  return actionWithDuration(duration, strength, strength);
}

engine::RefPtr<Shake> Shake::actionWithDuration(float duration, float strengthX, float strengthY) {
  return engine::make<Shake>(duration, strengthX, strengthY);
}

Shake::Shake(float duration, float strengthX, float strengthY)
    : engine::ActionInterval(duration), m_strengthX(strengthX), m_strengthY(strengthY) {}

void Shake::startWithTarget(engine::Node* target) {
  engine::ActionInterval::startWithTarget(target);
  if (!target) return;
  m_initialX = target->getPositionX();
  m_initialY = target->getPositionY();
}

void Shake::update(float) {
  if (!m_target) return;
  const float dx = fgRangeRand(-m_strengthX, m_strengthX);
  const float dy = fgRangeRand(-m_strengthY, m_strengthY);
  m_target->setPosition(m_initialX + dx, m_initialY + dy);
}

void Shake::stop() {
  if (m_target) m_target->setPosition(m_initialX, m_initialY);
  engine::ActionInterval::stop();
}
