// NotificationHandler: the hand-over of notifications to the main thread through its work queue.
#include "host/NotificationHandler.h"

#include "engine/MainThreadQueue.h"
#include "engine/NotificationCenter.h"

NotificationHandler::NotificationHandler(std::string name, engine::RefPtr<engine::Ref> object)
    : m_name(std::move(name)), m_object(std::move(object)) {}

void NotificationHandler::postNotificationOnMainThread(const std::string& name) {
  postNotificationOnMainThread(name, nullptr);
}

void NotificationHandler::postNotificationOnMainThread(const std::string& name,
                                                       engine::RefPtr<engine::Ref> object) {
  engine::RefPtr<NotificationHandler> handler = engine::make<NotificationHandler>(name, std::move(object));
  // The queued work holds the handler (and through it the object) until it has run.
  engine::MainThreadQueue::instance().post([handler]() { handler->post(); });
}

void NotificationHandler::post() {
  engine::NotificationCenter::instance().postNotification(m_name, m_object.get());
}
