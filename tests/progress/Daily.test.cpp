// Tests of the daily challenge timer and the early-player reminder.
#include <algorithm>

#include "support/ProgressFixture.h"

using namespace progresstest;
using testsupport::HostCall;

namespace {

class Daily : public ProgressTest {};

TEST_F(Daily, OpenBeforeTheFirstChallenge) {
  // -1 means that the challenge is open. Asking must not start the timer, hence no writes.
  EXPECT_EQ(MyLevel::CheckDaily(), -1);
  EXPECT_TRUE(host().PrefWrites().empty());
}

TEST_F(Daily, WaitingTimeByChallengesStarted) {
  // The wait is 12 hours for the first start and 4 more for each further one, up to 24: a count of
  // 3 gives 12 + 2 * 4 = 20. Counts below 1 are treated like 1.
  struct Case {
    int started, hours;
  } cases[] = {{0, 12}, {1, 12}, {2, 16}, {3, 20}, {4, 24}, {9, 24}, {-3, 12}};
  for (const auto& c : cases) {
    host().m_ints["NoDailys"] = c.started;
    EXPECT_EQ(MyLevel::GetDailyTimeSeconds(), c.hours * 3600) << c.started;
  }
}

TEST_F(Daily, EachStartWaitsLongerUpToADay) {
  const int waits[] = {43200, 57600, 72000, 86400, 86400, 86400};
  for (int i = 0; i < 6; ++i) {
    // Only the recorded calls are cleared. The stored count stays, which is what makes the wait
    // grow from round to round.
    host().ClearCalls();
    MyLevel::SetStartDailyTime();
    // The stored count stops at 4, where the wait has reached a full day.
    EXPECT_EQ(host().m_ints["NoDailys"], std::min(i + 1, 4));
    EXPECT_EQ(host().m_strings["StartDailyTime"], std::to_string(Now()));
    std::vector<HostCall> reminders{Call("CancelNotification", {"2"}),
                                    Call("ScheduleNotification", {"2", std::to_string(waits[i]), ""})};
    EXPECT_EQ(Reminders(), reminders) << "start " << i + 1;
    EXPECT_EQ(MyLevel::CheckDaily(), waits[i]) << "start " << i + 1;
    WallClock::Advance(waits[i] - 1);
    EXPECT_EQ(MyLevel::CheckDaily(), 1);
    WallClock::Advance(1);
    EXPECT_EQ(MyLevel::CheckDaily(), -1);
  }
}

TEST_F(Daily, StartWritesCountThenTime) {
  MyLevel::SetStartDailyTime();
  std::vector<HostCall> writes{Call("SetPrefInt", {"NoDailys", "1"}),
                               Call("SetPrefString", {"StartDailyTime", std::to_string(Now())})};
  EXPECT_EQ(host().PrefWrites(), writes);
}

TEST_F(Daily, ClockSetBackIsNotCorrected) {
  MyLevel::SetStartDailyTime();
  WallClock::Advance(-3600);
  // The remaining time is start + wait - now, so an hour back gives 46800 s, more than a whole
  // wait.
  EXPECT_EQ(MyLevel::CheckDaily(), 43200 + 3600);
}

TEST_F(Daily, StartAtTheTopOfTheClockStillWaits) {
  // start + 12 h lies beyond the int range: the wait is the largest int, never a negative count.
  host().m_strings["StartDailyTime"] = "2147483647";
  WallClock::Set(static_cast<double>(kEpochUtc));
  EXPECT_EQ(MyLevel::CheckDaily(), 2147483647);
  // 2147483647 + 43200 - 43201 = 2147483646, which fits an int again, so the countdown resumes.
  WallClock::Set(static_cast<double>(kEpochUtc + 43201));
  EXPECT_EQ(MyLevel::CheckDaily(), 2147483647 - 1);
}

TEST_F(Daily, BadStoredStartLeavesTheChallengeOpen) {
  // The whole text must be a plain number: even a trailing space makes it unreadable, which is
  // logged once.
  for (const char* stored : {"soon", "1e9", "12 "}) {
    m_log.clear();
    host().m_strings["StartDailyTime"] = stored;
    EXPECT_EQ(MyLevel::CheckDaily(), -1) << stored;
    EXPECT_EQ(m_log.size(), 1u) << stored;
  }
}

TEST_F(Daily, EarlyPlayerReminderFollowsTheLevel) {
  // Level 10 is the last that gets the reminder, 259200 s or three days ahead. The cancel comes
  // first at every level here, so at level 11 a reminder set earlier still goes away.
  struct Case {
    int level;
    std::vector<HostCall> reminders;
  } cases[] = {{1, {Call("CancelNotification", {"4"}), Call("ScheduleNotification", {"4", "259200", ""})}},
               {10, {Call("CancelNotification", {"4"}), Call("ScheduleNotification", {"4", "259200", ""})}},
               {11, {Call("CancelNotification", {"4"})}}};
  for (const auto& c : cases) {
    host().ClearCalls();
    LevelNo = c.level;
    MyLevel::CheckNotifications();
    EXPECT_EQ(Reminders(), c.reminders) << c.level;
  }
}

}  // namespace
