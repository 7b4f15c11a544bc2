// Scheduler order, intervals, catch-up, one-shots, pausing and changes from inside call-backs.
#include "engine/Scheduler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <string>
#include <vector>

using namespace engine;

namespace {

// Drives a scheduler by hand with chosen time steps and checks which call-backs ran, in what order
// and with what time. Call-backs made by record append their name to a shared log, which the tests
// compare whole or count by name. Each test starts with a new scheduler and an empty log, so time
// and registrations don't carry over between tests.
class SchedulerTest : public ::testing::Test {
 protected:
  // The call-back holds its own copy of the name but reaches the log through the fixture, so it
  // must not run after the fixture is gone.
  SchedulerFunc record(const std::string& name) {
    return [this, name](float) { calls.push_back(name); };
  }
  int count(const std::string& name) const { return int(std::count(calls.begin(), calls.end(), name)); }

  Scheduler scheduler;
  std::vector<std::string> calls;
  int a = 0, b = 0, c = 0;  // addresses used as targets
};

// Registration order differs from the expected order on purpose: timer1 is scheduled first yet
// runs after all updates. Lower priority numbers run earlier, and the two updates at priority 0
// keep the order in which they were added. The log and the scheduler lend their addresses as two
// more distinct targets.
TEST_F(SchedulerTest, UpdatesRunByPriorityThenTimersInOrderOfScheduling) {
  scheduler.schedule(record("timer1"), &a, 0, false, "t1");
  scheduler.scheduleUpdate(&a, 5, record("update+5"));
  scheduler.scheduleUpdate(&b, 0, record("update0 first"));
  scheduler.schedule(record("timer2"), &b, 0, false, "t2");
  scheduler.scheduleUpdate(&c, 0, record("update0 second"));
  scheduler.scheduleUpdate(&calls, Scheduler::kPrioritySystem, record("system"));
  scheduler.scheduleUpdate(&scheduler, -3, record("update-3"));
  scheduler.update(0.016f);
  EXPECT_EQ(calls, (std::vector<std::string>{"system", "update-3", "update0 first", "update0 second",
                                             "update+5", "timer1", "timer2"}));
}

TEST_F(SchedulerTest, IntervalTimersCatchUpWhenOneStepSpansSeveralIntervals) {
  std::vector<float> passed;
  scheduler.schedule([&](float dt) { passed.push_back(dt); }, &a, 0.25f, false, "tick");
  // 1.1 s holds four whole intervals of 0.25 s and leaves 0.1 s over. Each run receives the
  // interval, not the whole step.
  scheduler.update(1.1f);
  EXPECT_EQ(passed, (std::vector<float>{0.25f, 0.25f, 0.25f, 0.25f}));
  scheduler.update(0.1f);  // 0.2 s since the last run
  EXPECT_EQ(passed.size(), 4u);
  scheduler.update(0.05f);  // reaches 0.25 s
  EXPECT_EQ(passed.size(), 5u);
}

TEST_F(SchedulerTest, RepeatCountsExtraRunsAndDelayPostponesTheFirst) {
  struct Case {
    unsigned repeat;
    float delay;
    std::vector<int> runFrames;  // frames (1-based, 0.1 s each) on which the timer runs
  };
  // Without a delay the first run comes after one interval: 0.3 s is frame 3, and repeat 2 adds
  // frames 6 and 9. A delay takes the place of that first interval, so 0.5 s gives frame 5 and
  // then 0.3 s more gives frame 8.
  const Case cases[] = {
      {0, 0, {3}},
      {2, 0, {3, 6, 9}},
      {1, 0.5f, {5, 8}},
      {Scheduler::kRepeatForever, 0.2f, {2, 5, 8, 11, 14, 17, 20}},
  };
  for (const auto& tc : cases) {
    Scheduler s;
    std::vector<int> frames;
    int frame = 0;
    // The call-back reads frame by reference, so the loop below must advance this same variable
    // rather than declare its own.
    s.schedule([&](float) { frames.push_back(frame); }, &a, 0.3f, tc.repeat, tc.delay, false, "k");
    for (frame = 1; frame <= 20; ++frame) s.update(0.1f);
    EXPECT_EQ(frames, tc.runFrames) << "repeat " << tc.repeat << " delay " << tc.delay;
    // A timer with a finite count is removed after its last run; only the endless one is still
    // scheduled.
    EXPECT_EQ(s.isScheduled("k", &a), tc.repeat == Scheduler::kRepeatForever);
  }
}

TEST_F(SchedulerTest, OneShotsRunOnceAfterTheirDelay) {
  float got = -1;
  scheduler.scheduleOnce([&](float dt) { got = dt; }, &a, 1.2f, "install check");
  scheduler.scheduleOnce(record("next frame"), &a, 0, "soon");
  int frames = 0;
  // The negative start value marks "not run yet", and the limit of 200 ends the loop if the
  // one-shot never fires. At 60 steps a second, 1.2 s takes 72 frames.
  while (got < 0 && frames < 200) {
    scheduler.update(1.0f / 60);
    ++frames;
  }
  EXPECT_EQ(frames, 72);
  EXPECT_FLOAT_EQ(got, 1.2f);
  EXPECT_EQ(count("next frame"), 1);
  EXPECT_FALSE(scheduler.isScheduled("install check", &a));
  EXPECT_FALSE(scheduler.isScheduled("soon", &a));
}

TEST_F(SchedulerTest, EveryFrameTimersReceiveTheFrameTimeScaledByTheTimeScale) {
  std::vector<float> passed;
  scheduler.schedule([&](float dt) { passed.push_back(dt); }, &a, 0, false, "frame");
  scheduler.update(0.02f);
  scheduler.setTimeScale(0.5f);
  scheduler.update(0.02f);
  // A step of zero still runs a timer that has no interval.
  scheduler.update(0.0f);
  EXPECT_EQ(passed, (std::vector<float>{0.02f, 0.01f, 0.0f}));
}

TEST_F(SchedulerTest, PausedTargetsSkipUpdatesAndTimersWithoutAccumulatingTime) {
  scheduler.scheduleUpdate(&a, 0, record("update"));
  scheduler.schedule(record("timer"), &a, 1.0f, false, "t");
  scheduler.schedule(record("other"), &b, 0, false, "o");
  // Leaves the timer 0.6 s into its 1 s interval. The 5 s step made while paused adds nothing, so
  // 0.3 s and 0.1 s after resuming bring it to 1 s.
  scheduler.update(0.6f);
  scheduler.pauseTarget(&a);
  scheduler.schedule(record("late"), &a, 0, false, "late");  // joins the paused target
  scheduler.update(5.0f);
  EXPECT_EQ(count("update"), 1);
  EXPECT_EQ(count("timer"), 0);
  EXPECT_EQ(count("late"), 0);
  EXPECT_EQ(count("other"), 2);
  scheduler.resumeTarget(&a);
  scheduler.update(0.3f);  // 0.9 s of unpaused time: not yet
  EXPECT_EQ(count("timer"), 0);
  scheduler.update(0.1f);
  EXPECT_EQ(count("timer"), 1);
  EXPECT_EQ(count("late"), 2);
}

TEST_F(SchedulerTest, CallbacksMayUnscheduleThemselvesAndOthersDuringUpdate) {
  // Timers run after updates, so in the first frame "update c" has already run when it is
  // unscheduled, while "second" is still to come and is skipped. Unscheduling the update of c
  // leaves its timer "third" in place.
  scheduler.schedule(
      [&](float) {
        calls.push_back("first");
        scheduler.unschedule("second", &b);
        scheduler.unschedule("first", &a);
        scheduler.unscheduleUpdate(&c);
      },
      &a, 0, false, "first");
  scheduler.schedule(record("second"), &b, 0, false, "second");
  scheduler.scheduleUpdate(&a, 0, [&](float) { calls.push_back("update a"); });
  scheduler.scheduleUpdate(&c, 1, record("update c"));
  scheduler.schedule(record("third"), &c, 0, false, "third");
  scheduler.update(0.1f);
  scheduler.update(0.1f);
  EXPECT_EQ(calls, (std::vector<std::string>{"update a", "update c", "first", "third", "update a", "third"}));
}

TEST_F(SchedulerTest, UnschedulingALaterUpdateFromAnEarlierOneSkipsItThatFrame) {
  // Removes both the update and the timer of b before either has had its turn.
  scheduler.scheduleUpdate(&a, 0, [&](float) { scheduler.unscheduleAllForTarget(&b); });
  scheduler.scheduleUpdate(&b, 1, record("b"));
  scheduler.schedule(record("b timer"), &b, 0, false, "t");
  scheduler.update(0.1f);
  EXPECT_TRUE(calls.empty());
  EXPECT_FALSE(scheduler.isUpdateScheduled(&b));
}

TEST_F(SchedulerTest, ACallbackMayRescheduleItsOwnKeyAndNewTimersWaitForTheNextUpdate) {
  int runs = 0;
  // Named and captured by reference so that it can schedule itself again; it must outlive every
  // pending run.
  std::function<void(float)> chain = [&](float) {
    ++runs;
    if (runs < 3) scheduler.scheduleOnce(chain, &a, 0.5f, "chain");
    // The run number makes each key different, since an equal key would replace the earlier timer.
    // Repeat 0 gives each one a single run.
    scheduler.schedule(record("spawned"), &b, 0, 0, 0, false, "spawned" + std::to_string(runs));
  };
  scheduler.scheduleOnce(chain, &a, 0.5f, "chain");
  scheduler.update(0.5f);
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(count("spawned"), 0);  // added during the update: first run in the next one
  EXPECT_TRUE(scheduler.isScheduled("chain", &a));
  scheduler.update(0.5f);
  scheduler.update(0.5f);
  // The third run of the chain spawns its timer during the previous update, so a fourth is needed
  // for that one to run.
  scheduler.update(0.5f);
  EXPECT_EQ(runs, 3);
  EXPECT_EQ(count("spawned"), 3);
  EXPECT_FALSE(scheduler.isScheduled("chain", &a));
}

TEST_F(SchedulerTest, SchedulingAnExistingKeyReplacesItAndTargetsAreSeparate) {
  scheduler.schedule(record("old"), &a, 0, false, "k");
  scheduler.schedule(record("new"), &a, 0, false, "k");
  scheduler.schedule(record("b"), &b, 0, false, "k");
  scheduler.update(0.1f);
  EXPECT_EQ(calls, (std::vector<std::string>{"new", "b"}));
  scheduler.unscheduleAllForTarget(&a);
  EXPECT_FALSE(scheduler.isScheduled("k", &a));
  EXPECT_TRUE(scheduler.isScheduled("k", &b));
  scheduler.unscheduleAll();
  scheduler.update(0.1f);
  EXPECT_EQ(calls.size(), 2u);
}

}  // namespace

namespace {

// How long an idle loop may sleep: the soonest timer, 0 for anything that runs every frame.
TEST_F(SchedulerTest, SecondsUntilDueIsTheSoonestTimerOrZeroForPerFrameWork) {
  // Infinity stands for nothing to wait for, either because nothing is scheduled or because the
  // only target left is paused.
  const double kNever = std::numeric_limits<double>::infinity();
  EXPECT_EQ(scheduler.secondsUntilDue(), kNever);
  scheduler.schedule(record("slow"), &a, 2.0f, false, "slow");
  scheduler.scheduleOnce(record("once"), &b, 0.5f, "once");
  EXPECT_NEAR(scheduler.secondsUntilDue(), 0.5, 1e-3);
  scheduler.update(0.2f);
  EXPECT_NEAR(scheduler.secondsUntilDue(), 0.3, 1e-3);
  scheduler.update(0.3f);  // the one-shot ran and is gone
  EXPECT_EQ(count("once"), 1);
  // The slow timer has used 0.5 s of its 2 s.
  EXPECT_NEAR(scheduler.secondsUntilDue(), 1.5, 1e-3);
  scheduler.setTimeScale(0.5f);  // scaled time runs slower: twice as long in real time
  EXPECT_NEAR(scheduler.secondsUntilDue(), 3.0, 1e-3);
  scheduler.setTimeScale(1.0f);
  scheduler.pauseTarget(&a);
  EXPECT_EQ(scheduler.secondsUntilDue(), kNever);
  scheduler.resumeTarget(&a);

  scheduler.scheduleUpdate(&c, 0, record("update"));
  EXPECT_EQ(scheduler.secondsUntilDue(), 0);
  EXPECT_NEAR(scheduler.secondsUntilDue(&c), 1.5, 1e-3);  // the excepted target's update is not counted
  scheduler.unscheduleUpdate(&c);
  scheduler.schedule(record("frame"), &c, 0.0f, false, "frame");
  EXPECT_EQ(scheduler.secondsUntilDue(), 0);
}

}  // namespace
