// Tests of the game clock, the day of the week and the countdown texts.
#include "support/ProgressFixture.h"

using namespace progresstest;

namespace {

class GameClock : public ProgressTest {};

TEST_F(GameClock, CountsSecondsFromTheLocalEpoch) {
  WallClock::Set(static_cast<double>(kEpochUtc));
  EXPECT_EQ(KestuUtil::SecondsSince2013(), 0);
  WallClock::Set(static_cast<double>(kEpochUtc + 86400 * 365) + 0.75);  // fraction is dropped
  EXPECT_EQ(KestuUtil::SecondsSince2013(), 86400 * 365);
  WallClock::Set(static_cast<double>(kEpochUtc - 10));
  EXPECT_EQ(KestuUtil::SecondsSince2013(), -10);
}

TEST_F(GameClock, EpochIsMidnightInTheLocalZone) {
  // At midnight UTC of 1 January 2013, the clock east of UTC has already run for the offset.
  // The epoch is read as standard time even where January has summer time (Sydney: +10, not +11).
  struct Case {
    const char* tz;
    int seconds;
  } cases[] = {{"UTC0", 0},
               {"CET-1", 3600},
               {"CET-1CEST,M3.5.0,M10.5.0/3", 3600},
               {"EST5EDT,M3.2.0,M11.1.0", -5 * 3600},
               {"AEST-10AEDT,M10.1.0,M4.1.0/3", 10 * 3600}};
  for (const auto& c : cases) {
    setenv("TZ", c.tz, 1);
    tzset();
    WallClock::Set(static_cast<double>(kEpochUtc));
    EXPECT_EQ(KestuUtil::SecondsSince2013(), c.seconds) << c.tz;
  }
}

TEST_F(GameClock, SummerTimeChangesDoNotMoveTheCount) {
  // Across both changes of 2026 in central Europe (29 March, 25 October) a day is 86400 s.
  setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
  tzset();
  for (long day : {1774742400L, 1792886400L}) {  // 00:00 UTC on the day of the change
    WallClock::Set(static_cast<double>(day - 43200));
    const int before = KestuUtil::SecondsSince2013();
    WallClock::Advance(86400);
    EXPECT_EQ(KestuUtil::SecondsSince2013() - before, 86400) << day;
  }
}

TEST_F(GameClock, StopsAtTheEndsOfThe32BitRange) {
  struct Case {
    double unix;
    int seconds;
  } cases[] = {{kEpochUtc + 2147483647.0, 2147483647},
               {kEpochUtc + 2147483648.0, 2147483647},
               {kEpochUtc + 5e9, 2147483647},
               {kEpochUtc - 2147483648.0, -2147483647 - 1},
               {kEpochUtc - 5e9, -2147483647 - 1}};
  for (const auto& c : cases) {
    WallClock::Set(c.unix);
    EXPECT_EQ(KestuUtil::SecondsSince2013(), c.seconds) << static_cast<long long>(c.unix);
  }
}

TEST_F(GameClock, EpochIsLeftUnchanged) {
  std::tm before = y2013;
  KestuUtil::SecondsSince2013();
  EXPECT_EQ(before.tm_yday, y2013.tm_yday);
  EXPECT_EQ(before.tm_wday, y2013.tm_wday);
}

TEST_F(GameClock, DayOfWeekIsLocal) {
  // 1 January 1970 was a Thursday.
  struct Case {
    long unix;
    int day;
  } cases[] = {{0, 4}, {2 * 86400, 6}, {3 * 86400, 0}, {3 * 86400 - 1, 6}, {kEpochUtc, 2}};
  for (const auto& c : cases) {
    WallClock::Set(static_cast<double>(c.unix));
    EXPECT_EQ(KestuUtil::GetDayOfWeek(), c.day) << c.unix;
  }
  // Saturday 23:30 UTC is already Sunday two hours east.
  setenv("TZ", "EET-2", 1);
  tzset();
  WallClock::Set(static_cast<double>(3 * 86400 - 1800));
  EXPECT_EQ(KestuUtil::GetDayOfWeek(), 0);
}

TEST(TimeTexts, MinutesAndSeconds) {
  struct Case {
    long s;
    const char* text;
  } cases[] = {{0, "0:00"},   {5, "0:05"},     {59, "0:59"},   {60, "1:00"},
               {125, "2:05"}, {3600, "60:00"}, {5999, "99:59"}};
  for (const auto& c : cases) EXPECT_EQ(KestuUtil::GetTimeMinsSecs(c.s), c.text) << c.s;
}

TEST(TimeTexts, HoursMinutesAndSeconds) {
  struct Case {
    long s;
    const char* text;
  } cases[] = {{0, "0h 00m 00s"},      {59, "0h 00m 59s"},     {60, "0h 01m 00s"},
               {3725, "01h 02m 05s"},  {36000, "10h 00m 00s"}, {43200, "12h 00m 00s"},
               {86399, "23h 59m 59s"}, {90061, "25h 01m 01s"}};
  for (const auto& c : cases) EXPECT_EQ(KestuUtil::GetTimeHoursMinsSecs(c.s), c.text) << c.s;
}

TEST(TimeTexts, LeadingZero) {
  struct Case {
    long v;
    bool always;
    const char* text;
  } cases[] = {{0, false, "0"},   {0, true, "00"},  {1, false, "01"},   {7, false, "07"}, {9, true, "09"},
               {10, false, "10"}, {10, true, "10"}, {123, true, "123"}, {-3, true, "-3"}};
  for (const auto& c : cases)
    EXPECT_EQ(KestuUtil::AddLeadingZero(c.v, c.always), c.text) << c.v << " " << c.always;
}

}  // namespace
