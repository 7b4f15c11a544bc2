// Tests of the level and puzzle choice: start-up, pools, daily and special puzzles, level-ups, rewards.
#include <set>

#include "model/MyGame.h"
#include "support/ProgressFixture.h"

using namespace progresstest;
using testsupport::HostCall;

namespace {

// Drives MyLevel against a fake host that holds the stored preferences and records each write and
// call, with a catalogue of nine puzzles in five pools. The tests follow a game's course:
// CheckPicNo loads or repairs the level and picture at start-up, ChoosePicNoPlay names the puzzle
// to open, LevelUp records the finish and picks the next one, and GetLevelReward reads the result.
// These steps share the globals LevelNo, PicNo and PicNoPlay and the comma-separated FinishedPics
// record, so a test sets them before it calls. Where the order of writes matters, the whole list
// of writes is compared.
class Levels : public ProgressTest {
 protected:
  // Puzzles 1-3 pool 1, 4-5 pool 2, 6 pool 3, 7-8 pool 4, 9 pool 5.
  void SetUp() override {
    ProgressTest::SetUp();
    // The position in the list plus one is the puzzle number and the value is its pool: the sixth
    // entry, 3, puts puzzle 6 in pool 3.
    SetCatalogue({1, 1, 1, 2, 2, 3, 4, 4, 5});
  }

  // Repeats collapse in the set, so enough draws give the whole set of possible results. With
  // three candidates, 60 draws miss a given one with a chance of (2/3)^60, about 3 in 100 billion.
  // An exhausted pool shows up as the single member -1.
  std::set<int> Draws(int pool, int times) {
    std::set<int> seen;
    for (int i = 0; i < times; ++i) seen.insert(MyLevel::GetPicNoFromPool(pool));
    return seen;
  }
};

TEST_F(Levels, FirstStartWritesLevelThenPicture) {
  MyLevel::CheckPicNo();
  EXPECT_EQ(LevelNo, 1);
  EXPECT_GE(PicNo, 1);
  EXPECT_LE(PicNo, 3);
  // Comparing vectors checks the order too: the level is stored before the picture. The picture is
  // random, so its expected write is built from the value that was drawn.
  std::vector<HostCall> expected{Call("SetPrefInt", {"LevelNo", "1"}),
                                 Call("SetPrefInt", {"PicNo", std::to_string(PicNo)})};
  EXPECT_EQ(host().PrefWrites(), expected);
}

TEST_F(Levels, SavedLevelWithoutPictureKeepsLevelAndChooses) {
  host().m_ints["LevelNo"] = 5;
  MyLevel::CheckPicNo();
  EXPECT_EQ(LevelNo, 5);
  // The missing picture comes from pool 1, the lowest with unfinished puzzles; the saved level 5
  // has no say in the pool.
  EXPECT_GE(PicNo, 1);
  EXPECT_LE(PicNo, 3);
  EXPECT_EQ(host().m_ints["PicNo"], PicNo);
  EXPECT_EQ(host().m_ints["LevelNo"], 5);
}

TEST_F(Levels, SavedLevelAndPictureAreKept) {
  host().m_ints["LevelNo"] = 7;
  host().m_ints["PicNo"] = 8;
  MyLevel::CheckPicNo();
  EXPECT_EQ(LevelNo, 7);
  EXPECT_EQ(PicNo, 8);
  EXPECT_TRUE(host().PrefWrites().empty());
}

TEST_F(Levels, BadSavedLevelOrPictureIsReplaced) {
  // The catalogue ends at 9, so picture 10 is the first one out of range at the top and 0 the
  // first at the bottom. A bad picture is drawn again while the level stays; a level below 1
  // becomes 1 while the valid picture 2 stays.
  struct Case {
    int level, pic;
    int wantLevel;
    bool rechosen;
  } cases[] = {{4, 10, 4, true}, {4, 0, 4, true},   {4, -7, 4, true}, {4, 99999, 4, true},
               {0, 2, 1, false}, {-5, 2, 1, false}, {-1, 2, 1, false}};
  for (const auto& c : cases) {
    // Without the reset, the level and picture repaired in one case would still be stored in the
    // next.
    host().Reset();
    host().m_bools["play_sfx"] = false;
    m_log.clear();
    host().m_ints["LevelNo"] = c.level;
    host().m_ints["PicNo"] = c.pic;
    MyLevel::CheckPicNo();
    EXPECT_EQ(LevelNo, c.wantLevel) << c.level << "/" << c.pic;
    EXPECT_EQ(host().m_ints["LevelNo"], c.wantLevel);
    if (c.rechosen) {
      EXPECT_GE(PicNo, 1) << c.pic;
      EXPECT_LE(PicNo, 3) << c.pic;
      EXPECT_EQ(host().m_ints["PicNo"], PicNo);
    } else {
      EXPECT_EQ(PicNo, c.pic);
    }
    // Each repair is logged exactly once.
    EXPECT_EQ(m_log.size(), 1u) << c.level << "/" << c.pic;
  }
}

TEST_F(Levels, LevelPastTheCatalogueShowsAllDone) {
  host().m_ints["LevelNo"] = 500;
  host().m_ints["PicNo"] = -1;
  // Puzzle 9 is unfinished here, but its pool 5 takes no part in the ordinary choice, so -1
  // remains the right picture.
  host().m_strings["FinishedPics"] = "1,2,3,4,5,6,7,8";
  MyLevel::CheckPicNo();
  EXPECT_EQ(LevelNo, 500);
  EXPECT_EQ(PicNo, -1);
  EXPECT_EQ(host().m_ints["LevelNo"], 500);
  EXPECT_TRUE(Logged("LevelNo 500 is past the catalogue of 9 puzzles"));
  EXPECT_EQ(MyLevel::ChoosePicNoPlay(false), "-1");
  EXPECT_EQ(host().m_strings["FinishedPics"], "1,2,3,4,5,6,7,8");
}

TEST_F(Levels, PoolDrawsOnlyUnfinishedPuzzlesOfThatPool) {
  EXPECT_EQ(Draws(1, 60), (std::set<int>{1, 2, 3}));
  EXPECT_EQ(Draws(2, 60), (std::set<int>{4, 5}));
  EXPECT_EQ(Draws(3, 20), (std::set<int>{6}));
  EXPECT_EQ(Draws(4, 60), (std::set<int>{7, 8}));
  EXPECT_EQ(Draws(5, 20), (std::set<int>{9}));
  // No puzzle belongs to pool 0, which gives -1 just as a finished pool does.
  EXPECT_EQ(Draws(0, 5), (std::set<int>{-1}));

  // Entries are numbers: "s1" and "x" read as 0, "3" finishes 3 and not 1, text after digits is dropped.
  host().m_strings["FinishedPics"] = "3,s1,x,,2abc,7";
  // The record reads as 3, 0, 0, an empty entry, 2 and 7. That finishes 2 and 3 in pool 1 and 7 in
  // pool 4, leaving 1 and 8.
  EXPECT_EQ(Draws(1, 20), (std::set<int>{1}));
  EXPECT_EQ(Draws(4, 20), (std::set<int>{8}));
  host().m_strings["FinishedPics"] = "1,2,3,1";
  EXPECT_EQ(Draws(1, 5), (std::set<int>{-1}));
}

TEST_F(Levels, PoolDrawIsTheSeededIndex) {
  do_srand48(99);
  int n = MyLevel::GetPicNoFromPool(1);
  // Seeding again restarts the sequence, so RandomIndex(3) repeats the index drawn inside
  // GetPicNoFromPool. Index 0 stands for puzzle 1, hence the 1 added below.
  do_srand48(99);
  EXPECT_EQ(n, 1 + RandomIndex(3));
}

TEST_F(Levels, NextPictureTakesTheLowestPoolAndIgnoresOtherPools) {
  struct Case {
    const char* finished;
    std::set<int> allowed;
  } cases[] = {{"", {1, 2, 3}},
               {"1,2,3", {4, 5}},
               {"1,2,3,4,5", {6}},
               {"1,2,3,4,5,6,7", {8}},
               {"1,2,3,4,5,6,7,8", {-1}}};  // puzzle 9 (pool 5) is never chosen
  for (const auto& c : cases) {
    host().m_strings["FinishedPics"] = c.finished;
    // The choice is returned through the global PicNo and stored as well, so both are checked.
    MyLevel::GetNextPicNo();
    EXPECT_TRUE(c.allowed.count(PicNo)) << c.finished << " -> " << PicNo;
    EXPECT_EQ(host().m_ints["PicNo"], PicNo);
  }
}

TEST_F(Levels, DailyTakesTheHighestPoolThenAnyPuzzle) {
  // Pools are tried from 4 down to 1, the reverse of ordinary play. Puzzle 9 in pool 5 becomes
  // possible only when 1 to 8 are finished, and then finished puzzles can come again too.
  struct Case {
    const char* finished;
    std::set<int> allowed;
  } cases[] = {{"", {7, 8}},
               {"7,8", {6}},
               {"6,7,8", {4, 5}},
               {"4,5,6,7,8", {1, 2, 3}},
               {"1,2,3,4,5,6,7,8", {1, 2, 3, 4, 5, 6, 7, 8, 9}}};
  for (const auto& c : cases) {
    host().m_strings["FinishedPics"] = c.finished;
    // Ten draws check that no result falls outside the allowed set, not that each allowed puzzle
    // turns up.
    for (int i = 0; i < 10; ++i) EXPECT_TRUE(c.allowed.count(MyLevel::GetNextDailyPicNo())) << c.finished;
  }
}

// The page fetches the daily puzzle's pictures ahead: the look must name the puzzle the daily then
// opens and leave the game's random sequence as it was.
TEST_F(Levels, PeekNamesTheComingDailyWithoutDrawing) {
  for (const char* finished : {"", "7,8", "1,2,3,4,5,6,7,8"}) {
    // ChoosePicNoPlay(true) appends its puzzle to this record, so each case has to write it
    // afresh.
    host().m_strings["FinishedPics"] = finished;
    const int peeked = MyLevel::PeekNextDailyPicNo();
    EXPECT_EQ(MyLevel::PeekNextDailyPicNo(), peeked) << finished;
    EXPECT_EQ(MyLevel::ChoosePicNoPlay(true), std::to_string(peeked)) << finished;
  }
}

TEST_F(Levels, DailyWithAnEmptyCatalogueHasNothingToPlay) {
  AllPics.clear();
  EXPECT_EQ(MyLevel::GetNextDailyPicNo(), -1);
  EXPECT_EQ(MyLevel::ChoosePicNoPlay(true), "-1");
  // The -1 must not be appended as if it were a puzzle. The key is counted, because reading it
  // with [] would create it.
  EXPECT_EQ(host().m_strings.count("FinishedPics"), 0u);
}

TEST_F(Levels, DailyPuzzleCountsAsFinishedWhenStarted) {
  host().m_strings["FinishedPics"] = "1";
  std::string id = MyLevel::ChoosePicNoPlay(true);
  EXPECT_TRUE(id == "7" || id == "8") << id;
  EXPECT_EQ(PicNoPlay, id);
  // The daily is recorded when it is chosen, before it is solved, so a daily left half-way is not
  // drawn again while unfinished ones remain.
  EXPECT_EQ(host().m_strings["FinishedPics"], "1," + id);
}

TEST_F(Levels, OrdinaryPlaysPicNoOrAllDone) {
  LevelNo = 3;
  PicNo = 5;
  EXPECT_EQ(MyLevel::ChoosePicNoPlay(false), "5");
  PicNo = -1;
  EXPECT_EQ(MyLevel::ChoosePicNoPlay(false), "-1");
  // PicNo 5 is valid here, so the -1 can only come from the level.
  LevelNo = 10;  // past the 9 puzzles
  PicNo = 5;
  EXPECT_EQ(MyLevel::ChoosePicNoPlay(false), "-1");
}

TEST_F(Levels, SpecialNeedsLevelAbove200AndIsFoundBySubstring) {
  SpecialPics.push_back(MakePics("s1", 1));
  // With 300 puzzles, levels 200 and 201 both lie inside the catalogue, so the level limit for
  // specials is tested apart from the case where ordinary puzzles have run out.
  SetCatalogue(std::vector<int>(300, 1));
  PicNo = 4;

  LevelNo = 200;
  // At a chance of 15 %, 200 choices without a special would be next to impossible, so this shows
  // that level 200 is still too low.
  for (int i = 0; i < 200; ++i) ASSERT_EQ(MyLevel::ChoosePicNoPlay(false), "4");

  LevelNo = 201;
  int specials = 0;
  for (int i = 0; i < 1000; ++i) specials += MyLevel::ChoosePicNoPlay(false) == "s1";
  // About 150 of 1000 are expected with a spread of about 11, so the limits of 100 and 200 lie
  // more than four spreads away.
  EXPECT_GT(specials, 100);  // about 15 %
  EXPECT_LT(specials, 200);

  // Finishing s10 hides s1 as well.
  host().m_strings["FinishedPics"] = "5,s10";
  for (int i = 0; i < 200; ++i) ASSERT_EQ(MyLevel::ChoosePicNoPlay(false), "4");
}

TEST_F(Levels, SpecialIsAlwaysPlayedOnceEveryOrdinaryPuzzleIsDone) {
  SpecialPics.push_back(MakePics("s3", 1));
  SetCatalogue(std::vector<int>(250, 1));
  // Level 251 is one past the 250 puzzles, and there the special no longer depends on chance.
  // Choosing it does not finish it, so it comes back on all 50 calls.
  LevelNo = 251;
  PicNo = -1;
  for (int i = 0; i < 50; ++i) ASSERT_EQ(MyLevel::ChoosePicNoPlay(false), "s3");
  host().m_strings["FinishedPics"] = "s3";
  EXPECT_EQ(MyLevel::ChoosePicNoPlay(false), "-1");
}

TEST_F(Levels, FinishedPicsAppends) {
  MyLevel::AddFinishedPic("4");
  EXPECT_EQ(MyLevel::GetFinishedPics(), "4");
  MyLevel::AddFinishedPic("s2");
  MyLevel::AddFinishedPic("4");
  // Nothing is sorted or merged: a puzzle finished twice is listed twice, and the first entry gets
  // no leading comma.
  EXPECT_EQ(MyLevel::GetFinishedPics(), "4,s2,4");
}

TEST_F(Levels, BigLevel) {
  // Ten levels make one big level. Level 15 has 14 levels behind it: one full ten gives big level
  // 2, and the remaining 4 of 10 give progress 0.4.
  struct Case {
    int level;
    float big, progress;
  } cases[] = {{1, 1, 0.0f}, {2, 1, 0.1f}, {10, 1, 0.9f}, {11, 2, 0.0f}, {15, 2, 0.4f}, {101, 11, 0.0f}};
  for (const auto& c : cases) {
    LevelNo = c.level;
    auto v = MyLevel::GetLevelBigNo();
    ASSERT_EQ(v.size(), 2u);
    EXPECT_FLOAT_EQ(v[0], c.big) << c.level;
    EXPECT_FLOAT_EQ(v[1], c.progress) << c.level;
  }
}

TEST_F(Levels, OrdinaryLevelUpRecordsAndReports) {
  host().m_strings["FinishedPics"] = "1";
  host().m_strings["PicOrder"] = "0,1,2,3,4,5,6,7";
  host().m_strings["PlayedTiles"] = "2";
  host().m_ints["NoTimesLettersRemoved"] = 2;
  LevelNo = 2;
  PicNo = 3;
  PicNoPlay = "3";
  MyLevel::LevelUp(false);

  EXPECT_EQ(LevelNo, 3);
  EXPECT_EQ(PicNo, 2);  // the last unfinished puzzle of pool 1
  // The finished puzzle's own keys first, then the record, the next puzzle and the level.
  std::vector<HostCall> writes{Call("SetPrefString", {"PicOrder", ""}),
                               Call("SetPrefString", {"PlayedTiles", ""}),
                               Call("SetPrefInt", {"NoTimesLettersRemoved", "0"}),
                               Call("SetPrefString", {"FinishedPics", "1,3"}),
                               Call("SetPrefInt", {"PicNo", "2"}),
                               Call("SetPrefInt", {"LevelNo", "3"})};
  EXPECT_EQ(host().PrefWrites(), writes);
  // The event name carries 3, the level after the rise. Calls and preference writes are kept in
  // separate lists, so their order relative to each other is not checked.
  std::vector<HostCall> calls{Call("SubmitScore", {"puzzles_solved", "2"}),
                              Call("CheckAchievements", {"1", "2"}),
                              Call("AnalyticsRecordEvent", {"LevelUp_3"})};
  EXPECT_EQ(host().Calls(), calls);
}

TEST_F(Levels, SpecialLevelUpKeepsLevelAndCancelsItsReminder) {
  struct Case {
    const char* id;
    const char* count;
  } cases[] = {{"s12", "12"}, {"s", "0"}, {"sx", "0"}};
  for (const auto& c : cases) {
    // The reset empties FinishedPics, so the record after each case is that case's id alone.
    host().Reset();
    LevelNo = 230;
    PicNo = 4;
    PicNoPlay = c.id;
    MyLevel::LevelUp(false);
    EXPECT_EQ(LevelNo, 230);
    EXPECT_EQ(PicNo, 4);
    std::vector<HostCall> writes{
        Call("SetPrefString", {"PicOrder", ""}), Call("SetPrefString", {"PlayedTiles", ""}),
        Call("SetPrefInt", {"NoTimesLettersRemoved", "0"}), Call("SetPrefString", {"FinishedPics", c.id})};
    EXPECT_EQ(host().PrefWrites(), writes) << c.id;
    // The digits after the s go to CheckAchievements as a number: s12 gives 12, while s and sx
    // have none and give 0.
    std::vector<HostCall> calls{Call("CheckAchievements", {"4", c.count}),
                                Call("AnalyticsRecordEvent", {std::string("LevelUp_") + c.id}),
                                Call("CancelNotification", {"5"})};
    EXPECT_EQ(host().Calls(), calls) << c.id;
  }
}

TEST_F(Levels, DailyLevelUpCountsSolvedDailies) {
  host().m_strings["FinishedPics"] = "2,7";
  host().m_ints["no_daily_solved"] = 4;
  LevelNo = 12;
  PicNo = 3;
  PicNoPlay = "7";
  MyLevel::LevelUp(true);
  EXPECT_EQ(LevelNo, 12);
  // The daily was recorded when it was chosen, so finishing it must not append 7 a second time.
  EXPECT_EQ(host().m_strings["FinishedPics"], "2,7");
  std::vector<HostCall> writes{
      Call("SetPrefInt", {"no_daily_solved", "5"}), Call("SetPrefString", {"PicOrder", ""}),
      Call("SetPrefString", {"PlayedTiles", ""}), Call("SetPrefInt", {"NoTimesLettersRemoved", "0"})};
  EXPECT_EQ(host().PrefWrites(), writes);
  std::vector<HostCall> calls{Call("SubmitScore", {"daily_solved", "5"}),
                              Call("CheckAchievements", {"3", "5"})};
  EXPECT_EQ(host().Calls(), calls);
}

// A process stopped after any write of a finish, then started again, goes on from a sound state: the
// puzzle it plays never carries the finished puzzle's tile order or played tiles, and the level is
// never counted twice (the next finish counts it once more, not twice).
TEST_F(Levels, FinishStoppedAfterAnyWriteStartsAgainFromASoundState) {
  const auto prepare = [this] {
    host().Reset();
    host().m_ints["LevelNo"] = 2;
    host().m_ints["PicNo"] = 3;
    host().m_strings["FinishedPics"] = "1";
    host().m_strings["PicOrder"] = "7,6,5,4,3,2,1,0";  // tiles 6 and 7 hold the two answers
    host().m_strings["PlayedTiles"] = "6,7";
    host().m_ints["NoTimesLettersRemoved"] = 1;
    // CheckPicNo loads level 2 and puzzle 3 into the globals; PicNoPlay is then set by hand
    // because no puzzle is chosen here.
    MyLevel::CheckPicNo();
    PicNoPlay = "3";
  };
  prepare();
  MyLevel::LevelUp(false);
  const size_t total = host().PrefWrites().size();
  // The six writes are the three clears, then FinishedPics, PicNo and LevelNo. A new write in
  // LevelUp changes this number and the limit of 3 used further down.
  ASSERT_EQ(total, 6u);
  for (size_t k = 0; k <= total; ++k) {
    SCOPED_TRACE(k);
    prepare();
    // The host lets k writes through and drops the rest, as if the process had ended there; -1
    // lifts the limit again.
    host().m_writesLeft = static_cast<int>(k);
    MyLevel::LevelUp(false);
    host().m_writesLeft = -1;
    // Started again.
    MyLevel::CheckPicNo();
    const std::string play = MyLevel::ChoosePicNoPlay(false);
    ASSERT_NE(play, "-1");
    // Puzzle ids start at 1 and AllPics at 0. The new game reads the stored tile keys, which shows
    // what the player would see.
    MyGame game(*AllPics[size_t(std::stoi(play) - 1)], 0);
    int played = 0;
    for (const MyTile& t : game.m_tiles) played += t.m_played ? 1 : 0;
    if (k == 0) {
      EXPECT_EQ(play, "3");  // nothing written: the solved puzzle comes back as it was
      EXPECT_TRUE(game.IsSolved());
    } else {
      // At k = 1 only PicOrder is cleared and PlayedTiles still holds 6,7, yet no tile may count
      // as played.
      EXPECT_EQ(played, 0) << "puzzle " << play;
    }
    EXPECT_TRUE(LevelNo == 2 || LevelNo == 3);
    if (LevelNo == 3) {
      EXPECT_NE(play, "3");  // a counted puzzle is not offered to count again
    }
    // The game may move on to another puzzle only once puzzle 3 is in the record; otherwise its
    // finish would be lost.
    if (play != "3") {
      EXPECT_NE(host().m_strings["FinishedPics"].find('3'), std::string::npos);
    }
    // The counter's reset is the third write, so the old value 1 survives for k = 0 to 2.
    EXPECT_EQ(host().m_ints["NoTimesLettersRemoved"], k >= 3 ? 0 : 1);
  }
  EXPECT_EQ(LevelNo, 3);
}

TEST_F(Levels, DailySolvedCountStopsAtTheLargestInt) {
  // One more would overflow a signed int, which is undefined in C++, so the count has to stay
  // where it is.
  host().m_ints["no_daily_solved"] = 2147483647;
  PicNoPlay = "7";
  MyLevel::LevelUp(true);
  EXPECT_EQ(host().m_ints["no_daily_solved"], 2147483647);
}

TEST_F(Levels, LevelUpWithoutAPuzzleRecordsNothing) {
  // The value -1 is what ChoosePicNoPlay gives when nothing is left, so a finish with that id must
  // neither raise the level nor reach the record.
  for (const char* id : {"", "-1"}) {
    PicNoPlay = id;
    LevelNo = 4;
    MyLevel::LevelUp(false);
    EXPECT_EQ(LevelNo, 4);
    EXPECT_TRUE(host().PrefWrites().empty());
    EXPECT_TRUE(host().Calls().empty());
  }
}

TEST_F(Levels, LastOrdinaryPuzzleLeavesNothingToPlay) {
  host().m_strings["FinishedPics"] = "1,2,3,4,5,6,7";
  LevelNo = 8;
  PicNoPlay = "8";
  MyLevel::LevelUp(false);
  EXPECT_EQ(PicNo, -1);
  EXPECT_EQ(host().m_ints["PicNo"], -1);
  // The level is now 9 and still within the catalogue, so the -1 comes from PicNo and not from the
  // level check.
  EXPECT_EQ(MyLevel::ChoosePicNoPlay(false), "-1");
}

TEST_F(Levels, RewardsAfterLevelUp) {
  // LevelNo is the level after the rise, so 11 means ten levels are done. A daily or special at
  // level 11 gets its own reward, ahead of the unlock. The unlock at 11 credits 0; later tens
  // alternate, with hnt_add at 21 and 41 and hnt_remove at 31 and 51.
  struct Case {
    const char* picNoPlay;
    bool daily;
    int level;
    int result;
    const char* type;
    int amount;
    const char* title;
  } cases[] = {
      {"7", true, 11, 5, "hnt_remove", 10, "DAILY CHALLENGE COMPLETE!"},
      {"s1", false, 11, 6, "hnt_remove", 30, "MYSTERY LEVEL SOLVED!"},
      {"10", false, 11, 4, "hnt_remove", 0, "DAILY CHALLENGE UNLOCKED!"},
      {"20", false, 21, 2, "hnt_add", 1, "LEVEL UP!"},
      {"30", false, 31, 2, "hnt_remove", 1, "LEVEL UP!"},
      {"40", false, 41, 2, "hnt_add", 1, "LEVEL UP!"},
      {"50", false, 51, 2, "hnt_remove", 1, "LEVEL UP!"},
      {"14", false, 15, 0, "", 0, ""},
      {"19", false, 20, 0, "", 0, ""},
      {"1", false, 2, 0, "", 0, ""},
  };
  for (const auto& c : cases) {
    PicNoPlay = c.picNoPlay;
    LevelNo = c.level;
    MyLevel::LevelReward r = MyLevel::GetLevelReward(c.daily);
    EXPECT_EQ(r.result, c.result) << c.picNoPlay << " at " << c.level;
    EXPECT_EQ(r.type, c.type) << c.picNoPlay << " at " << c.level;
    EXPECT_EQ(r.amount, c.amount) << c.picNoPlay << " at " << c.level;
    EXPECT_EQ(r.title, c.title) << c.picNoPlay << " at " << c.level;
  }
  PicNoPlay = "20";
  LevelNo = 21;
  EXPECT_EQ(MyLevel::GetLevelReward(false).text, "You have won a free hint!");
}

}  // namespace
