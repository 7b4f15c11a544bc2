// Named notifications with an optional object; observers are snapshotted per post.
#include "engine/NotificationCenter.h"

#include <algorithm>
#include <atomic>

#include "engine/MainThreadQueue.h"

namespace engine {

// Keeps every registration in one mutex-guarded list, in order of arrival. A post copies the
// matching entries under the lock and calls them after releasing it. Removal clears an entry's
// flag as well as erasing it, so a post already holding a copy skips that entry. The main-thread
// variants only queue a closure that later makes an ordinary post.
struct NotificationCenter::Observer {
  void* target;
  std::string name;
  NotificationFunc callback;
  Ref* filter;
  // Atomic because a running post reads it without the mutex.
  std::atomic<bool> alive{true};
};

NotificationCenter& NotificationCenter::instance() {
  static NotificationCenter center;
  return center;
}

void NotificationCenter::addObserver(void* target, const std::string& name, NotificationFunc callback,
                                     Ref* filterObject) {
  // Calling an empty std::function throws, so one is never stored.
  if (!callback) return;
  std::lock_guard lock(m_mutex);
  // The first call-back stays when a duplicate brings a different one. The filter is part of the
  // key: a target registered with no filter and again with object A is called twice by a post
  // carrying A.
  for (const auto& o : m_observers)
    if (o->target == target && o->name == name && o->filter == filterObject) return;
  auto observer = std::make_shared<Observer>();
  observer->target = target;
  observer->name = name;
  observer->callback = std::move(callback);
  observer->filter = filterObject;
  m_observers.push_back(std::move(observer));
}

void NotificationCenter::removeObserver(void* target, const std::string& name) {
  std::lock_guard lock(m_mutex);
  // The filter is not compared, so every registration of this target under this name goes.
  std::erase_if(m_observers, [&](const std::shared_ptr<Observer>& o) {
    if (o->target != target || o->name != name) return false;
    o->alive = false;
    return true;
  });
}

void NotificationCenter::removeAllObservers(void* target) {
  std::lock_guard lock(m_mutex);
  std::erase_if(m_observers, [&](const std::shared_ptr<Observer>& o) {
    if (o->target != target) return false;
    o->alive = false;
    return true;
  });
}

void NotificationCenter::removeAll() {
  std::lock_guard lock(m_mutex);
  for (auto& o : m_observers) o->alive = false;
  m_observers.clear();
}

bool NotificationCenter::hasObserver(void* target, const std::string& name) const {
  std::lock_guard lock(m_mutex);
  return std::any_of(m_observers.begin(), m_observers.end(),
                     [&](const auto& o) { return o->target == target && o->name == name; });
}

void NotificationCenter::postNotification(const std::string& name, Ref* object) {
  // Observers added by a call-back are not in this copy and first hear the next post.
  std::vector<std::shared_ptr<Observer>> matching;
  {
    std::lock_guard lock(m_mutex);
    // A null filter accepts any object, even null; a filtered observer is skipped when the post
    // carries null.
    for (const auto& o : m_observers)
      if (o->name == name && (!o->filter || o->filter == object)) matching.push_back(o);
  }
  // Called without the lock, so observers may add and remove observers and post again; the
  // snapshot keeps each call-back alive while it runs.
  for (const auto& o : matching)
    if (o->alive) o->callback(object);
}

void NotificationCenter::postNotificationOnMainThread(const std::string& name, RefPtr<Ref> object) {
  // The closure holds a raw this, so the center must outlive the queued work.
  MainThreadQueue::instance().post(
      [this, name, object = std::move(object)]() { postNotification(name, object.get()); });
}

void NotificationCenter::postTextNotificationOnMainThread(const std::string& name, std::string text) {
  MainThreadQueue::instance().post([this, name, text = std::move(text)]() {
    // This handle drops its reference after the post; an observer that keeps the object must
    // retain it.
    RefPtr<StringRef> object = StringRef::create(text);
    postNotification(name, object.get());
  });
}

}  // namespace engine
