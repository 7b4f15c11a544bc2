// Easing wrappers: an inner interval driven by a reshaped time curve.
#pragma once
#include "engine/Action.h"

namespace engine {

// Holds one inner interval with the same duration and passes update(t) through easeTime(t).
// The base passes time unchanged. Subclasses override easeTime (or update).
class ActionEase : public ActionInterval {
 public:
  explicit ActionEase(RefPtr<ActionInterval> inner);
  void startWithTarget(Node* target) override;
  void stop() override;
  void update(float t) override;
  virtual float easeTime(float t) const { return t; }
  ActionInterval* getInnerAction() const { return m_inner.get(); }
  RefPtr<FiniteTimeAction> clone() const override;
  RefPtr<FiniteTimeAction> reverse() const override;

 protected:
  RefPtr<ActionInterval> m_inner;
};

// t^(1/rate): a rate above 1 starts fast and slows down towards the end.
class EaseOut : public ActionEase {
 public:
  EaseOut(RefPtr<ActionInterval> inner, float rate);
  static RefPtr<EaseOut> create(RefPtr<ActionInterval> inner, float rate);
  float easeTime(float t) const override;
  RefPtr<FiniteTimeAction> clone() const override;
  float getRate() const { return m_rate; }

 protected:
  float m_rate;
};

// Overshoots the end a little and comes back: with s = 1.70158, u = t - 1,
// u^2 ((s + 1) u + s) + 1.
class EaseBackOut : public ActionEase {
 public:
  explicit EaseBackOut(RefPtr<ActionInterval> inner);
  static RefPtr<EaseBackOut> create(RefPtr<ActionInterval> inner);
  float easeTime(float t) const override;
  RefPtr<FiniteTimeAction> clone() const override;
};

// Base of the elastic eases: holds the period (default 0.3); passes time unchanged.
class EaseElastic : public ActionEase {
 public:
  explicit EaseElastic(RefPtr<ActionInterval> inner, float period = 0.3f);
  float getPeriod() const { return m_period; }
  void setPeriod(float period) { m_period = period; }
  RefPtr<FiniteTimeAction> clone() const override;

 protected:
  float m_period;
};

// A damped spring settling on the end: 2^(-10 t) sin((t - p/4) 2 pi / p) + 1; exact at 0 and 1.
class EaseElasticOut : public EaseElastic {
 public:
  explicit EaseElasticOut(RefPtr<ActionInterval> inner, float period = 0.3f);
  static RefPtr<EaseElasticOut> create(RefPtr<ActionInterval> inner, float period = 0.3f);
  float easeTime(float t) const override;
  RefPtr<FiniteTimeAction> clone() const override;
};

// Base of the bounce eases: passes time unchanged and offers the classic bounce curve.
class EaseBounce : public ActionEase {
 public:
  explicit EaseBounce(RefPtr<ActionInterval> inner);
  static RefPtr<EaseBounce> create(RefPtr<ActionInterval> inner);
  // The four-arc bounce-out curve (7.5625 t^2 in arcs ending at 1/2.75, 2/2.75, 2.5/2.75, 1).
  static float bounceTime(float t);
  RefPtr<FiniteTimeAction> clone() const override;
};

class EaseBounceOut : public EaseBounce {
 public:
  explicit EaseBounceOut(RefPtr<ActionInterval> inner);
  static RefPtr<EaseBounceOut> create(RefPtr<ActionInterval> inner);
  float easeTime(float t) const override;
  RefPtr<FiniteTimeAction> clone() const override;
};

}  // namespace engine
