// The stock actions: move, scale, rotate, fade, delay, sequence, spawn, call-back, repeat forever.
#include "engine/Actions.h"

#include <algorithm>
#include <cmath>

#include "engine/Node.h"

namespace engine {

namespace {

// Supplies the actions that move, scale, rotate and fade a node, and those that combine, delay or
// repeat others. The property actions record the node's state when started and then set a value
// computed from that start and the progress, so uneven frames add no drift. Sequence and Spawn
// turn their progress back into seconds and start, update and stop their children themselves.
// After a child's update they look at m_target again, because a callback may have stopped the
// parent. Null children are dropped at construction, so these loops need no null checks.
std::vector<RefPtr<FiniteTimeAction>> withoutNulls(std::vector<RefPtr<FiniteTimeAction>> actions) {
  std::erase_if(actions, [](const RefPtr<FiniteTimeAction>& a) { return !a; });
  return actions;
}

}  // namespace

// --- MoveTo / MoveBy ---

MoveTo::MoveTo(float duration, Vec2 position) : ActionInterval(duration), m_endPosition(position) {}

RefPtr<MoveTo> MoveTo::create(float duration, Vec2 position) { return make<MoveTo>(duration, position); }

// The start is read here and not at creation, so a move inside a sequence sets out from where the
// previous child left the node.
void MoveTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  if (target) m_startPosition = target->getPosition();
}

void MoveTo::update(float t) {
  // Progress beyond 1 overshoots: from x 10 to x 30, progress 1.1 gives 32.
  if (m_target) m_target->setPosition(m_startPosition + (m_endPosition - m_startPosition) * t);
}

RefPtr<FiniteTimeAction> MoveTo::clone() const { return create(m_duration, m_endPosition); }

MoveBy::MoveBy(float duration, Vec2 delta) : ActionInterval(duration), m_delta(delta) {}

RefPtr<MoveBy> MoveBy::create(float duration, Vec2 delta) { return make<MoveBy>(duration, delta); }

void MoveBy::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  if (target) m_startPosition = target->getPosition();
}

void MoveBy::update(float t) {
  // The position is set from the recorded start, so a change made by other code during the move is
  // overwritten by the next update.
  if (m_target) m_target->setPosition(m_startPosition + m_delta * t);
}

RefPtr<FiniteTimeAction> MoveBy::clone() const { return create(m_duration, m_delta); }

RefPtr<FiniteTimeAction> MoveBy::reverse() const { return create(m_duration, m_delta * -1.0f); }

// --- ScaleTo ---

ScaleTo::ScaleTo(float duration, float scale) : ScaleTo(duration, scale, scale) {}

ScaleTo::ScaleTo(float duration, float scaleX, float scaleY)
    : ActionInterval(duration), m_endX(scaleX), m_endY(scaleY) {}

RefPtr<ScaleTo> ScaleTo::create(float duration, float scale) { return make<ScaleTo>(duration, scale); }

RefPtr<ScaleTo> ScaleTo::create(float duration, float scaleX, float scaleY) {
  return make<ScaleTo>(duration, scaleX, scaleY);
}

void ScaleTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  if (target) {
    m_startX = target->getScaleX();
    m_startY = target->getScaleY();
  }
}

void ScaleTo::update(float t) {
  if (m_target) m_target->setScale(m_startX + (m_endX - m_startX) * t, m_startY + (m_endY - m_startY) * t);
}

RefPtr<FiniteTimeAction> ScaleTo::clone() const { return create(m_duration, m_endX, m_endY); }

// --- RotateTo ---

RotateTo::RotateTo(float duration, float degrees) : ActionInterval(duration), m_endAngle(degrees) {}

RefPtr<RotateTo> RotateTo::create(float duration, float degrees) { return make<RotateTo>(duration, degrees); }

void RotateTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  // Picks the shorter way round. From 350 to 10 the difference is -340, which becomes 20, so the
  // node ends at 370, the same direction as 10. A difference of exactly 180 or -180 keeps its
  // sign.
  m_startAngle = target ? std::fmod(target->getRotation(), 360.0f) : 0.0f;
  m_diff = m_endAngle - m_startAngle;
  m_diff = std::fmod(m_diff, 360.0f);
  if (m_diff > 180) m_diff -= 360;
  if (m_diff < -180) m_diff += 360;
}

void RotateTo::update(float t) {
  if (m_target) m_target->setRotation(m_startAngle + m_diff * t);
}

RefPtr<FiniteTimeAction> RotateTo::clone() const { return create(m_duration, m_endAngle); }

// --- FadeTo / FadeIn / FadeOut ---

FadeTo::FadeTo(float duration, uint8_t opacity) : ActionInterval(duration), m_endOpacity(opacity) {}

RefPtr<FadeTo> FadeTo::create(float duration, uint8_t opacity) { return make<FadeTo>(duration, opacity); }

void FadeTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  if (target) m_startOpacity = target->getOpacity();
}

void FadeTo::update(float t) {
  if (!m_target) return;
  float value = m_startOpacity + (float(m_endOpacity) - float(m_startOpacity)) * t;
  // Clamped before narrowing, since an eased progress outside 0..1 can give a value such as 280
  // that does not fit a byte. Rounding turns 127.5 into 128.
  m_target->setOpacity(uint8_t(std::lround(std::clamp(value, 0.0f, 255.0f))));
}

RefPtr<FiniteTimeAction> FadeTo::clone() const { return create(m_duration, m_endOpacity); }

FadeIn::FadeIn(float duration) : FadeTo(duration, 255) {}

RefPtr<FadeIn> FadeIn::create(float duration) { return make<FadeIn>(duration); }

void FadeIn::startWithTarget(Node* target) {
  // Must come before the base start, which records the current opacity as the starting value. A
  // fade-out has no such step and begins at the opacity the node has.
  if (target) target->setOpacity(0);
  FadeTo::startWithTarget(target);
}

// Overridden so that the copy also begins from opacity 0; the inherited clone would make a plain
// FadeTo.
RefPtr<FiniteTimeAction> FadeIn::clone() const { return create(m_duration); }

RefPtr<FiniteTimeAction> FadeIn::reverse() const { return FadeOut::create(m_duration); }

FadeOut::FadeOut(float duration) : FadeTo(duration, 0) {}

RefPtr<FadeOut> FadeOut::create(float duration) { return make<FadeOut>(duration); }

RefPtr<FiniteTimeAction> FadeOut::clone() const { return create(m_duration); }

RefPtr<FiniteTimeAction> FadeOut::reverse() const { return FadeIn::create(m_duration); }

// --- DelayTime ---

DelayTime::DelayTime(float duration) : ActionInterval(duration) {}

RefPtr<DelayTime> DelayTime::create(float duration) { return make<DelayTime>(duration); }

RefPtr<FiniteTimeAction> DelayTime::clone() const { return create(m_duration); }

// A wait reversed is the same wait, so a reversed sequence keeps its pauses.
RefPtr<FiniteTimeAction> DelayTime::reverse() const { return create(m_duration); }

// --- Sequence ---

Sequence::Sequence(std::vector<RefPtr<FiniteTimeAction>> actions)
    : m_actions(withoutNulls(std::move(actions))) {
  // Start times are running sums: durations 0.5, 0 and 1 give starts 0, 0.5 and 0.5 and a total of
  // 1.5. They are computed once, so a child's duration must not change afterwards.
  float total = 0;
  for (const auto& a : m_actions) {
    m_starts.push_back(total);
    total += a->getDuration();
  }
  setDuration(total);
}

RefPtr<Sequence> Sequence::create(std::initializer_list<RefPtr<FiniteTimeAction>> actions) {
  return make<Sequence>(std::vector<RefPtr<FiniteTimeAction>>(actions));
}

RefPtr<Sequence> Sequence::create(std::vector<RefPtr<FiniteTimeAction>> actions) {
  return make<Sequence>(std::move(actions));
}

void Sequence::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  // No child is started here; update starts each one when its time comes, so that it reads the
  // state its predecessor left.
  m_current = 0;
  m_currentStarted = false;
}

void Sequence::stop() {
  // Only the child in progress needs stopping: earlier ones were stopped as they finished, later
  // ones have not started.
  if (m_current < m_actions.size() && m_currentStarted) m_actions[m_current]->stop();
  m_currentStarted = false;
  ActionInterval::stop();
}

// Finishes every action whose end the sequence time has reached (instants at that moment
// included), then moves the one in progress. Time never runs backwards across actions.
void Sequence::update(float t) {
  // At the end the time comparisons are bypassed, so rounding in the sums cannot leave a child
  // unfinished.
  const bool toEnd = t >= 1.0f;
  const float now = t * m_duration;
  // One update can pass several children. With two of 0.1 s and progress 0.75, the time is 0.15:
  // the first is finished and the second gets progress 0.5.
  while (m_target && m_current < m_actions.size()) {
    FiniteTimeAction* action = m_actions[m_current].get();
    const float start = m_starts[m_current];
    const float duration = action->getDuration();
    // An ease can move the time back before this child's start; it then waits, and finished
    // children are not reopened.
    if (!toEnd && now + kTimeEpsilon < start) break;
    if (!m_currentStarted) {
      action->startWithTarget(m_target);
      m_currentStarted = true;
    }
    // A child of zero duration that has reached its start always takes this branch, so the
    // division below never has a zero divisor.
    if (toEnd || now + kTimeEpsilon >= start + duration) {
      action->update(1.0f);
      // A call-back may have stopped this sequence (which stopped the action already).
      if (!m_target) return;
      action->stop();
      ++m_current;
      m_currentStarted = false;
      continue;
    }
    // The tolerance lets a child begin slightly before its start, where the quotient would be
    // negative.
    action->update(std::max(0.0f, (now - start) / duration));
    break;
  }
}

RefPtr<FiniteTimeAction> Sequence::clone() const {
  std::vector<RefPtr<FiniteTimeAction>> copies;
  for (const auto& a : m_actions) {
    copies.push_back(a->clone());
    // One child that cannot be copied makes the whole clone null, instead of a sequence that
    // silently lacks a step.
    if (!copies.back()) return nullptr;
  }
  return create(std::move(copies));
}

RefPtr<FiniteTimeAction> Sequence::reverse() const {
  std::vector<RefPtr<FiniteTimeAction>> backs;
  // Undoing runs backwards: A then B becomes the reverse of B, then the reverse of A.
  for (auto it = m_actions.rbegin(); it != m_actions.rend(); ++it) {
    backs.push_back((*it)->reverse());
    if (!backs.back()) return nullptr;
  }
  return create(std::move(backs));
}

// --- Spawn ---

Spawn::Spawn(std::vector<RefPtr<FiniteTimeAction>> actions) : m_actions(withoutNulls(std::move(actions))) {
  float longest = 0;
  // The group lasts as long as its longest child: with 0.5 s and 2 s, the shorter one finishes at
  // group progress 0.25.
  for (const auto& a : m_actions) longest = std::max(longest, a->getDuration());
  setDuration(longest);
  m_finished.assign(m_actions.size(), false);
}

RefPtr<Spawn> Spawn::create(std::initializer_list<RefPtr<FiniteTimeAction>> actions) {
  return make<Spawn>(std::vector<RefPtr<FiniteTimeAction>>(actions));
}

RefPtr<Spawn> Spawn::create(std::vector<RefPtr<FiniteTimeAction>> actions) {
  return make<Spawn>(std::move(actions));
}

void Spawn::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  m_finished.assign(m_actions.size(), false);
  for (auto& a : m_actions) a->startWithTarget(target);
}

void Spawn::stop() {
  for (size_t i = 0; i < m_actions.size(); ++i)
    if (!m_finished[i]) m_actions[i]->stop();
  // Marking all children finished keeps a second stop() from stopping them again.
  m_finished.assign(m_actions.size(), true);
  ActionInterval::stop();
}

void Spawn::update(float t) {
  const bool toEnd = t >= 1.0f;
  const float now = t * m_duration;
  for (size_t i = 0; i < m_actions.size() && m_target; ++i) {
    if (m_finished[i]) continue;
    FiniteTimeAction* action = m_actions[i].get();
    const float duration = action->getDuration();
    if (toEnd || now + kTimeEpsilon >= duration) {
      action->update(1.0f);
      // If the callback stopped this group, stop() has already stopped this child too, as it was
      // not yet marked finished.
      if (!m_target) return;
      action->stop();
      m_finished[i] = true;
    } else {
      action->update(now / duration);
    }
  }
}

RefPtr<FiniteTimeAction> Spawn::clone() const {
  std::vector<RefPtr<FiniteTimeAction>> copies;
  for (const auto& a : m_actions) {
    copies.push_back(a->clone());
    if (!copies.back()) return nullptr;
  }
  return create(std::move(copies));
}

RefPtr<FiniteTimeAction> Spawn::reverse() const {
  std::vector<RefPtr<FiniteTimeAction>> backs;
  for (const auto& a : m_actions) {
    backs.push_back(a->reverse());
    if (!backs.back()) return nullptr;
  }
  return create(std::move(backs));
}

// --- CallFunc ---

CallFunc::CallFunc(std::function<void()> func) : m_func(std::move(func)) {}

RefPtr<CallFunc> CallFunc::create(std::function<void()> func) { return make<CallFunc>(std::move(func)); }

void CallFunc::update(float) {
  // Calling an empty std::function throws, so an empty one is skipped.
  if (m_func) m_func();
}

RefPtr<FiniteTimeAction> CallFunc::clone() const { return create(m_func); }

// A call has no inverse, so the same function runs again, which lets a sequence containing it be
// reversed.
RefPtr<FiniteTimeAction> CallFunc::reverse() const { return create(m_func); }

// --- RepeatForever ---

RepeatForever::RepeatForever(RefPtr<ActionInterval> inner) : m_inner(std::move(inner)) {}

RefPtr<RepeatForever> RepeatForever::create(RefPtr<ActionInterval> inner) {
  return make<RepeatForever>(std::move(inner));
}

void RepeatForever::startWithTarget(Node* target) {
  Action::startWithTarget(target);
  if (m_inner) m_inner->startWithTarget(target);
}

void RepeatForever::stop() {
  // The target check keeps a repeated stop() from reaching the inner action twice.
  if (m_inner && m_target) m_inner->stop();
  Action::stop();
}

void RepeatForever::step(float dt) {
  if (!m_inner || !m_target) return;
  m_inner->step(dt);
  // A callback in the inner step may have stopped this action, which clears the target; restarting
  // would then hand the inner action a null node.
  if (!m_target || !m_inner->isDone()) return;
  // Read before the restart, which sets the elapsed time to 0. A 1 s round at 1.1 s carries 0.1 s
  // into the next.
  const float over = m_inner->getElapsed() - m_inner->getDuration();
  m_inner->stop();
  // The restart records the node's state afresh, so a repeated MoveBy continues from where the
  // last round ended.
  m_inner->startWithTarget(m_target);
  // The time past the end starts the next round (one round at most per step).
  if (over > kTimeEpsilon && m_inner->getDuration() > 0)
    m_inner->step(std::min(over, m_inner->getDuration()));
}

}  // namespace engine
