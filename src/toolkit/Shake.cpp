// Shake action: jitters a node with draws of the visual random source.
#include "toolkit/Shake.h"

#include "base/Random48.h"
#include "engine/Node.h"

// Jitters a node by placing it at a new random offset from the position saved when the action
// started. Offsets therefore never add up, and other position changes made during the shake are
// overwritten. Stopping restores the saved position.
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
  // Done before the base class stop, while m_target is still at hand.
  if (m_target) m_target->setPosition(m_initialX, m_initialY);
  engine::ActionInterval::stop();
}
