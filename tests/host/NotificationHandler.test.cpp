// The hand-over of notifications from other threads to the main thread.
#include "host/NotificationHandler.h"

#include <gtest/gtest.h>

#include <thread>

#include "engine/MainThreadQueue.h"
#include "engine/NotificationCenter.h"

namespace {

// Counts its own destruction, to show the handler keeps the object alive until it has run.
class Probe : public engine::Ref {
 public:
  explicit Probe(bool* destroyed) : m_destroyed(destroyed) {}
  ~Probe() override { *m_destroyed = true; }

 private:
  bool* m_destroyed;
};

class HandOver : public ::testing::Test {
 protected:
  void SetUp() override { engine::MainThreadQueue::instance().clear(); }
  void TearDown() override {
    engine::NotificationCenter::getInstance().removeAllObservers(this);
    engine::MainThreadQueue::instance().clear();
  }
};

TEST_F(HandOver, ObjectLivesUntilThePostHasRun) {
  bool destroyed = false;
  engine::Ref* received = nullptr;
  engine::NotificationCenter::getInstance().addObserver(this, "probe", [&](engine::Ref* o) { received = o; });
  engine::Ref* sent = nullptr;
  {
    engine::RefPtr<Probe> probe = engine::make<Probe>(&destroyed);
    sent = probe.get();
    NotificationHandler::postNotificationOnMainThread("probe", probe);
  }
  EXPECT_FALSE(destroyed);
  engine::MainThreadQueue::instance().drain();
  EXPECT_EQ(received, sent);
  EXPECT_TRUE(destroyed);
}

TEST_F(HandOver, PostsFromAnotherThreadArriveOnTheDrainingThread) {
  int calls = 0;
  std::thread::id where;
  engine::NotificationCenter::getInstance().addObserver(this, "onInstall", [&](engine::Ref* o) {
    ++calls;
    where = std::this_thread::get_id();
    EXPECT_EQ(o, nullptr);
  });
  std::thread host([] {
    for (int i = 0; i < 3; ++i) NotificationHandler::postNotificationOnMainThread("onInstall");
  });
  host.join();
  EXPECT_EQ(calls, 0);
  engine::MainThreadQueue::instance().drain();
  EXPECT_EQ(calls, 3);
  EXPECT_EQ(where, std::this_thread::get_id());
}

}  // namespace
