// Single-touch dispatch: handlers sorted by priority, claims, swallowing, safe changes during dispatch.
#include "engine/TouchDispatcher.h"

#include <algorithm>

#include "engine/Director.h"

namespace engine {

namespace {
// Every live dispatcher, so a dying handler can leave all of them.
std::vector<TouchDispatcher*>& liveDispatchers() {
  // Being local to the function, the list is built on first use, so a dispatcher constructed
  // during static initialisation already finds it.
  static std::vector<TouchDispatcher*> list;
  return list;
}
enum Phase { kMoved, kEnded, kCancelled };
}  // namespace

TouchDelegate::~TouchDelegate() {
  // Goes through the whole list because a handler keeps no record of where it registered;
  // removeDelegate changes nothing in a dispatcher that doesn't know it.
  for (TouchDispatcher* d : liveDispatchers()) d->removeDelegate(this);
}

BackKeyDelegate::~BackKeyDelegate() {
  for (TouchDispatcher* d : liveDispatchers()) d->removeBackKeyDelegate(this);
}

TouchDispatcher::TouchDispatcher() { liveDispatchers().push_back(this); }

TouchDispatcher::~TouchDispatcher() {
  auto& list = liveDispatchers();
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

TouchDispatcher* TouchDispatcher::current() {
  return Director::exists() ? &Director::instance().getTouchDispatcher() : nullptr;
}

// Updating an entry keeps its order, so a handler added again does not fall behind others of equal
// priority. An entry marked removed does not count as registered: a handler removed and added
// again during a dispatch gets a new entry with a new order.
void TouchDispatcher::addTargetedDelegate(TouchDelegate* delegate, int priority, bool swallowsTouches) {
  if (!delegate) return;
  for (Entry& e : m_entries) {
    if (e.delegate == delegate && !e.removed) {
      if (e.priority != priority) m_unsorted = true;
      e.priority = priority;
      e.swallows = swallowsTouches;
      return;
    }
  }
  m_entries.push_back({delegate, priority, swallowsTouches, m_nextOrder++, false});
  m_unsorted = true;
}

void TouchDispatcher::removeDelegate(TouchDelegate* delegate) {
  // Entries are only marked here, because touchBegan may be in the middle of a handler call;
  // purgeRemoved erases them once no dispatch is running.
  for (Entry& e : m_entries)
    if (e.delegate == delegate) e.removed = true;
  // With its claim set to null, the handler fails the lookup in dispatchFollowUp and gets no more
  // events of the current touch.
  std::replace(m_claimed.begin(), m_claimed.end(), delegate, static_cast<TouchDelegate*>(nullptr));
  purgeRemoved();
}

void TouchDispatcher::removeAllDelegates() {
  for (Entry& e : m_entries) e.removed = true;
  std::fill(m_claimed.begin(), m_claimed.end(), nullptr);
  purgeRemoved();
}

bool TouchDispatcher::hasDelegate(const TouchDelegate* delegate) const {
  return std::any_of(m_entries.begin(), m_entries.end(),
                     [&](const Entry& e) { return e.delegate == delegate && !e.removed; });
}

void TouchDispatcher::setPriority(int priority, TouchDelegate* delegate) {
  for (Entry& e : m_entries) {
    if (e.delegate == delegate && !e.removed && e.priority != priority) {
      e.priority = priority;
      m_unsorted = true;
    }
  }
}

void TouchDispatcher::purgeRemoved() {
  // Dispatches can nest, for instance when a handler switches dispatching off and so cancels the
  // touch. Only the outermost one, having brought the count back to 0, erases.
  if (m_dispatching > 0) return;
  m_entries.erase(
      std::remove_if(m_entries.begin(), m_entries.end(), [](const Entry& e) { return e.removed; }),
      m_entries.end());
}

void TouchDispatcher::sortIfNeeded() {
  if (!m_unsorted) return;
  // Priorities 5, 0, 5 with orders 0, 1, 2 are asked in the order 1, 0, 2. Sorting happens only
  // when a touch begins, so a priority changed during a touch counts from the next one.
  std::stable_sort(m_entries.begin(), m_entries.end(), [](const Entry& a, const Entry& b) {
    if (a.priority != b.priority) return a.priority < b.priority;
    return a.order < b.order;
  });
  m_unsorted = false;
}

void TouchDispatcher::touch(TouchPhase phase, Vec2 location) {
  switch (phase) {
    case TouchPhase::Began:
      touchBegan(location);
      break;
    case TouchPhase::Moved:
      touchMoved(location);
      break;
    case TouchPhase::Ended:
      touchEnded(location);
      break;
    case TouchPhase::Cancelled:
      touchCancelled(location);
      break;
  }
}

void TouchDispatcher::touchBegan(Vec2 location) {
  if (!m_dispatch) return;
  // Cancels at the last known location, so the old touch's handlers see a delta of zero. This must
  // come before m_touch is overwritten, as they are passed that object.
  if (m_active) touchCancelled(m_touch.location);
  m_touch = Touch{};
  m_touch.id = m_nextTouchId++;
  m_touch.location = m_touch.previousLocation = m_touch.startLocation = location;
  m_active = true;
  m_claimed.clear();

  sortIfNeeded();
  // Handlers registered during this dispatch have a later order and are not asked.
  struct Ask {
    TouchDelegate* delegate;
    uint64_t order;
    bool swallows;
  };
  std::vector<Ask> asks;
  asks.reserve(m_entries.size());
  for (const Entry& e : m_entries)
    if (!e.removed) asks.push_back({e.delegate, e.order, e.swallows});

  ++m_dispatching;
  for (const Ask& a : asks) {
    // The snapshot may hold handlers that have since been removed or destroyed, so each is looked
    // up again before it is called. Matching the order as well rejects a handler added again
    // meanwhile, or a new one at the same address.
    auto it = std::find_if(m_entries.begin(), m_entries.end(), [&](const Entry& e) {
      return e.delegate == a.delegate && e.order == a.order && !e.removed;
    });
    if (it == m_entries.end()) continue;
    // Copied before the call, since a handler that registers another can make m_entries reallocate
    // and leave `it` dangling.
    bool swallows = it->swallows;
    if (a.delegate->onTouchBegan(m_touch)) {
      // The handler may have removed itself while claiming.
      if (hasDelegate(a.delegate)) m_claimed.push_back(a.delegate);
      if (swallows) break;
    }
    if (!m_active) break;  // the touch was cancelled from inside a handler
  }
  --m_dispatching;
  purgeRemoved();
}

void TouchDispatcher::dispatchFollowUp(int phase, Vec2 location) {
  // Shifted once, before any handler runs, so all of them see the same delta: from (10, 20) to
  // (13, 18) it is (3, -2).
  m_touch.previousLocation = m_touch.location;
  m_touch.location = location;
  std::vector<TouchDelegate*> targets = m_claimed;
  ++m_dispatching;
  for (TouchDelegate* d : targets) {
    // Checked against the live claims, not the copy: if a handler cancels the touch while a move
    // is going out, m_claimed is emptied and the remaining targets are skipped.
    if (!d || std::find(m_claimed.begin(), m_claimed.end(), d) == m_claimed.end()) continue;
    switch (phase) {
      case kMoved:
        d->onTouchMoved(m_touch);
        break;
      case kEnded:
        d->onTouchEnded(m_touch);
        break;
      default:
        d->onTouchCancelled(m_touch);
        break;
    }
  }
  --m_dispatching;
  purgeRemoved();
}

void TouchDispatcher::touchMoved(Vec2 location) {
  if (!m_active || !m_dispatch) return;
  dispatchFollowUp(kMoved, location);
}

void TouchDispatcher::touchEnded(Vec2 location) {
  if (!m_active || !m_dispatch) return;
  // Cleared before the handlers run, so one that switches dispatching off from onTouchEnded does
  // not also cause a cancel for the touch that is ending.
  m_active = false;
  dispatchFollowUp(kEnded, location);
  m_claimed.clear();
}

void TouchDispatcher::touchCancelled(Vec2 location) {
  // Unlike moves and ends, a cancel does not depend on m_dispatch.
  if (!m_active) return;
  m_active = false;
  dispatchFollowUp(kCancelled, location);
  m_claimed.clear();
}

void TouchDispatcher::setDispatchEvents(bool on) {
  if (!on && m_active) touchCancelled(m_touch.location);
  m_dispatch = on;
}

void TouchDispatcher::addBackKeyDelegate(BackKeyDelegate* delegate) {
  if (!delegate) return;
  // Registering again moves the handler to the top: with A, B registered, adding A gives B, A, and
  // A gets the key.
  removeBackKeyDelegate(delegate);
  m_backKey.push_back(delegate);
}

void TouchDispatcher::removeBackKeyDelegate(BackKeyDelegate* delegate) {
  m_backKey.erase(std::remove(m_backKey.begin(), m_backKey.end(), delegate), m_backKey.end());
}

bool TouchDispatcher::dispatchBackKey() {
  if (!m_dispatch || m_backKey.empty()) return false;
  // The handler may replace the scene (and so unregister itself) while it runs.
  BackKeyDelegate* top = m_backKey.back();
  top->onBackKey();
  return true;
}

}  // namespace engine
