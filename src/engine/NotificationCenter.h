// Named notifications with an optional object, delivered to observers registered by target.
#pragma once
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/Ref.h"

namespace engine {

// A reference-counted string, so that a notification can carry text as its object.
class StringRef : public Ref {
 public:
  explicit StringRef(std::string value = {}) : m_value(std::move(value)) {}
  static RefPtr<StringRef> create(std::string value) { return make<StringRef>(std::move(value)); }
  const std::string& getString() const { return m_value; }
  void setString(std::string value) { m_value = std::move(value); }

 private:
  std::string m_value;
};

using NotificationFunc = std::function<void(Ref* object)>;

// Observers are called in order of registration, on the thread that posts. Registering, removing
// and posting are thread-safe; an observer may remove itself or others while a post is running
// (a removed observer is not called afterwards, even by that post).
class NotificationCenter {
 public:
  static NotificationCenter& instance();

  NotificationCenter() = default;
  NotificationCenter(const NotificationCenter&) = delete;
  NotificationCenter& operator=(const NotificationCenter&) = delete;

  // With a filterObject the observer only receives posts carrying that same object (compared by
  // identity, never dereferenced). Registering the same (target, name, filterObject) again is ignored.
  void addObserver(void* target, const std::string& name, NotificationFunc callback,
                   Ref* filterObject = nullptr);
  void removeObserver(void* target, const std::string& name);
  void removeAllObservers(void* target);
  void removeAll();
  bool hasObserver(void* target, const std::string& name) const;

  // Calls the matching observers at once, on the calling thread.
  void postNotification(const std::string& name, Ref* object = nullptr);
  // From any thread: the notification is posted on the main thread at its next queue drain
  // (MainThreadQueue, once per frame), exactly once. The object is handed over to the main thread
  // with the post: the caller must not use its reference from another thread afterwards.
  // Reference counts are not atomic: pass the only reference (std::move it in, keep no other copy),
  // or use postTextNotificationOnMainThread, which makes the object on the main thread.
  void postNotificationOnMainThread(const std::string& name, RefPtr<Ref> object = nullptr);
  // From any thread: posts name on the main thread with a StringRef holding text as its object.
  void postTextNotificationOnMainThread(const std::string& name, std::string text);

 private:
  struct Observer;
  mutable std::mutex m_mutex;
  std::vector<std::shared_ptr<Observer>> m_observers;
};

}  // namespace engine
