// The hand-over of notifications from other threads to the main thread.
#include "host/NotificationHandler.h"

#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "engine/Director.h"
#include "engine/MainThreadQueue.h"
#include "engine/NotificationCenter.h"

namespace {

// Counts its own destruction, to show the handler keeps the object alive until it has run.
class Probe : public engine::Ref {
 public:
  // The flag is written from the destructor, so it must outlive the probe.
  explicit Probe(bool* destroyed) : m_destroyed(destroyed) {}
  ~Probe() override { *m_destroyed = true; }

 private:
  bool* m_destroyed;
};

class HandOver : public ::testing::Test {
 protected:
  // The queue is shared by the process, so posts left by another test are dropped before this one
  // starts.
  void SetUp() override { engine::MainThreadQueue::instance().clear(); }
  void TearDown() override {
    engine::NotificationCenter::instance().removeAllObservers(this);
    engine::MainThreadQueue::instance().clear();
  }
};

TEST_F(HandOver, ObjectLivesUntilThePostHasRun) {
  bool destroyed = false;
  engine::Ref* received = nullptr;
  engine::NotificationCenter::instance().addObserver(this, "probe", [&](engine::Ref* o) { received = o; });
  // A raw pointer, so that the test itself adds no reference to the probe.
  engine::Ref* sent = nullptr;
  {
    // The test's own reference ends with this block; from there on only the queued post can keep
    // the probe alive.
    engine::RefPtr<Probe> probe = engine::make<Probe>(&destroyed);
    sent = probe.get();
    NotificationHandler::postNotificationOnMainThread("probe", probe);
  }
  EXPECT_FALSE(destroyed);
  engine::MainThreadQueue::instance().drain();
  // Compares addresses only, because the probe is already destroyed by now.
  EXPECT_EQ(received, sent);
  EXPECT_TRUE(destroyed);
}

TEST_F(HandOver, PostsFromAnotherThreadArriveOnTheDrainingThread) {
  // Plain variables are enough here: the observer runs inside drain, on this thread, after the
  // posting thread was joined.
  int calls = 0;
  std::thread::id where;
  engine::NotificationCenter::instance().addObserver(this, "onInstall", [&](engine::Ref* o) {
    ++calls;
    where = std::this_thread::get_id();
    EXPECT_EQ(o, nullptr);
  });
  std::thread host([] {
    for (int i = 0; i < 3; ++i) NotificationHandler::postNotificationOnMainThread("onInstall");
  });
  // Joining first makes sure all three posts are queued, so the zero below shows they waited for
  // the drain.
  host.join();
  EXPECT_EQ(calls, 0);
  engine::MainThreadQueue::instance().drain();
  EXPECT_EQ(calls, 3);
  EXPECT_EQ(where, std::this_thread::get_id());
}

// Several posts in a row: each its own handler, each delivered once, in order, at the next tick.
TEST_F(HandOver, SeveralInARowEachArriveOnceAtTheNextTick) {
  engine::Director::resetInstance();
  ASSERT_TRUE(engine::Director::instance().createHeadlessView(64, 64));
  std::vector<std::string> seen;
  engine::NotificationCenter::instance().addObserver(this, "AWS_Upload", [&](engine::Ref* o) {
    auto* text = dynamic_cast<engine::StringRef*>(o);
    seen.push_back(text ? text->getString() : "<no text>");
  });
  // "first" is sent twice and one text is empty, so merging equal posts or dropping empty ones
  // would show in the result.
  for (const char* text : {"first", "", "first", "third"})
    NotificationHandler::postNotificationOnMainThread("AWS_Upload", engine::StringRef::create(text));
  EXPECT_TRUE(seen.empty()) << "nothing before the tick";
  engine::Director::instance().tick(1.0f / 60);
  EXPECT_EQ(seen, (std::vector<std::string>{"first", "", "first", "third"}));
  engine::Director::instance().tick(1.0f / 60);
  EXPECT_EQ(seen.size(), 4u) << "and not again";
  engine::Director::resetInstance();
}

// Eight host threads post at once while the main thread keeps ticking: every post arrives exactly
// once, on the main thread (run under TSan in the thread-sanitizer preset).
TEST_F(HandOver, EightThreadsAtOnceWhileTheMainLoopRuns) {
  engine::Director::resetInstance();
  ASSERT_TRUE(engine::Director::instance().createHeadlessView(64, 64));
  // Gives 1600 distinct texts, "0:0" to "7:199", so each post can be counted on its own.
  constexpr int kThreads = 8, kEach = 200;
  // The map and the flag have no lock because the observer should run on the main thread only;
  // offMain records any breach of that.
  std::map<std::string, int> seen;
  bool offMain = false;
  const std::thread::id mainThread = std::this_thread::get_id();
  engine::NotificationCenter::instance().addObserver(this, "jvm_ping", [&](engine::Ref* o) {
    offMain |= std::this_thread::get_id() != mainThread;
    if (auto* text = dynamic_cast<engine::StringRef*>(o)) ++seen[text->getString()];
  });
  // A starting gate: the workers report ready and spin until go is set, so that their posts
  // overlap.
  std::atomic<int> ready{0};
  std::atomic<bool> go{false};
  std::vector<std::thread> hosts;
  for (int t = 0; t < kThreads; ++t) {
    // t is captured by value because the loop changes it while the threads run.
    hosts.emplace_back([&, t] {
      ++ready;
      while (!go) std::this_thread::yield();
      for (int i = 0; i < kEach; ++i)
        NotificationHandler::postNotificationOnMainThread(
            "jvm_ping", engine::StringRef::create(std::to_string(t) + ":" + std::to_string(i)));
    });
  }
  while (ready < kThreads) std::this_thread::yield();
  go = true;
  std::atomic<bool> done{false};
  // Joining on a separate thread leaves the main thread free to tick while the workers post.
  std::thread joiner([&] {
    for (auto& h : hosts) h.join();
    done = true;
  });
  while (!done) engine::Director::instance().tick(1.0f / 60);
  joiner.join();
  // A last post may be queued after the loop's final tick has passed its queue, so one more tick
  // collects it.
  engine::Director::instance().tick(1.0f / 60);
  EXPECT_FALSE(offMain);
  // A lost post makes the map smaller than 1600; a repeated one leaves the size alone and shows up
  // in the count below.
  EXPECT_EQ(seen.size(), size_t(kThreads * kEach));
  int twice = 0;
  for (const auto& [text, count] : seen) twice += count != 1;
  EXPECT_EQ(twice, 0);
  engine::Director::resetInstance();
}

}  // namespace
