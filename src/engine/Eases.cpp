// Easing wrappers: out(rate), back-out, elastic-out(period), bounce-out, and their bases.
#include "engine/Eases.h"

#include <cmath>
#include <numbers>

namespace engine {

// The duration is read from inner before the move empties it: the base class is initialised ahead
// of m_inner. A null inner gives a duration of 0.
ActionEase::ActionEase(RefPtr<ActionInterval> inner)
    : ActionInterval(inner ? inner->getDuration() : 0), m_inner(std::move(inner)) {}

void ActionEase::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  if (m_inner) m_inner->startWithTarget(target);
}

void ActionEase::stop() {
  if (m_inner && m_target) m_inner->stop();
  ActionInterval::stop();
}

void ActionEase::update(float t) {
  // The eased value may leave 0..1 (EaseBackOut and EaseElasticOut pass 1 on the way), so the
  // inner action has to cope with that.
  if (m_inner && m_target) m_inner->update(easeTime(t));
}

// Gives nullptr when there is no inner action or it cannot be cloned. The result is a plain
// ActionEase, so a subclass needs its own override to keep its curve and parameters.
RefPtr<FiniteTimeAction> ActionEase::clone() const {
  if (!m_inner) return nullptr;
  auto inner = m_inner->cloneInterval();
  return inner ? make<ActionEase>(std::move(inner)) : nullptr;
}

RefPtr<FiniteTimeAction> ActionEase::reverse() const {
  if (!m_inner) return nullptr;
  auto back = m_inner->reverseInterval();
  return back ? make<ActionEase>(std::move(back)) : nullptr;
}

EaseOut::EaseOut(RefPtr<ActionInterval> inner, float rate) : ActionEase(std::move(inner)), m_rate(rate) {}

RefPtr<EaseOut> EaseOut::create(RefPtr<ActionInterval> inner, float rate) {
  return make<EaseOut>(std::move(inner), rate);
}

float EaseOut::easeTime(float t) const {
  // A rate of 0 would divide by zero below, so time passes unchanged.
  if (m_rate == 0) return t;
  // With rate 2, t = 0.25 gives 0.5: half the way after a quarter of the time.
  return std::pow(t, 1.0f / m_rate);
}

RefPtr<FiniteTimeAction> EaseOut::clone() const {
  auto inner = m_inner ? m_inner->cloneInterval() : nullptr;
  return inner ? create(std::move(inner), m_rate) : nullptr;
}

EaseBackOut::EaseBackOut(RefPtr<ActionInterval> inner) : ActionEase(std::move(inner)) {}

RefPtr<EaseBackOut> EaseBackOut::create(RefPtr<ActionInterval> inner) {
  return make<EaseBackOut>(std::move(inner));
}

float EaseBackOut::easeTime(float t) const {
  constexpr float s = 1.70158f;
  // u runs from -1 to 0, which makes the curve 0 at the start and 1 at the end. At t = 0.5, u =
  // -0.5 and the result is about 1.088, already past the end.
  const float u = t - 1;
  return u * u * ((s + 1) * u + s) + 1;
}

RefPtr<FiniteTimeAction> EaseBackOut::clone() const {
  auto inner = m_inner ? m_inner->cloneInterval() : nullptr;
  return inner ? create(std::move(inner)) : nullptr;
}

EaseElastic::EaseElastic(RefPtr<ActionInterval> inner, float period)
    : ActionEase(std::move(inner)), m_period(period) {}

// Passes on the current period, including one changed through setPeriod.
RefPtr<FiniteTimeAction> EaseElastic::clone() const {
  auto inner = m_inner ? m_inner->cloneInterval() : nullptr;
  return inner ? make<EaseElastic>(std::move(inner), m_period) : nullptr;
}

EaseElasticOut::EaseElasticOut(RefPtr<ActionInterval> inner, float period)
    : EaseElastic(std::move(inner), period) {}

RefPtr<EaseElasticOut> EaseElasticOut::create(RefPtr<ActionInterval> inner, float period) {
  return make<EaseElasticOut>(std::move(inner), period);
}

float EaseElasticOut::easeTime(float t) const {
  // The ends are returned exactly because the formula leaves a residue: with period 0.3 it gives
  // about 1.0005 at t = 1. A period of 0 or less cannot be divided by, so time passes unchanged.
  if (t <= 0 || t >= 1 || m_period <= 0) return t <= 0 ? 0.0f : (t >= 1 ? 1.0f : t);
  // A quarter period of shift puts the sine at -1 when t = 0, so the curve starts at 0.
  const float s = m_period / 4;
  return std::pow(2.0f, -10 * t) * std::sin((t - s) * 2 * std::numbers::pi_v<float> / m_period) + 1;
}

RefPtr<FiniteTimeAction> EaseElasticOut::clone() const {
  auto inner = m_inner ? m_inner->cloneInterval() : nullptr;
  return inner ? create(std::move(inner), m_period) : nullptr;
}

EaseBounce::EaseBounce(RefPtr<ActionInterval> inner) : ActionEase(std::move(inner)) {}

RefPtr<EaseBounce> EaseBounce::create(RefPtr<ActionInterval> inner) {
  return make<EaseBounce>(std::move(inner));
}

// Each later arc moves t to its own centre and adds the height of its lowest point, so
// neighbouring arcs meet at 1. For t = 0.5 the second arc applies: t becomes about -0.045 and the
// result is 0.7656.
float EaseBounce::bounceTime(float t) {
  // This is 2.75 squared, so the first arc reaches exactly 1 at t = 1 / 2.75.
  constexpr float k = 7.5625f;
  if (t < 1 / 2.75f) return k * t * t;
  if (t < 2 / 2.75f) {
    t -= 1.5f / 2.75f;
    return k * t * t + 0.75f;
  }
  if (t < 2.5f / 2.75f) {
    t -= 2.25f / 2.75f;
    return k * t * t + 0.9375f;
  }
  t -= 2.625f / 2.75f;
  return k * t * t + 0.984375f;
}

RefPtr<FiniteTimeAction> EaseBounce::clone() const {
  auto inner = m_inner ? m_inner->cloneInterval() : nullptr;
  return inner ? create(std::move(inner)) : nullptr;
}

EaseBounceOut::EaseBounceOut(RefPtr<ActionInterval> inner) : EaseBounce(std::move(inner)) {}

RefPtr<EaseBounceOut> EaseBounceOut::create(RefPtr<ActionInterval> inner) {
  return make<EaseBounceOut>(std::move(inner));
}

float EaseBounceOut::easeTime(float t) const { return bounceTime(t); }

// Needed because the inherited clone would make an EaseBounce, which passes time unchanged.
RefPtr<FiniteTimeAction> EaseBounceOut::clone() const {
  auto inner = m_inner ? m_inner->cloneInterval() : nullptr;
  return inner ? create(std::move(inner)) : nullptr;
}

}  // namespace engine
