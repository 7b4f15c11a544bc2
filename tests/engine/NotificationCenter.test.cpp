// Notifications: object filters, removal during a post, and hand-over to the main thread.
#include "engine/NotificationCenter.h"

#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "engine/MainThreadQueue.h"

using namespace engine;

namespace {

// Checks who receives a notification, in what order and on which thread. Most tests post on a
// centre of their own and compare the recorded calls; the threaded ones use the shared centre,
// whose main-thread posts wait in the shared queue until it is drained. The observers capture the
// fixture, so the shared queue is emptied and the fixture's observers are removed after each test,
// before the captured objects die. The last test runs a separate queue directly.
class NotificationCenterTest : public ::testing::Test {
 protected:
  void SetUp() override { MainThreadQueue::instance().clear(); }
  void TearDown() override {
    MainThreadQueue::instance().clear();
    NotificationCenter::instance().removeAllObservers(this);
    NotificationCenter::instance().removeAllObservers(&other);
  }
  // Builds an observer that logs its label and what it was given: the text, "object" for some
  // other kind of object, or "none" for null. An empty text therefore logs "main:", not
  // "main:none".
  NotificationFunc record(const std::string& who) {
    return [this, who](Ref* object) {
      auto* text = dynamic_cast<StringRef*>(object);
      calls.push_back(who + ":" + (object ? (text ? text->getString() : "object") : "none"));
    };
  }

  NotificationCenter center;
  std::vector<std::string> calls;
  // Only its address matters: it stands for a second observing target.
  int other = 0;
};

TEST_F(NotificationCenterTest, AnObjectFilterLimitsAnObserverToPostsWithThatObject) {
  auto mine = StringRef::create("mine");
  auto theirs = StringRef::create("theirs");
  center.addObserver(this, "changed", record("any"));
  center.addObserver(&other, "changed", record("filtered"), mine.get());
  center.addObserver(&other, "unrelated", record("unrelated"));

  // A post without an object does not match the filter either, so only the unfiltered observer
  // hears it.
  center.postNotification("changed");
  center.postNotification("changed", theirs.get());
  center.postNotification("changed", mine.get());
  EXPECT_EQ(calls, (std::vector<std::string>{"any:none", "any:theirs", "any:mine", "filtered:mine"}));
}

TEST_F(NotificationCenterTest, RemovalByNameAndByTargetAndDuplicatesIgnored) {
  center.addObserver(this, "a", record("this a"));
  center.addObserver(this, "a", record("this a again"));  // same target and name: ignored
  center.addObserver(this, "b", record("this b"));
  center.addObserver(&other, "a", record("other a"));
  center.postNotification("a");
  // The first registration wins, and the same name under another target is not a duplicate.
  EXPECT_EQ(calls, (std::vector<std::string>{"this a:none", "other a:none"}));

  center.removeObserver(this, "a");
  EXPECT_FALSE(center.hasObserver(this, "a"));
  EXPECT_TRUE(center.hasObserver(this, "b"));
  calls.clear();
  center.postNotification("a");
  center.postNotification("b");
  EXPECT_EQ(calls, (std::vector<std::string>{"other a:none", "this b:none"}));

  center.removeAllObservers(this);
  calls.clear();
  center.postNotification("b");
  EXPECT_TRUE(calls.empty());
}

TEST_F(NotificationCenterTest, AnObserverMayRemoveItselfAndOthersDuringAPost) {
  int third = 0;
  // The callback still uses its captures after removing itself, so the centre must keep the
  // running function alive until it returns.
  center.addObserver(this, "n", [&](Ref*) {
    calls.push_back("first");
    center.removeObserver(this, "n");
    center.removeAllObservers(&third);
    center.addObserver(&other, "n", record("added during post"));
  });
  center.addObserver(&other, "m", record("unaffected"));
  center.addObserver(&third, "n", record("removed before its turn"));
  center.postNotification("n");
  // Neither the observer removed before its turn nor the one added during the post may run in this
  // round.
  EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
  calls.clear();
  center.postNotification("n");
  EXPECT_EQ(calls, (std::vector<std::string>{"added during post:none"}));
}

TEST_F(NotificationCenterTest, MainThreadPostsWaitForTheDrainAndArriveOnce) {
  auto& global = NotificationCenter::instance();
  global.addObserver(this, "onResume", record("main"));
  auto payload = StringRef::create("");  // an empty text still travels as an object
  Ref* raw = payload.get();
  global.postNotificationOnMainThread("onResume", RefPtr<Ref>(raw));
  // From here the queued post alone keeps the object alive, which the count of 1 below confirms.
  payload.reset();
  EXPECT_TRUE(calls.empty());
  // The analyser cannot see the queued post's reference, which is what this line checks.
  EXPECT_EQ(raw->refCount(), 1);  // NOLINT(clang-analyzer-cplusplus.NewDelete)
  MainThreadQueue::instance().drain();
  EXPECT_EQ(calls, (std::vector<std::string>{"main:"}));
  // A drained post is gone, so a second drain must not deliver it again.
  MainThreadQueue::instance().drain();
  EXPECT_EQ(calls.size(), 1u);
}

TEST_F(NotificationCenterTest, PostsFromSeveralThreadsReachTheMainThreadExactlyOnce) {
  auto& global = NotificationCenter::instance();
  // A plain map is enough, as these posts are delivered only by drains on this thread. The direct
  // counter is atomic because its observer runs on the posting threads.
  std::map<std::string, int> seen;
  std::atomic<int> direct{0};
  global.addObserver(this, "from_thread",
                     [&](Ref* object) { ++seen[static_cast<StringRef*>(object)->getString()]; });
  global.addObserver(&other, "direct", [&](Ref*) { ++direct; });

  constexpr int kThreads = 4, kPosts = 250;
  std::atomic<int> finished{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([&, t] {
      for (int i = 0; i < kPosts; ++i) {
        // Thread and index make each text unique, so a lost post shows as a missing key and a
        // repeated one as a count above 1.
        const std::string text = std::to_string(t) + "/" + std::to_string(i);
        if (i % 2) {
          global.postTextNotificationOnMainThread("from_thread", text);
        } else {
          // The only reference is handed over; this thread keeps none.
          RefPtr<StringRef> object = StringRef::create(text);
          RefPtr<Ref> only(object.get());
          // Dropped before the post, so that the reference moved into the queue is the only one
          // left.
          object.reset();
          global.postNotificationOnMainThread("from_thread", std::move(only));
        }
        global.postNotification("direct");  // on this thread, while the main thread edits observers
      }
      // Raised after the thread's last post, so once all four have counted, nothing more will be
      // queued.
      ++finished;
    });
  int extra = 0;
  while (finished < kThreads) {
    // The time limit lets the loop look at the finished count again even when no work arrives.
    MainThreadQueue::instance().waitForWork(std::chrono::milliseconds(50));
    MainThreadQueue::instance().drain();
    // Changes the observer list while other threads post to the same name; the direct count must
    // still come to 4 * 250 = 1000.
    global.addObserver(&extra, "direct", [](Ref*) {});
    global.removeAllObservers(&extra);
  }
  for (auto& th : threads) th.join();
  // Collects posts that arrived after the loop's last drain.
  MainThreadQueue::instance().drain();

  EXPECT_EQ(seen.size(), size_t(kThreads * kPosts));
  for (const auto& [text, n] : seen) EXPECT_EQ(n, 1) << text;
  EXPECT_EQ(direct, kThreads * kPosts);
}

TEST(MainThreadQueue, RunsInOrderAndWorkPostedWhileDrainingWaitsForTheNextDrain) {
  MainThreadQueue queue;
  std::vector<int> order;
  queue.post([&] { order.push_back(1); });
  queue.post([&] {
    order.push_back(2);
    queue.post([&] { order.push_back(3); });
  });
  // Counts only the two items queued when the drain began; the third, posted by the second, stays
  // for later.
  EXPECT_EQ(queue.drain(), 2u);
  EXPECT_EQ(order, (std::vector<int>{1, 2}));
  EXPECT_EQ(queue.size(), 1u);
  // Work is already waiting, so even a zero wait reports it.
  EXPECT_TRUE(queue.waitForWork(std::chrono::milliseconds(0)));
  // Clearing discards the third item without running it, so the order still ends at 2.
  queue.clear();
  EXPECT_EQ(queue.drain(), 0u);
  EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

}  // namespace
