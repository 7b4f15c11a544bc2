// Base classes of timed actions: Action (tag, target), FiniteTimeAction, ActionInterval, ActionInstant.
#pragma once
#include "engine/Ref.h"
#include "engine/TimeTolerance.h"

namespace engine {

class Node;

// Something that changes a node over time. The ActionManager drives it:
// startWithTarget(node) once, then step(dt) every frame until isDone(), then stop().
// The target is a raw pointer: the manager drops an action before its node goes away.
class Action : public Ref {
 public:
  static constexpr int kInvalidTag = -1;

  virtual void startWithTarget(Node* target);
  // Detaches the action from its target; a stopped action no longer touches the node.
  virtual void stop();
  // Advances by dt seconds of (already scaled) frame time.
  virtual void step(float dt) = 0;
  // Applies progress t: 0 at the start, 1 at the end (eases may pass values outside 0..1).
  virtual void update(float t);
  virtual bool isDone() const;

  Node* getTarget() const { return m_target; }
  // The node the action was started on, kept after stop() (for bookkeeping only).
  Node* getOriginalTarget() const { return m_originalTarget; }
  int getTag() const { return m_tag; }
  void setTag(int tag) { m_tag = tag; }

 protected:
  Node* m_target = nullptr;
  Node* m_originalTarget = nullptr;
  int m_tag = kInvalidTag;
};

// An action with a known duration in seconds (0 for instants).
class FiniteTimeAction : public Action {
 public:
  float getDuration() const { return m_duration; }
  void setDuration(float duration) { m_duration = duration < 0 ? 0 : duration; }
  // A fresh, unstarted copy; null when the action cannot be copied.
  virtual RefPtr<FiniteTimeAction> clone() const { return nullptr; }
  // The action that undoes this one; null when there is none.
  virtual RefPtr<FiniteTimeAction> reverse() const { return nullptr; }

 protected:
  float m_duration = 0;
};

// An action spread over its duration. step() adds dt to the elapsed time (the first step after
// the action was started already counts its dt) and calls update(elapsed / duration), clamped to
// 0..1; a zero-duration interval completes on its first step with update(1).
class ActionInterval : public FiniteTimeAction {
 public:
  // Durations and elapsed times closer than kTimeEpsilon count as equal, so that sums of frame
  // steps such as 3 x 0.1 finish an action of 0.3 s on the third step despite float rounding.

  explicit ActionInterval(float duration = 0) { setDuration(duration); }

  void startWithTarget(Node* target) override;
  void step(float dt) override;
  bool isDone() const override;

  float getElapsed() const { return m_elapsed; }
  // elapsed / duration clamped to 0..1 (1 for a zero duration).
  float getProgress() const;

  // clone()/reverse() narrowed to intervals (null when the copy is not an interval).
  RefPtr<ActionInterval> cloneInterval() const;
  RefPtr<ActionInterval> reverseInterval() const;

 protected:
  float m_elapsed = 0;
};

// An action that happens at once: its first step calls update(1) and it is done.
class ActionInstant : public FiniteTimeAction {
 public:
  void startWithTarget(Node* target) override;
  void step(float dt) override;
  bool isDone() const override { return m_done; }

 protected:
  bool m_done = false;
};

}  // namespace engine
