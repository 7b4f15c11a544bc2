// Single-touch dispatch to targeted handlers with priority and swallowing, and back-key dispatch.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/Geometry.h"

namespace engine {

// One finger (or the mouse on the desktop). Locations in window points, origin bottom-left.
struct Touch {
  int id = 0;
  Vec2 location;
  Vec2 previousLocation;
  Vec2 startLocation;
  Vec2 getLocation() const { return location; }
  Vec2 getPreviousLocation() const { return previousLocation; }
  Vec2 getStartLocation() const { return startLocation; }
  Vec2 getDelta() const { return location - previousLocation; }
};

// A targeted touch handler. Only a handler that returned true from onTouchBegan receives
// the moved / ended / cancelled events of that touch.
class TouchDelegate {
 public:
  virtual ~TouchDelegate();
  virtual bool onTouchBegan(Touch& touch) {
    (void)touch;
    return false;
  }
  virtual void onTouchMoved(Touch& touch) { (void)touch; }
  virtual void onTouchEnded(Touch& touch) { (void)touch; }
  virtual void onTouchCancelled(Touch& touch) { (void)touch; }
};

class BackKeyDelegate {
 public:
  virtual ~BackKeyDelegate();
  virtual void onBackKey() = 0;
};

// Handlers are held by raw pointer: a handler removes itself before it dies (TouchDelegate's and
// BackKeyDelegate's destructors do so). Adding or removing handlers while a touch is being dispatched
// is safe: additions take part from the next touch, removed handlers get no further events.
// The phase of one touch event, as every host reports it (window, canvas, JNI, automation).
enum class TouchPhase { Began, Moved, Ended, Cancelled };

class TouchDispatcher {
 public:
  TouchDispatcher();
  ~TouchDispatcher();
  TouchDispatcher(const TouchDispatcher&) = delete;
  TouchDispatcher& operator=(const TouchDispatcher&) = delete;

  // Lower priority numbers are asked first; equal priorities in order of registration.
  // A swallowing handler that claims a touch hides it from every later handler.
  // Adding a handler that is already registered updates its priority and swallowing.
  void addTargetedDelegate(TouchDelegate* delegate, int priority, bool swallowsTouches);
  void removeDelegate(TouchDelegate* delegate);
  void removeAllDelegates();
  bool hasDelegate(const TouchDelegate* delegate) const;
  void setPriority(int priority, TouchDelegate* delegate);

  // One touch at a time: a began while a touch is active cancels the old one first.
  void touch(TouchPhase phase, Vec2 location);
  void touchBegan(Vec2 location);
  void touchMoved(Vec2 location);
  void touchEnded(Vec2 location);
  void touchCancelled(Vec2 location);
  bool isTouchActive() const { return m_active; }
  // While off (e.g. during a scene transition) touches are dropped; an active touch is cancelled.
  void setDispatchEvents(bool on);
  bool isDispatchEvents() const { return m_dispatch; }

  // The most recently registered back-key handler gets the key.
  void addBackKeyDelegate(BackKeyDelegate* delegate);
  void removeBackKeyDelegate(BackKeyDelegate* delegate);
  // Returns true when a handler received the key.
  bool dispatchBackKey();

  // The dispatcher of the director (nullptr when no director exists); used by the delegates' destructors.
  static TouchDispatcher* current();

 private:
  struct Entry {
    TouchDelegate* delegate;
    int priority;
    bool swallows;
    uint64_t order;
    bool removed;
  };
  void sortIfNeeded();
  void purgeRemoved();
  void dispatchFollowUp(int phase, Vec2 location);

  std::vector<Entry> m_entries;
  std::vector<TouchDelegate*> m_claimed;
  std::vector<BackKeyDelegate*> m_backKey;
  Touch m_touch;
  bool m_active = false;
  bool m_dispatch = true;
  bool m_unsorted = false;
  int m_dispatching = 0;
  uint64_t m_nextOrder = 0;
  int m_nextTouchId = 0;
};

}  // namespace engine
