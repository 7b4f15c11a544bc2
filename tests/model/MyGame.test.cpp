// The puzzle in play: shuffle and saved order, taps, both hints, restoring after a restart.
#include "model/MyGame.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>

#include "base/Globals.h"
#include "base/KestuUtil.h"
#include "base/Random48.h"
#include "engine/ProcessState.h"
#include "support/FakeHost.h"
#include "support/LogCapture.h"

namespace {

using testsupport::HostCall;
using testsupport::LogCapture;
using testsupport::ScopedFakeHost;

// Plays small made-up puzzles against a fake host whose maps stand in for the saved settings. A
// test builds a MyGame, taps tiles or takes hints, then compares tiles, slots, the texts
// "PicOrder" and "PlayedTiles", and the host calls. A restart is a second MyGame on the same host,
// which has to rebuild its state from those two texts. The shuffle draws from one global random
// sequence, so the fixture seeds it before each test and some tests seed it again.
constexpr long kSeed = 20130101;

// Answers differ in red and decoys in green, so no colour occurs twice: Record(3, 5) gives
// (10,0,0) to (12,0,0) and (0,10,0) to (0,14,0). Tests can therefore find a tile's origin by its
// colour.
MyPics Record(int answers, int decoys) {
  std::vector<RgbColor> a, d;
  std::vector<std::string> names;
  for (int i = 0; i < answers; ++i) {
    a.emplace_back(static_cast<unsigned char>(10 + i), 0, 0);
    names.push_back("A" + std::to_string(i));
  }
  for (int i = 0; i < decoys; ++i) d.emplace_back(0, static_cast<unsigned char>(10 + i), 0);
  return MyPics("7", 2, "Seven", a, d, names);
}

// This sequence defines the numbers in "PicOrder": with three answers, 0 to 2 are answers and 3 is
// the first decoy.
std::vector<RgbColor> AllColours(const MyPics& p) {
  std::vector<RgbColor> c = p.m_answers;
  c.insert(c.end(), p.m_decoys.begin(), p.m_decoys.end());
  return c;
}

// Saved order of the tiles: each tile's position in answers-then-decoys.
std::string OrderOf(const MyGame& g, const MyPics& p) {
  std::vector<RgbColor> colours = AllColours(p);
  std::string out;
  for (size_t i = 0; i < g.m_tiles.size(); ++i) {
    if (i) out += ',';
    // The lookup gives the first equal colour, so the number is unambiguous just for records
    // without repeated colours.
    out += std::to_string(KestuUtil::VectorIndex(colours, g.m_tiles[i].m_color));
  }
  return out;
}

// Indices come out ascending. Callers that take [0] rely on at least one such tile.
std::vector<int> TilesWhere(const MyGame& g, bool answer) {
  std::vector<int> out;
  for (int i = 0; i < static_cast<int>(g.m_tiles.size()); ++i) {
    if (g.m_tiles[static_cast<size_t>(i)].m_answer == answer) out.push_back(i);
  }
  return out;
}

class PuzzleInPlay : public ::testing::Test {
 protected:
  // The reset comes first so that it cannot undo the seed and the globals set after it.
  void SetUp() override {
    engine::resetProcessState();
    do_srand48(kSeed);
    LevelNo = 4;
    PicNoPlay = "7";
  }
  // The marker text tells a key that was never written from one saved as empty.
  std::string Pref(const std::string& key) { return m_host->GetPrefString(key, "<unset>"); }

  ScopedFakeHost m_host;
  LogCapture m_log;
  MyPics m_pics = Record(3, 5);
};

TEST_F(PuzzleInPlay, ShuffleDrawsEveryColourOnceAndSavesTheOrder) {
  MyGame game(m_pics, 0);
  EXPECT_TRUE(m_log.has("init Level 4 PicNo 7 PoolId 2 Seven"));
  ASSERT_EQ(game.m_tiles.size(), 8u);
  ASSERT_EQ(game.m_slots.size(), 3u);
  // A set would hide a repeated entry, but the text is also compared with the order of the eight
  // tiles, so eight different entries mean each colour was used once.
  std::set<std::string> positions;
  for (const std::string& e : KestuUtil::split(Pref("PicOrder"), ',')) positions.insert(e);
  EXPECT_EQ(positions, (std::set<std::string>{"0", "1", "2", "3", "4", "5", "6", "7"}));
  EXPECT_EQ(Pref("PicOrder"), OrderOf(game, m_pics));
  EXPECT_EQ(TilesWhere(game, true).size(), 3u);
  for (const MyTile& t : game.m_tiles) {
    EXPECT_FALSE(t.m_played);
    EXPECT_TRUE(t.m_enabled);
    EXPECT_EQ(t.m_answer, KestuUtil::VectorIndex(m_pics.m_answers, t.m_color) >= 0);
  }
  for (const MySlot& s : game.m_slots) EXPECT_EQ(s.m_tile, -1);
  EXPECT_FALSE(game.IsSolved());
}

TEST_F(PuzzleInPlay, ShuffleDependsOnlyOnTheSeed) {
  // The 1 makes a daily game, which ignores the saved order. With 0 the second game would restore
  // the order of the first and the seed would not matter.
  std::string first = OrderOf(MyGame(m_pics, 1), m_pics);
  do_srand48(kSeed);
  EXPECT_EQ(OrderOf(MyGame(m_pics, 1), m_pics), first);
  do_srand48(kSeed + 1);
  EXPECT_NE(OrderOf(MyGame(m_pics, 1), m_pics), first);
}

TEST_F(PuzzleInPlay, SavedOrderIsRestoredWithoutDrawing) {
  // The first entry, 3, puts the first decoy on tile 0; the second, 0, puts the first answer on
  // tile 1.
  m_host->m_strings["PicOrder"] = "3,0,7,1,6,2,5,4";
  MyGame game(m_pics, 0);
  EXPECT_EQ(OrderOf(game, m_pics), "3,0,7,1,6,2,5,4");
  EXPECT_EQ(Pref("PicOrder"), "3,0,7,1,6,2,5,4");
  // If the restore had drawn a number, this would be a later one of the sequence and differ from
  // the first after a fresh seed.
  long next = do_lrand48();
  do_srand48(kSeed);
  EXPECT_EQ(next, do_lrand48());  // the restore took no random draw
}

TEST_F(PuzzleInPlay, LongerSavedOrderUsesItsFirstEightEntries) {
  // The ninth entry is out of range as well, but the order is still accepted and is saved again
  // cut to eight.
  m_host->m_strings["PicOrder"] = "7,6,5,4,3,2,1,0,9";
  MyGame game(m_pics, 0);
  EXPECT_EQ(OrderOf(game, m_pics), "7,6,5,4,3,2,1,0");
  EXPECT_EQ(Pref("PicOrder"), "7,6,5,4,3,2,1,0");
}

TEST_F(PuzzleInPlay, UnusableSavedOrderGivesAFreshSavedShuffle) {
  // In turn: too few entries, 8 beyond the last position 7, 0 twice, letters, a negative number, a
  // space before a digit, empty pieces, and a number too large for an int.
  const char* bad[] = {"1,2,3",           "0,1,2,3,4,5,6,8",          "0,0,1,2,3,4,5,6",
                       "a,b,c,d,e,f,g,h", "0,1,2,3,4,5,6,-1",         "0,1,2,3,4,5,6, 7",
                       ",,,,,,,,",        "0,1,2,3,4,5,6,99999999999"};
  for (const char* saved : bad) {
    m_host->m_strings["PicOrder"] = saved;
    m_log.clear();
    MyGame game(m_pics, 0);
    std::string order = Pref("PicOrder");
    // A multiset keeps repeats, so a shuffle that used a colour twice would fail here.
    std::multiset<std::string> entries;
    for (const std::string& e : KestuUtil::split(order, ',')) entries.insert(e);
    EXPECT_EQ(entries, (std::multiset<std::string>{"0", "1", "2", "3", "4", "5", "6", "7"})) << saved;
    EXPECT_EQ(order, OrderOf(game, m_pics)) << saved;
    EXPECT_EQ(m_log.countContaining("PicOrder ignored"), 1) << saved;
  }
}

TEST_F(PuzzleInPlay, TappingAnswersFillsSlotsInOrderAndOnlyOnce) {
  MyGame game(m_pics, 0);
  std::vector<int> answers = TilesWhere(game, true);
  // The third answer tile is tapped first and still lands in slot 0: any answer goes to the next
  // free slot. Tapping it again gives -1 and leaves slot 1 empty.
  EXPECT_EQ(game.PlayTile(answers[2]), 0);  // slot order, whatever the colour
  EXPECT_EQ(game.PlayTile(answers[2]), -1);
  EXPECT_EQ(game.m_slots[1].m_tile, -1);
  EXPECT_EQ(game.PlayTile(answers[0]), 1);
  EXPECT_FALSE(game.IsSolved());
  EXPECT_EQ(game.PlayTile(answers[1]), 2);
  EXPECT_TRUE(game.IsSolved());
  EXPECT_EQ(game.m_slots[0].m_tile, answers[2]);
  for (int t : answers) {
    EXPECT_TRUE(game.m_tiles[static_cast<size_t>(t)].m_played);
    EXPECT_TRUE(game.m_tiles[static_cast<size_t>(t)].m_enabled);  // placed answers stay visible
  }
  std::string expected = std::to_string(answers[0]) + "," + std::to_string(answers[1]) + "," +
                         std::to_string(answers[2]);  // ascending: answers are listed in index order
  EXPECT_EQ(Pref("PlayedTiles"), expected);
}

TEST_F(PuzzleInPlay, WrongTileIsEliminatedOnceThenInert) {
  MyGame game(m_pics, 0);
  int decoy = TilesWhere(game, false)[0];
  // -1 stands both for a wrong tile and for a tap that is ignored. The first tap is told apart by
  // the tile being switched off and saved, the second by the absence of any write.
  EXPECT_EQ(game.PlayTile(decoy), -1);
  EXPECT_FALSE(game.m_tiles[static_cast<size_t>(decoy)].m_enabled);
  EXPECT_TRUE(game.m_tiles[static_cast<size_t>(decoy)].m_played);
  EXPECT_EQ(Pref("PlayedTiles"), std::to_string(decoy));
  m_host->ClearPrefWrites();
  EXPECT_EQ(game.PlayTile(decoy), -1);
  EXPECT_TRUE(m_host->PrefWrites().empty());
  for (const MySlot& s : game.m_slots) EXPECT_EQ(s.m_tile, -1);
}

TEST_F(PuzzleInPlay, TileIndexOutsideTheRowChangesNothing) {
  MyGame game(m_pics, 0);
  m_host->ClearPrefWrites();
  // The row has indices 0 to 7, so 8 is the first one past its end.
  for (int t : {-1, 8, 1000}) EXPECT_EQ(game.PlayTile(t), -1);
  EXPECT_TRUE(m_host->PrefWrites().empty());
}

TEST_F(PuzzleInPlay, RestartRestoresOrderPlayedAndEliminatedTiles) {
  std::string order;
  std::vector<int> answers, decoys;
  {
    MyGame game(m_pics, 0);
    order = Pref("PicOrder");
    answers = TilesWhere(game, true);
    decoys = TilesWhere(game, false);
    // The taps are deliberately out of index order, so the replay in the reopened game can fill
    // the slots differently.
    game.PlayTile(answers[2]);
    game.PlayTile(decoys[1]);
    game.PlayTile(answers[0]);
  }
  MyGame again(m_pics, 0);
  EXPECT_EQ(Pref("PicOrder"), order);
  EXPECT_EQ(TilesWhere(again, true), answers);
  // Replayed in index order: the slots hold the same tiles, maybe in another order.
  std::set<int> inSlots = {again.m_slots[0].m_tile, again.m_slots[1].m_tile};
  EXPECT_EQ(inSlots, (std::set<int>{answers[0], answers[2]}));
  EXPECT_EQ(again.m_slots[2].m_tile, -1);
  EXPECT_FALSE(again.m_tiles[static_cast<size_t>(decoys[1])].m_enabled);
  EXPECT_TRUE(again.m_tiles[static_cast<size_t>(answers[2])].m_enabled);
  EXPECT_FALSE(again.m_tiles[static_cast<size_t>(answers[1])].m_played);
  // Two answers were restored, so the next one goes to the third slot.
  EXPECT_EQ(again.PlayTile(answers[1]), 2);
  EXPECT_TRUE(again.IsSolved());
}

TEST_F(PuzzleInPlay, GarbageInPlayedTilesIsSkipped) {
  m_host->m_strings["PicOrder"] = "0,1,2,3,4,5,6,7";  // tiles 0-2 are the answers
  // Five entries are skipped with a log line: "x", the empty one, 99, -1 and "4 ", whose trailing
  // space keeps it from being read as 4. The second 1 is a valid index of a tile already played,
  // so it changes nothing and is not logged.
  m_host->m_strings["PlayedTiles"] = "x,1,,99,-1,1,4 ,2";
  MyGame game(m_pics, 0);
  EXPECT_TRUE(game.m_tiles[1].m_played);
  EXPECT_TRUE(game.m_tiles[2].m_played);
  EXPECT_FALSE(game.m_tiles[4].m_played);
  EXPECT_EQ(game.m_slots[0].m_tile, 1);
  EXPECT_EQ(game.m_slots[1].m_tile, 2);
  EXPECT_EQ(Pref("PlayedTiles"), "1,2");
  EXPECT_EQ(m_log.countContaining("PlayedTiles entry ignored"), 5);
}

TEST_F(PuzzleInPlay, SolvedSavedGameIsSolvedOnOpening) {
  m_host->m_strings["PicOrder"] = "0,1,2,3,4,5,6,7";
  // Tile 5 is a decoy here; it comes back eliminated beside the three placed answers.
  m_host->m_strings["PlayedTiles"] = "0,1,2,5";
  MyGame game(m_pics, 0);
  EXPECT_TRUE(game.IsSolved());
  EXPECT_FALSE(game.m_tiles[5].m_enabled);
}

// Records which settings are read, to show what a daily game leaves alone.
class ReadRecordingHost : public testsupport::FakeHost {
 public:
  // Notes the key before passing the call on, so reads of missing keys are recorded too. Text
  // reads are enough, as both keys of interest hold text.
  std::string GetPrefString(const std::string& key, const std::string& def) override {
    m_reads.insert(key);
    return FakeHost::GetPrefString(key, def);
  }
  std::set<std::string> m_reads;
};

TEST_F(PuzzleInPlay, DailyGameKeepsNothing) {
  ReadRecordingHost host;
  // Both keys hold usable values, so a daily game that did read them would show tiles 0 and 1 as
  // played.
  host.m_strings["PicOrder"] = "0,1,2,3,4,5,6,7";
  host.m_strings["PlayedTiles"] = "0,1";
  SetHost(&host);
  MyGame game(m_pics, 1);
  for (const MyTile& t : game.m_tiles) EXPECT_FALSE(t.m_played);
  int decoy = TilesWhere(game, false)[0];
  game.PlayTile(TilesWhere(game, true)[0]);
  game.PlayTile(decoy);
  game.HintRemoveLetters();
  // The fixture's host goes back in before the local one is destroyed; the checks below read the
  // local object directly.
  SetHost(&m_host.host());
  EXPECT_EQ(host.m_reads.count("PicOrder"), 0u);
  EXPECT_EQ(host.m_reads.count("PlayedTiles"), 0u);
  // Rules out these two keys alone; other settings may be written.
  for (const HostCall& w : host.PrefWrites()) {
    EXPECT_NE(w.args[0], "PicOrder");
    EXPECT_NE(w.args[0], "PlayedTiles");
  }
  EXPECT_EQ(host.m_strings["PicOrder"], "0,1,2,3,4,5,6,7");
  EXPECT_EQ(host.m_strings["PlayedTiles"], "0,1");
}

TEST_F(PuzzleInPlay, AddLetterHintPlacesAnAnswerAndCountsIt) {
  m_host->m_ints["no_hints_used"] = 4;
  MyGame game(m_pics, 0);
  int first = TilesWhere(game, true)[0];
  game.PlayTile(first);
  m_host->ClearPrefWrites();
  std::vector<int> r = game.HintAddLetter();
  ASSERT_EQ(r.size(), 2u);
  // The result is the tile and its slot. Slot 0 holds the tapped answer, so the hint fills slot 1.
  EXPECT_EQ(r[1], 1);
  EXPECT_NE(r[0], first);
  EXPECT_TRUE(game.m_tiles[static_cast<size_t>(r[0])].m_answer);
  EXPECT_TRUE(game.m_tiles[static_cast<size_t>(r[0])].m_played);
  EXPECT_EQ(game.m_slots[1].m_tile, r[0]);
  EXPECT_EQ(m_host->m_ints["no_hints_used"], 5);
  // The stored 4 becomes 5, and the host is told the new total once.
  EXPECT_EQ(m_host->Calls(), (std::vector<HostCall>{{"CheckAchievements", {"2", "5"}}}));
  // The hinted tile is saved with the next write of the played tiles, not by the hint.
  EXPECT_EQ(Pref("PlayedTiles"), std::to_string(first));
}

TEST_F(PuzzleInPlay, AddLetterHintOnTheLastSlotSolvesAndThenDoesNothing) {
  MyGame game(m_pics, 0);
  for (int i = 0; i < 3; ++i) ASSERT_EQ(game.HintAddLetter().size(), 2u);
  EXPECT_TRUE(game.IsSolved());
  EXPECT_EQ(m_host->m_ints["no_hints_used"], 3);
  m_host->ClearCalls();
  // With every slot filled the hint returns an empty list and neither counts itself nor calls the
  // host.
  EXPECT_TRUE(game.HintAddLetter().empty());
  EXPECT_EQ(m_host->m_ints["no_hints_used"], 3);
  EXPECT_TRUE(m_host->Calls().empty());
}

TEST_F(PuzzleInPlay, DecoyOfAnAnswerColourIsAnExtraAnswerTile) {
  // The first decoy has the colour of the first answer. Tiles are marked as answers by colour, so
  // four tiles qualify for three slots and the last one tapped finds no room.
  MyPics pics("d", 1, "dup", {{1, 1, 1}, {2, 2, 2}, {3, 3, 3}},
              {{1, 1, 1}, {4, 4, 4}, {5, 5, 5}, {6, 6, 6}, {7, 7, 7}}, {"a", "b", "c"});
  MyGame game(pics, 1);
  std::vector<int> answers = TilesWhere(game, true);
  ASSERT_EQ(answers.size(), 4u);  // the decoy equal to an answer counts as an answer tile
  EXPECT_EQ(game.PlayTile(answers[0]), 0);
  EXPECT_EQ(game.PlayTile(answers[1]), 1);
  EXPECT_EQ(game.PlayTile(answers[2]), 2);
  EXPECT_EQ(game.PlayTile(answers[3]), -1);  // no slot left
  EXPECT_TRUE(game.IsSolved());
  EXPECT_TRUE(game.HintAddLetter().empty());
}

TEST_F(PuzzleInPlay, RemoveLettersHintEliminatesOneDecoyAndIsRestored) {
  m_host->m_ints["NoTimesLettersRemoved"] = 2;
  int removed = -1;
  {
    MyGame game(m_pics, 0);
    EXPECT_EQ(game.HintRemoveLetters(), 1);
    std::vector<int> gone;
    for (int t : TilesWhere(game, false)) {
      if (!game.m_tiles[static_cast<size_t>(t)].m_enabled) gone.push_back(t);
    }
    ASSERT_EQ(gone.size(), 1u);
    removed = gone[0];
    EXPECT_TRUE(game.m_tiles[static_cast<size_t>(removed)].m_played);
    // Unlike the hint that adds a letter, this one saves the played tiles at once, so the reopened
    // game below finds the tile eliminated.
    EXPECT_EQ(Pref("PlayedTiles"), std::to_string(removed));
    EXPECT_EQ(m_host->m_ints["NoTimesLettersRemoved"], 3);
    EXPECT_EQ(m_host->m_ints["no_hints_used"], 1);
    EXPECT_EQ(m_host->CallsNamed("CheckAchievements"),
              (std::vector<HostCall>{{"CheckAchievements", {"2", "1"}}}));
  }
  MyGame again(m_pics, 0);
  EXPECT_FALSE(again.m_tiles[static_cast<size_t>(removed)].m_enabled);
}

TEST_F(PuzzleInPlay, RemoveLettersHintWithNoDecoyLeftReturnsZero) {
  MyGame game(m_pics, 0);
  // Five decoys allow exactly five hints; the sixth returns 0, leaves both counters at 5 and
  // writes nothing.
  for (int i = 0; i < 5; ++i) ASSERT_EQ(game.HintRemoveLetters(), 1);
  for (int t : TilesWhere(game, false)) EXPECT_FALSE(game.m_tiles[static_cast<size_t>(t)].m_enabled);
  for (int t : TilesWhere(game, true)) EXPECT_TRUE(game.m_tiles[static_cast<size_t>(t)].m_enabled);
  m_host->ClearPrefWrites();
  m_host->ClearCalls();
  EXPECT_EQ(game.HintRemoveLetters(), 0);
  EXPECT_EQ(m_host->m_ints["NoTimesLettersRemoved"], 5);
  EXPECT_EQ(m_host->m_ints["no_hints_used"], 5);
  EXPECT_TRUE(m_host->PrefWrites().empty());
  EXPECT_TRUE(m_host->Calls().empty());
}

// One journal of settings writes and host calls together, to show their relative order.
class JournalHost : public testsupport::FakeHost {
 public:
  // The fake host lists writes and calls separately, which loses their order relative to each
  // other. Each override adds to one journal and then forwards, so stored values still work.
  void SetPrefString(const std::string& key, const std::string& value) override {
    m_journal.push_back({"SetPrefString", {key, value}});
    FakeHost::SetPrefString(key, value);
  }
  void SetPrefInt(const std::string& key, int value) override {
    m_journal.push_back({"SetPrefInt", {key, std::to_string(value)}});
    FakeHost::SetPrefInt(key, value);
  }
  void CheckAchievements(int kind, int count) override {
    m_journal.push_back({"CheckAchievements", {std::to_string(kind), std::to_string(count)}});
    FakeHost::CheckAchievements(kind, count);
  }
  std::vector<HostCall> m_journal;
};

TEST_F(PuzzleInPlay, WritesComeInTheirOrder) {
  JournalHost host;
  host.m_strings["PicOrder"] = "0,1,2,3,4,5,6,7";
  host.m_strings["PlayedTiles"] = "2,0";
  SetHost(&host);
  MyGame game(m_pics, 0);
  // The order first, then one write per replayed tile, in the stored order, each listing ascending.
  EXPECT_EQ(host.m_journal, (std::vector<HostCall>{{"SetPrefString", {"PicOrder", "0,1,2,3,4,5,6,7"}},
                                                   {"SetPrefString", {"PlayedTiles", "2"}},
                                                   {"SetPrefString", {"PlayedTiles", "0,2"}}}));
  host.m_journal.clear();
  ASSERT_EQ(game.HintRemoveLetters(), 1);
  int removed = -1;
  // In this order tiles 0 to 2 are the answers, so an eliminated tile can be found from 3 on.
  for (int t = 3; t < 8; ++t) {
    if (!game.m_tiles[static_cast<size_t>(t)].m_enabled) removed = t;
  }
  ASSERT_GE(removed, 3);
  // The removed tile has the highest index of the three, so it ends the ascending list: with tile
  // 5 gone the text is "0,2,5". The total is stored before the host hears of it.
  EXPECT_EQ(host.m_journal,
            (std::vector<HostCall>{{"SetPrefInt", {"NoTimesLettersRemoved", "1"}},
                                   {"SetPrefString", {"PlayedTiles", "0,2," + std::to_string(removed)}},
                                   {"SetPrefInt", {"no_hints_used", "1"}},
                                   {"CheckAchievements", {"2", "1"}}}));
  SetHost(&m_host.host());
}

TEST_F(PuzzleInPlay, CountsAtTheTopOfTheIntRangeStayThere) {
  // One more than INT_MAX would overflow a signed int, which is undefined, so the counters have to
  // stop there; the host is still called for each hint.
  m_host->m_ints["NoTimesLettersRemoved"] = INT_MAX;
  m_host->m_ints["no_hints_used"] = INT_MAX;
  MyGame game(m_pics, 0);
  ASSERT_EQ(game.HintRemoveLetters(), 1);
  EXPECT_EQ(m_host->m_ints["NoTimesLettersRemoved"], INT_MAX);
  EXPECT_EQ(m_host->m_ints["no_hints_used"], INT_MAX);
  ASSERT_EQ(game.HintAddLetter().size(), 2u);
  EXPECT_EQ(m_host->m_ints["no_hints_used"], INT_MAX);
  EXPECT_EQ(m_host->CallsNamed("CheckAchievements"),
            (std::vector<HostCall>{{"CheckAchievements", {"2", std::to_string(INT_MAX)}},
                                   {"CheckAchievements", {"2", std::to_string(INT_MAX)}}}));
}

TEST_F(PuzzleInPlay, RecordsWithoutEightColoursStayPlayable) {
  struct Case {
    int answers, decoys;
    size_t slots;
  };
  // Seven, nine, two and nine colours, then eight with no answer. The row always has eight tiles,
  // and the slots follow the answers but stop at eight.
  const Case cases[] = {{3, 4, 3}, {3, 6, 3}, {2, 0, 2}, {9, 0, 8}, {0, 8, 0}};
  for (const Case& c : cases) {
    MyPics pics = Record(c.answers, c.decoys);
    // Without this the next record would find the order and played tiles saved for the previous
    // one.
    m_host->Reset();
    MyGame game(pics, 0);
    ASSERT_EQ(game.m_tiles.size(), 8u) << c.answers << "+" << c.decoys;
    ASSERT_EQ(game.m_slots.size(), c.slots) << c.answers << "+" << c.decoys;
    for (int t = 0; t < 8; ++t) {
      if (game.m_tiles[static_cast<size_t>(t)].m_answer) game.PlayTile(t);
    }
    EXPECT_TRUE(game.IsSolved()) << c.answers << "+" << c.decoys;
    // Reopening restores the same state from what was saved.
    MyGame again(pics, 0);
    EXPECT_TRUE(again.IsSolved()) << c.answers << "+" << c.decoys;
    // Compares as many characters as were saved, so a saved order shorter than the row is
    // accepted.
    EXPECT_EQ(Pref("PicOrder"), OrderOf(again, pics).substr(0, Pref("PicOrder").size()));
  }
  // Four of the five records lack exactly eight colours. The log is not cleared between cases, so
  // their lines add up.
  EXPECT_GE(m_log.countContaining("colours for 8 tiles"), 4);
}

TEST_F(PuzzleInPlay, PuzzleWithoutAnswersIsSolvedAtOnce) {
  MyPics pics = Record(0, 8);
  MyGame game(pics, 1);
  // There is no slot to fill, so the puzzle counts as solved before any tap, and the hint has
  // nothing to place.
  EXPECT_TRUE(game.IsSolved());
  EXPECT_TRUE(game.HintAddLetter().empty());
}

}  // namespace
