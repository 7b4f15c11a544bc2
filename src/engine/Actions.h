// The stock actions: move, scale, rotate, fade, delay, sequence, spawn, call-back, repeat forever.
#pragma once
#include <functional>
#include <initializer_list>
#include <vector>

#include "engine/Action.h"
#include "engine/Geometry.h"

namespace engine {

class MoveTo : public ActionInterval {
 public:
  MoveTo(float duration, Vec2 position);
  static RefPtr<MoveTo> create(float duration, Vec2 position);
  void startWithTarget(Node* target) override;
  void update(float t) override;
  RefPtr<FiniteTimeAction> clone() const override;

 protected:
  Vec2 m_startPosition;
  Vec2 m_endPosition;
};

class MoveBy : public ActionInterval {
 public:
  MoveBy(float duration, Vec2 delta);
  static RefPtr<MoveBy> create(float duration, Vec2 delta);
  void startWithTarget(Node* target) override;
  void update(float t) override;
  RefPtr<FiniteTimeAction> clone() const override;
  RefPtr<FiniteTimeAction> reverse() const override;

 protected:
  Vec2 m_delta;
  Vec2 m_startPosition;
};

class ScaleTo : public ActionInterval {
 public:
  ScaleTo(float duration, float scale);
  ScaleTo(float duration, float scaleX, float scaleY);
  static RefPtr<ScaleTo> create(float duration, float scale);
  static RefPtr<ScaleTo> create(float duration, float scaleX, float scaleY);
  void startWithTarget(Node* target) override;
  void update(float t) override;
  RefPtr<FiniteTimeAction> clone() const override;

 protected:
  float m_startX = 1, m_startY = 1;
  float m_endX, m_endY;
};

// Turns to an angle in degrees (clockwise positive) along the shorter way round.
class RotateTo : public ActionInterval {
 public:
  RotateTo(float duration, float degrees);
  static RefPtr<RotateTo> create(float duration, float degrees);
  void startWithTarget(Node* target) override;
  void update(float t) override;
  RefPtr<FiniteTimeAction> clone() const override;

 protected:
  float m_endAngle;
  float m_startAngle = 0;
  float m_diff = 0;
};

// Fades the node's opacity from its current value to a given one (0..255).
class FadeTo : public ActionInterval {
 public:
  FadeTo(float duration, uint8_t opacity);
  static RefPtr<FadeTo> create(float duration, uint8_t opacity);
  void startWithTarget(Node* target) override;
  void update(float t) override;
  RefPtr<FiniteTimeAction> clone() const override;

 protected:
  uint8_t m_endOpacity;
  uint8_t m_startOpacity = 255;
};

// Fades from fully transparent up to 255 (sets opacity 0 when it starts).
class FadeIn : public FadeTo {
 public:
  explicit FadeIn(float duration);
  static RefPtr<FadeIn> create(float duration);
  void startWithTarget(Node* target) override;
  RefPtr<FiniteTimeAction> clone() const override;
  RefPtr<FiniteTimeAction> reverse() const override;
};

// Fades from the current opacity down to 0.
class FadeOut : public FadeTo {
 public:
  explicit FadeOut(float duration);
  static RefPtr<FadeOut> create(float duration);
  RefPtr<FiniteTimeAction> clone() const override;
  RefPtr<FiniteTimeAction> reverse() const override;
};

class DelayTime : public ActionInterval {
 public:
  explicit DelayTime(float duration);
  static RefPtr<DelayTime> create(float duration);
  void update(float) override {}
  RefPtr<FiniteTimeAction> clone() const override;
  RefPtr<FiniteTimeAction> reverse() const override;
};

// Runs its actions one after the other; its duration is their sum. Instants between or after
// intervals run in the step that reaches their moment, so instants at the end all run in the
// step that completes the sequence. Null entries are skipped.
class Sequence : public ActionInterval {
 public:
  explicit Sequence(std::vector<RefPtr<FiniteTimeAction>> actions);
  static RefPtr<Sequence> create(std::initializer_list<RefPtr<FiniteTimeAction>> actions);
  static RefPtr<Sequence> create(std::vector<RefPtr<FiniteTimeAction>> actions);
  void startWithTarget(Node* target) override;
  void stop() override;
  void update(float t) override;
  RefPtr<FiniteTimeAction> clone() const override;
  RefPtr<FiniteTimeAction> reverse() const override;
  const std::vector<RefPtr<FiniteTimeAction>>& getActions() const { return m_actions; }

 private:
  std::vector<RefPtr<FiniteTimeAction>> m_actions;
  std::vector<float> m_starts;  // start time of each action within the sequence
  size_t m_current = 0;         // first action not yet finished
  bool m_currentStarted = false;
};

// Runs its actions together; its duration is the longest of theirs. Null entries are skipped.
class Spawn : public ActionInterval {
 public:
  explicit Spawn(std::vector<RefPtr<FiniteTimeAction>> actions);
  static RefPtr<Spawn> create(std::initializer_list<RefPtr<FiniteTimeAction>> actions);
  static RefPtr<Spawn> create(std::vector<RefPtr<FiniteTimeAction>> actions);
  void startWithTarget(Node* target) override;
  void stop() override;
  void update(float t) override;
  RefPtr<FiniteTimeAction> clone() const override;
  RefPtr<FiniteTimeAction> reverse() const override;

 private:
  std::vector<RefPtr<FiniteTimeAction>> m_actions;
  std::vector<bool> m_finished;
};

// Calls a function once, when it runs.
class CallFunc : public ActionInstant {
 public:
  explicit CallFunc(std::function<void()> func);
  static RefPtr<CallFunc> create(std::function<void()> func);
  void update(float t) override;
  RefPtr<FiniteTimeAction> clone() const override;
  RefPtr<FiniteTimeAction> reverse() const override;

 private:
  std::function<void()> m_func;
};

// Restarts its inner interval whenever it ends, carrying the time left over; never done.
// A zero-duration inner action runs once per step.
class RepeatForever : public Action {
 public:
  explicit RepeatForever(RefPtr<ActionInterval> inner);
  static RefPtr<RepeatForever> create(RefPtr<ActionInterval> inner);
  void startWithTarget(Node* target) override;
  void stop() override;
  void step(float dt) override;
  bool isDone() const override { return false; }
  ActionInterval* getInnerAction() const { return m_inner.get(); }

 private:
  RefPtr<ActionInterval> m_inner;
};

}  // namespace engine
