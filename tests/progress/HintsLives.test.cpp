// Tests of the hint and life stocks: first start, spending and earning, regeneration, rewards.
#include "support/ProgressFixture.h"

using namespace progresstest;
using testsupport::HostCall;

namespace {

class Hints : public ProgressTest {};

TEST_F(Hints, FirstStartGivesTwoOfEach) {
  MyLevel::GetNoHints();
  // Only the first two entries are stored, as "add,remove"; the other two stay 0.
  EXPECT_EQ(NoHints, (std::vector<int>{2, 2, 0, 0}));
  EXPECT_EQ(host().PrefWrites(), (std::vector<HostCall>{Call("SetPrefString", {"no_hints", "2,2"})}));
}

TEST_F(Hints, StoredStockIsReadAsItIs) {
  host().m_strings["no_hints"] = "0,7";
  MyLevel::GetNoHints();
  EXPECT_EQ(NoHints, (std::vector<int>{0, 7, 0, 0}));
  EXPECT_TRUE(host().PrefWrites().empty());
  EXPECT_TRUE(m_log.empty());
}

TEST_F(Hints, BadStoredStockIsLoggedAndReadSafely) {
  // A missing or unreadable part reads as 0 and a part too large as the largest int, each with a
  // log line. A third part is ignored and a negative one is read as it stands, both without a log
  // line.
  struct Case {
    const char* stored;
    int add, remove;
  } cases[] = {{"5", 5, 0},    {"ab,cd", 0, 0}, {"3,x", 3, 0},
               {",", 0, 0},    {"4,9,1", 4, 9}, {"99999999999,1", 2147483647, 1},
               {"-4,6", -4, 6}};
  for (const auto& c : cases) {
    m_log.clear();
    host().ClearPrefWrites();
    host().m_strings["no_hints"] = c.stored;
    MyLevel::GetNoHints();
    ASSERT_EQ(NoHints.size(), 4u);
    EXPECT_EQ(NoHints[0], c.add) << c.stored;
    EXPECT_EQ(NoHints[1], c.remove) << c.stored;
    EXPECT_EQ(host().m_strings["no_hints"], c.stored) << "a read does not rewrite " << c.stored;
    bool wellFormed = std::string(c.stored) == "4,9,1" || std::string(c.stored) == "-4,6";
    EXPECT_EQ(m_log.size(), wellFormed ? 0u : 1u) << c.stored;
  }
  // The next change writes the clean form, negatives raised to 0, without overflowing.
  host().m_strings["no_hints"] = "99999999999,1";
  // The stock is already at the largest int, so adding 5 leaves it there.
  MyLevel::IncrNoHints(5, 0);
  EXPECT_EQ(host().m_strings["no_hints"], "2147483647,1");
  host().m_strings["no_hints"] = "-4,6";
  // A change of zero still writes the stock back, and this is what turns -4 into 0.
  MyLevel::IncrNoHints(0, 0);
  EXPECT_EQ(host().m_strings["no_hints"], "0,6");
}

TEST_F(Hints, SpendAndEarnSaveAndPostEveryChange) {
  host().m_strings["no_hints"] = "1,3";
  // The third step spends a hint that is not there: the stock stays at 0.
  struct Step {
    int add, remove;
    const char* stored;
  } steps[] = {{-1, 0, "0,3"}, {0, -1, "0,2"},  {-1, 0, "0,2"},
               {1, 0, "1,2"},  {0, 30, "1,32"}, {0, 0, "1,32"}};
  // The count rises with every step, so one post is expected per call, even when the stock did not
  // change.
  int posts = 0;
  for (const auto& s : steps) {
    MyLevel::IncrNoHints(s.add, s.remove);
    EXPECT_EQ(host().m_strings["no_hints"], s.stored);
    EXPECT_EQ(m_posted["hint_balance_changed"], ++posts);
  }
  EXPECT_EQ(NoHints[0], 1);
  EXPECT_EQ(NoHints[1], 32);
}

TEST_F(Hints, IncrementRereadsTheStore) {
  host().m_strings["no_hints"] = "5,5";
  MyLevel::GetNoHints();
  host().m_strings["no_hints"] = "1,1";  // changed behind the mirror
  MyLevel::IncrNoHints(1, 0);
  // 1 + 1 from the store, not 5 + 1 from NoHints: the stored value is the one that counts.
  EXPECT_EQ(host().m_strings["no_hints"], "2,1");
}

class Lives : public ProgressTest {
 protected:
  // Writes the host's stored values directly and leaves NoLives alone, as if the game had been
  // closed regenStartAgo seconds after the period began.
  void Store(int lives, long regenStartAgo) {
    host().m_ints["no_lives"] = lives;
    host().m_strings["StartRegenLivesTime"] = std::to_string(Now() - regenStartAgo);
  }
  // Use it only once a start is stored: std::stol throws on an empty text.
  long RegenStart() { return std::stol(host().m_strings["StartRegenLivesTime"]); }
};

TEST_F(Lives, FirstReadGivesThreeAndCancelsTheReminder) {
  MyLevel::GetNoLives();
  EXPECT_EQ(NoLives, 3);
  EXPECT_EQ(host().m_ints["no_lives"], 3);
  // A full stock has no period running, so no start is stored and CheckLives answers -1.
  EXPECT_FALSE(host().HasPref("StartRegenLivesTime"));
  EXPECT_EQ(Reminders(), (std::vector<HostCall>{Call("CancelNotification", {"1"})}));
  EXPECT_EQ(MyLevel::CheckLives(false), -1);
}

TEST_F(Lives, NegativeStockIsReplacedByThree) {
  // Zero is a valid stock; only a value below it is treated as unset.
  host().m_ints["no_lives"] = -4;
  MyLevel::GetNoLives();
  EXPECT_EQ(NoLives, 3);
  EXPECT_EQ(host().m_ints["no_lives"], 3);
}

TEST_F(Lives, WrongTapAtFullStartsAPeriod) {
  host().m_ints["no_lives"] = 3;
  MyLevel::IncrNoLives(-1);
  EXPECT_EQ(NoLives, 2);
  EXPECT_EQ(host().m_ints["no_lives"], 2);
  EXPECT_EQ(RegenStart(), Now());
  EXPECT_EQ(m_posted["life_balance_changed"], 1);
  EXPECT_EQ(MyLevel::CheckLives(true), 900);
  WallClock::Advance(899);
  EXPECT_EQ(MyLevel::CheckLives(true), 1);
  WallClock::Advance(1);
  // The check itself pays the life when the period is over, which is why the second post comes
  // from here.
  EXPECT_EQ(MyLevel::CheckLives(true), -1);
  EXPECT_EQ(NoLives, 3);
  EXPECT_EQ(m_posted["life_balance_changed"], 2);
}

TEST_F(Lives, LosingTheLastLifeSchedulesTheReminderByMode) {
  // Mode 0 only cancels, mode 1 reminds when the first life is back, and mode 2 when the stock is
  // full. At level 5 the first life takes 5 s and the other two 900 s each: 5 + 2 * 900 = 1805.
  struct Case {
    int mode;
    std::vector<HostCall> reminders;
  } cases[] = {{0, {Call("CancelNotification", {"1"})}},
               {1, {Call("ScheduleNotification", {"1", "5", ""})}},
               {2, {Call("ScheduleNotification", {"1", "1805", ""})}}};
  for (const auto& c : cases) {
    host().ClearCalls();
    host().m_ints["notifications"] = c.mode;
    host().m_ints["no_lives"] = 1;
    LevelNo = 5;
    MyLevel::IncrNoLives(-1);
    EXPECT_EQ(NoLives, 0);
    EXPECT_EQ(Reminders(), c.reminders) << "mode " << c.mode;
    EXPECT_EQ(MyLevel::CheckLives(false), 5);
  }
}

TEST_F(Lives, FirstLifeOfAnEmptyStockComesSoonerForNewPlayers) {
  // The short waits apply only to an empty stock and end after levels 10, 20 and 30. With one life
  // left, level 5 waits the full 900 s.
  struct Case {
    int level, lives, seconds;
  } cases[] = {{1, 0, 5},   {10, 0, 5},   {11, 0, 30}, {20, 0, 30}, {21, 0, 60},
               {30, 0, 60}, {31, 0, 900}, {5, 1, 900}, {50, 2, 900}};
  for (const auto& c : cases) {
    LevelNo = c.level;
    // The globals are set directly because the wait is worked out from them, without a read of the
    // store first.
    NoLives = c.lives;
    EXPECT_EQ(MyLevel::GetRegenTimeSeconds(), c.seconds) << c.level << "/" << c.lives;
  }
}

TEST_F(Lives, LongAbsenceCreditsOneLifePerPeriod) {
  LevelNo = 50;
  Store(0, 2000);
  long start = Now() - 2000;
  // 2000 s hold two periods of 900 s, and the 200 s left over count towards the third: 900 - 200 =
  // 700.
  EXPECT_EQ(MyLevel::CheckLives(true), 700);
  EXPECT_EQ(NoLives, 2);
  EXPECT_EQ(host().m_ints["no_lives"], 2);
  EXPECT_EQ(RegenStart(), start + 1800);  // the next period starts where the last one ended
  EXPECT_EQ(m_posted["life_balance_changed"], 2);
}

TEST_F(Lives, CatchUpStopsAtFull) {
  LevelNo = 3;
  Store(0, 100000);
  // At level 3 the stock is full after 5 + 900 + 900 = 1805 s. The rest of the absence pays
  // nothing, so there are three posts, one per life.
  EXPECT_EQ(MyLevel::CheckLives(true), -1);
  EXPECT_EQ(NoLives, 3);
  EXPECT_EQ(m_posted["life_balance_changed"], 3);
}

TEST_F(Lives, EarningAboveFullStopsRegeneration) {
  Store(2, 300);
  MyLevel::IncrNoLives(3);
  EXPECT_EQ(NoLives, 5);
  EXPECT_EQ(MyLevel::CheckLives(true), -1);
  MyLevel::IncrNoLives(-2);
  EXPECT_EQ(MyLevel::CheckLives(true), -1);  // 3 is still full
  MyLevel::IncrNoLives(-1);
  // The 300 s already waited were dropped when the stock passed full, so the new period is 900 s
  // and not 600.
  EXPECT_EQ(MyLevel::CheckLives(true), 900);
}

TEST_F(Lives, NegativeResultIsZeroAndZeroChangeDoesNothing) {
  Store(1, 0);
  MyLevel::IncrNoLives(-5);
  EXPECT_EQ(NoLives, 0);
  EXPECT_EQ(host().m_ints["no_lives"], 0);
  host().ClearCalls();
  host().ClearPrefWrites();
  int posts = m_posted["life_balance_changed"];
  // Unlike a zero change of hints, this one neither writes nor posts.
  MyLevel::IncrNoLives(0);
  EXPECT_TRUE(host().PrefWrites().empty());
  EXPECT_TRUE(host().Calls().empty());
  EXPECT_EQ(m_posted["life_balance_changed"], posts);
}

TEST_F(Lives, MissingOrBadPeriodStartStartsAFreshPeriod) {
  for (const char* stored : {"", "abc", "12x", "99999999999999"}) {
    m_log.clear();
    host().m_ints["no_lives"] = 1;
    // The empty text stands for a value that was never stored, so the entry is erased instead of
    // set.
    if (*stored)
      host().m_strings["StartRegenLivesTime"] = stored;
    else
      host().m_strings.erase("StartRegenLivesTime");
    EXPECT_EQ(MyLevel::CheckLives(true), 900) << stored;
    EXPECT_EQ(NoLives, 1) << "no life is paid for unknown time: " << stored;
    EXPECT_EQ(RegenStart(), Now()) << stored;
    EXPECT_EQ(m_log.size(), 1u) << stored;
    WallClock::Advance(900);
    // The fresh start is a working one: after 900 s one life is paid and the next period begins.
    EXPECT_EQ(MyLevel::CheckLives(true), 900) << stored;
    EXPECT_EQ(NoLives, 2) << stored;
  }
}

TEST_F(Lives, PeriodStartAtTheTopOfTheClockStillWaits) {
  host().m_ints["no_lives"] = 1;
  host().m_strings["StartRegenLivesTime"] = "2147483647";
  WallClock::Set(static_cast<double>(kEpochUtc - 1000));  // a clock before the epoch
  // The clock reads -1000, so the true wait of 2147483647 + 900 + 1000 does not fit an int and
  // stops at the largest one.
  EXPECT_EQ(MyLevel::CheckLives(true), 2147483647);
  EXPECT_EQ(NoLives, 1);
}

TEST_F(Lives, CompletedVideoPaysALifeWithAToast) {
  Store(1, 10);
  MyLevel::DidCompleteVideo();
  EXPECT_EQ(NoLives, 2);
  EXPECT_EQ(m_texts["show_toast"], (std::vector<std::string>{"1 extra life earned!"}));
  EXPECT_EQ(m_posted["life_balance_changed"], 1);
}

TEST_F(Lives, SharePaysOncePerPuzzle) {
  Store(1, 10);
  // Failed shares do not change the stock, so NoLives has to be loaded here for the first steps to
  // find 1.
  MyLevel::GetNoLives();
  PicNoPlay = "12";
  // Only the exact text "Y" is a success. The last step gets the success toast again but no second
  // life, because the puzzle is already marked as shared.
  struct Step {
    const char* result;
    const char* toast;
    int lives;
  } steps[] = {{"N", "Facebook share failed.", 1},    {"", "Facebook share failed.", 1},
               {"y", "Facebook share failed.", 1},    {"Y ", "Facebook share failed.", 1},
               {"Y", "Facebook share succeeded!", 2}, {"Y", "Facebook share succeeded!", 2}};
  for (const auto& s : steps) {
    m_texts.clear();
    MyLevel::HandleFacebookCallback(s.result);
    EXPECT_EQ(m_texts["show_toast"], (std::vector<std::string>{s.toast})) << '"' << s.result << '"';
    EXPECT_EQ(NoLives, s.lives) << '"' << s.result << '"';
  }
  EXPECT_TRUE(host().m_bools["shared_fb_12"]);
  // The mark is kept per puzzle id, so another puzzle pays again.
  PicNoPlay = "s3";
  MyLevel::HandleFacebookCallback("Y");
  EXPECT_EQ(NoLives, 3);
  EXPECT_TRUE(host().m_bools["shared_fb_s3"]);
}

TEST_F(Lives, ShareReportedAfterMovingOnPaysThePuzzleShared) {
  Store(1, 10);
  MyLevel::GetNoLives();
  PicNoPlay = "7";
  // The id given here is the one the report is credited to. Without a call like this, as in the
  // test above, PicNoPlay is used.
  KestuUtil::ShareFacebook("7");
  PicNoPlay = "8";  // the next puzzle opened before the host reported
  MyLevel::HandleFacebookCallback("Y");
  EXPECT_EQ(NoLives, 2);
  EXPECT_TRUE(host().m_bools["shared_fb_7"]);
  // count() is used because operator[] would create the entry that must not exist.
  EXPECT_FALSE(host().m_bools.count("shared_fb_8"));
}

}  // namespace
