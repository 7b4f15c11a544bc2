// NotificationHandler: hands a notification from any thread over to the main thread.
#pragma once
#include <string>

#include "engine/Ref.h"

class NotificationHandler : public engine::Ref {
 public:
  // From any thread: posts name (with object, which may be null) through the notification centre
  // on the main thread at its next queue drain, exactly once per call.
  static void postNotificationOnMainThread(const std::string& name);
  static void postNotificationOnMainThread(const std::string& name, engine::RefPtr<engine::Ref> object);

  NotificationHandler(std::string name, engine::RefPtr<engine::Ref> object);

  // The posting step, run on the main thread.
  void post();

  const std::string& name() const { return m_name; }
  engine::Ref* object() const { return m_object.get(); }

 private:
  std::string m_name;
  engine::RefPtr<engine::Ref> m_object;  // kept alive until the handler is dropped
};
