// Base action timing: targets, elapsed time and progress of intervals, instants.
#include "engine/Action.h"

#include <algorithm>

namespace engine {

// Keeps the timing state that concrete actions build on: target, elapsed time and the done flag.
// An interval's step turns elapsed time into progress for the virtual update, while an instant
// goes straight to progress 1. Starting resets this state, so one action object can run again.
void Action::startWithTarget(Node* target) {
  m_target = target;
  m_originalTarget = target;
}

void Action::stop() { m_target = nullptr; }

void Action::update(float) {}

bool Action::isDone() const { return true; }

void ActionInterval::startWithTarget(Node* target) {
  FiniteTimeAction::startWithTarget(target);
  m_elapsed = 0;
}

void ActionInterval::step(float dt) {
  m_elapsed += dt;
  update(getProgress());
}

bool ActionInterval::isDone() const { return m_elapsed + kTimeEpsilon >= m_duration; }

float ActionInterval::getProgress() const {
  // The end test is the same as in isDone, so the step that finishes an interval delivers exactly
  // 1. The zero check also guards the division below.
  if (m_duration <= 0 || m_elapsed + kTimeEpsilon >= m_duration) return 1.0f;
  return std::clamp(m_elapsed / m_duration, 0.0f, 1.0f);
}

RefPtr<ActionInterval> ActionInterval::cloneInterval() const {
  RefPtr<FiniteTimeAction> copy = clone();
  return RefPtr<ActionInterval>(dynamic_cast<ActionInterval*>(copy.get()));
}

RefPtr<ActionInterval> ActionInterval::reverseInterval() const {
  RefPtr<FiniteTimeAction> back = reverse();
  return RefPtr<ActionInterval>(dynamic_cast<ActionInterval*>(back.get()));
}

void ActionInstant::startWithTarget(Node* target) {
  FiniteTimeAction::startWithTarget(target);
  m_done = false;
}

void ActionInstant::step(float) {
  m_done = true;
  update(1.0f);
}

}  // namespace engine
