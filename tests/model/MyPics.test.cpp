// Reading the puzzle catalogue: fields, colour lists, specials and their date windows, bad lines.
#include "model/MyPics.h"

#include <gtest/gtest.h>

#include "base/MyLevel.h"
#include "base/WallClock.h"
#include "engine/FileUtils.h"
#include "engine/ProcessState.h"
#include "support/LogCapture.h"
#include "support/Support.h"

namespace {

using testsupport::LogCapture;

// A line of six fields with the given colour lists.
std::string Line(const std::string& id, const std::string& answers, const std::string& decoys,
                 const std::string& names, const std::string& pool = "1") {
  // Joins the fields in catalogue order: id, pool, title, answers, decoys, names. There is no line
  // feed at the end, so a caller that joins several lines adds its own.
  return id + "|" + pool + "|Title " + id + "|" + answers + "|" + decoys + "|" + names;
}

// Three answers and five decoys make the eight colours of a full record, with one name per answer,
// so this line adds no "missing" or "mismatch" entry to the log.
const std::string kEight =
    Line("1", "ff0000,00ff00,0000ff", "111111,222222,333333,444444,555555", "RED,GREEN,BLUE");

// Eight fields: the six of an ordinary line, then the date window and the deadline text. One
// answer and seven decoys again make eight colours, so only the window decides whether the record
// is kept.
std::string Special(const std::string& id, const std::string& window, const std::string& deadline = "soon") {
  return id + "|4|Special " + id + "|ff0000|111111,222222,333333,444444,555555,666666,777777|RED|" + window +
         "|" + deadline;
}

class Catalogue : public ::testing::Test {
 protected:
  // The date goes in as day, month, year. Fixing it at 15 June 2026 keeps the window cases below
  // independent of the day the tests run.
  void Parse(const std::string& text) { MyLevel::ParseLevels(text, 15, 6, 2026); }
  // AllPics and SpecialPics are globals that outlive a test, so process state is reset after each
  // one.
  void TearDown() override { engine::resetProcessState(); }
  LogCapture m_log;
};

TEST_F(Catalogue, ParsesEveryFieldOfAnOrdinaryLine) {
  // The second answer is in upper case on purpose: hex digits are read in either case.
  Parse("7|3|Red Barn|ff0000,00FF00,0000ff|111111,222222,333333,444444,555555|RED,GREEN,BLUE\n");
  ASSERT_EQ(AllPics.size(), 1u);
  const MyPics& p = *AllPics[0];
  EXPECT_EQ(p.m_id, "7");
  EXPECT_EQ(p.m_pool, 3);
  EXPECT_EQ(p.m_title, "Red Barn");
  EXPECT_EQ(p.m_answers, (std::vector<RgbColor>{{255, 0, 0}, {0, 255, 0}, {0, 0, 255}}));
  EXPECT_EQ(p.m_decoys.size(), 5u);
  EXPECT_EQ(p.m_decoys[4], RgbColor(0x55, 0x55, 0x55));
  EXPECT_EQ(p.m_names, (std::vector<std::string>{"RED", "GREEN", "BLUE"}));
  EXPECT_EQ(p.m_deadlineText, "");
  EXPECT_TRUE(SpecialPics.empty());
  // Comparing the whole log also proves that a good line causes no cp1 entry. The two numbers are
  // the sizes of the ordinary and the special list.
  EXPECT_EQ(m_log.lines(), (std::vector<std::string>{"loaded 1 0"}));
}

TEST_F(Catalogue, PoolIsTheLeadingNumberOrZero) {
  // Reading stops at the first character that is no digit, so "3abc" gives 3, and text without a
  // leading number gives 0. A number too large for an int stops at the largest int instead of
  // wrapping.
  const std::pair<const char*, int> cases[] = {{"2", 2}, {"3abc", 3}, {"abc", 0},
                                               {"", 0},  {"-1", -1},  {"99999999999", 2147483647}};
  for (const auto& [text, pool] : cases) {
    Parse(Line("1", "ff0000,00ff00,0000ff", "111111,222222,333333,444444,555555", "R,G,B", text));
    ASSERT_EQ(AllPics.size(), 1u);
    EXPECT_EQ(AllPics[0]->m_pool, pool) << '"' << text << '"';
  }
}

// Blank lines and "#" comments are skipped silently; other lines with too few fields are named once.
TEST_F(Catalogue, LinesWithFewerThanSixFieldsAreLeftOutAndNamedOnce) {
  Parse(
      "# a comment\n\n1|1|t|ff0000|111111\n1|1|t|ff0000|111111,222222,333333,444444,555555,666666,777777\n" +
      kEight + "\n|||||\n||||||\n\r\n");
  ASSERT_EQ(AllPics.size(), 2u);  // the full line and the line of six empty fields, not the one of five
  EXPECT_EQ(AllPics[0]->m_id, "1");
  EXPECT_EQ(AllPics[1]->m_id, "");
  EXPECT_TRUE(m_log.has("loaded 2 0"));
  EXPECT_TRUE(m_log.has("cp1 left out 3 lines with fewer than 6 fields: line 3, 4, 6"));
  EXPECT_EQ(m_log.countContaining("cp1 missing"), 1);  // the six empty fields: no colours
  // Many short lines: the first five are named.
  m_log.clear();
  Parse("a\nb\nc\nd\ne\nf\ng\n" + kEight);
  EXPECT_TRUE(m_log.has("cp1 left out 7 lines with fewer than 6 fields: line 1, 2, 3, 4, 5, ..."));
}

TEST_F(Catalogue, AnEmptyCatalogueIsSaidOnce) {
  for (const char* text : {"", "\n\n", "# nothing yet\n"}) {
    // Without this the entries of earlier rounds would add up and the count of 1 below would fail.
    m_log.clear();
    Parse(text);
    EXPECT_TRUE(m_log.has("loaded 0 0"));
    EXPECT_EQ(m_log.countContaining("cp1 no ordinary puzzle in the catalogue"), 1) << text;
  }
}

TEST_F(Catalogue, WrongCountsAreLoggedAndTheRecordIsKept) {
  // The first record has 2 + 5 = 7 colours but a name for each answer, so only "missing" applies.
  // The second has 3 + 5 = 8 colours but two names for three answers, so only "mismatch" applies.
  Parse(Line("short", "ff0000,00ff00", "111111,222222,333333,444444,555555", "RED,GREEN") + "\n" +
        Line("names", "ff0000,00ff00,0000ff", "111111,222222,333333,444444,555555", "RED,GREEN") + "\n");
  ASSERT_EQ(AllPics.size(), 2u);
  // Complaints come in line order, before the closing summary.
  EXPECT_EQ(m_log.lines(),
            (std::vector<std::string>{"cp1 missing short", "cp1 mismatch names", "loaded 2 0"}));
  EXPECT_EQ(AllPics[1]->m_names.size(), 2u);
}

TEST_F(Catalogue, TrailingCommaAddsNoColour) {
  // As with bars, an empty piece after the last comma is dropped. An empty piece between two
  // commas is kept and fails as a colour, as the next test shows.
  Parse(Line("1", "ff0000,00ff00,0000ff,", "111111,222222,333333,444444,555555", "RED,GREEN,BLUE,"));
  ASSERT_EQ(AllPics.size(), 1u);
  EXPECT_EQ(AllPics[0]->m_answers.size(), 3u);
  EXPECT_EQ(AllPics[0]->m_decoys.size(), 5u);
  EXPECT_EQ(AllPics[0]->m_names.size(), 3u);
  EXPECT_EQ(m_log.countContaining("cp1"), 0);
}

// A colour that cannot be read would be a black tile like any other: the record is left out, with
// one line naming it, and the records around it load.
TEST_F(Catalogue, ARecordWithAnUnreadableColourIsLeftOut) {
  // The cases are an empty piece in the middle, a line with two bad pieces of which only the first
  // is named, and a value with too many digits.
  const struct {
    const char* answers;
    const char* decoys;
    const char* bad;
  } cases[] = {{"ff0000,00ff00,0000ff", "111111,,333333,444444,555555", "''"},
               {"#ff0000,red,0000ff", "111111,222222,333333,444444,555555", "'#ff0000'"},
               {"ff0000,00ff00,0000ff", "111111,222222,333333,444444,12345678", "'12345678'"}};
  for (const auto& c : cases) {
    m_log.clear();
    Parse(kEight + "\n" + Line("bad", c.answers, c.decoys, "R,G,B") + "\n" + kEight);
    // Both good lines carry the id "1": repeated ids are not merged.
    EXPECT_EQ(AllPics.size(), 2u) << c.bad;
    EXPECT_TRUE(m_log.has(std::string("cp1 left out line 2 (bad): ") + c.bad + " is not a colour")) << c.bad;
    // The left-out record gets no further complaint about its counts.
    EXPECT_EQ(m_log.countContaining("cp1"), 1) << c.bad;
  }
}

TEST_F(Catalogue, CarriageReturnsStayInTheLastField) {
  Parse(kEight + "\r\n" +
        Line("2", "ff0000,00ff00,0000ff", "111111,222222,333333,444444,555555", "RED,GREEN,BLUE") + "\r\n");
  ASSERT_EQ(AllPics.size(), 2u);
  // Lines are cut at the line feed alone, so the carriage return stays on the last name.
  EXPECT_EQ(AllPics[0]->m_names.back(), "BLUE\r");
  EXPECT_EQ(AllPics[1]->m_id, "2");  // the next line starts clean
  // The colour lists are not the last field, so the carriage return cannot make a colour
  // unreadable.
  EXPECT_EQ(AllPics[0]->m_answers.size() + AllPics[0]->m_decoys.size(), 8u);
}

TEST_F(Catalogue, LastLineWithoutLineFeedIsRead) {
  Parse(kEight + "\n" + Line("2", "ff0000", "111111,222222,333333,444444,555555,666666,777777", "RED"));
  ASSERT_EQ(AllPics.size(), 2u);
  EXPECT_EQ(AllPics[1]->m_id, "2");
  EXPECT_EQ(AllPics[1]->m_names, std::vector<std::string>{"RED"});
}

TEST_F(Catalogue, SpecialsByWindowAndFieldCount) {
  // The expected list sizes after parsing the one line; 0 and 0 means that the record was dropped.
  struct Case {
    std::string line;
    size_t all, special;
  };
  // A window is start day, start month, end day, end month, with both ends included, compared with
  // 15 June. It takes an id starting with "s" and all eight fields to make a special: with six or
  // seven the record goes to the ordinary list, while a full special with a bad or closed window
  // goes to neither.
  const Case cases[] = {
      {Line("s1", "ff0000", "111111,222222,333333,444444,555555,666666,777777", "RED"), 1, 0},  // 6 fields
      {Line("s1", "ff0000", "111111,222222,333333,444444,555555,666666,777777", "RED") + "|1,1,31,12", 1, 0},
      {Special("s1", "1,1,31,12"), 0, 1},   // open all year
      {Special("s1", "15,6,15,6"), 0, 1},   // today is both ends
      {Special("s1", "16,6,31,12"), 0, 0},  // not yet open: dropped
      {Special("s1", "1,1,14,6"), 0, 0},    // closed: dropped
      {Special("s1", "20,12,5,1"), 0, 0},   // start after end: never
      {Special("s1", "1,1,31"), 0, 0},      // window of three pieces: dropped
      {Special("s1", ""), 0, 0},
      {Special("S1", "1,1,31,12"), 1, 0},  // only a lower-case s marks a special
      {Special("x1", "1,1,31,12"), 1, 0},
  };
  for (const Case& c : cases) {
    Parse(c.line);
    EXPECT_EQ(AllPics.size(), c.all) << c.line;
    EXPECT_EQ(SpecialPics.size(), c.special) << c.line;
  }
}

TEST_F(Catalogue, OpenSpecialsKeepFileOrderAndDeadlineText) {
  // The ordinary line between the two specials shows that each record goes to its own list without
  // disturbing the order of the other.
  Parse(Special("sA", "1,6,30,6", "30 June") + "\n" + kEight + "\n" +
        Special("sB", "1,1,31,12", "New Year|x"));
  ASSERT_EQ(SpecialPics.size(), 2u);
  EXPECT_EQ(SpecialPics[0]->m_id, "sA");
  EXPECT_EQ(SpecialPics[0]->m_deadlineText, "30 June");
  EXPECT_EQ(SpecialPics[1]->m_id, "sB");
  EXPECT_EQ(SpecialPics[1]->m_deadlineText, "New Year");  // further fields are ignored
  EXPECT_EQ(AllPics.size(), 1u);
  EXPECT_TRUE(m_log.has("loaded 1 2"));
}

TEST_F(Catalogue, ParsingAgainReplacesTheLists) {
  // If the second call appended, the size would be 3.
  Parse(kEight + "\n" + kEight);
  Parse(kEight);
  EXPECT_EQ(AllPics.size(), 1u);
}

// Tests of GetLevels, which takes neither text nor date: the asset root and the clock have to be
// set around it.
class CatalogueFile : public Catalogue {
 protected:
  void SetUp() override {
    // The search roots belong to a process-wide instance, so they are saved before a test replaces
    // them.
    m_roots = engine::FileUtils::instance().getSearchRoots();
    WallClock::Set(1781524800);  // 2026-06-15 12:00 UTC: mid-June in every time zone
  }
  void TearDown() override {
    // The first root is put back before the others are added, which keeps the old search order.
    engine::FileUtils::instance().setAssetRoot(m_roots.empty() ? "" : m_roots[0]);
    for (size_t i = 1; i < m_roots.size(); ++i) engine::FileUtils::instance().addSearchRoot(m_roots[i]);
    WallClock::UseRealTime();
    // This override replaces the base version, so it must call it, or the lists filled here would
    // reach the next test.
    Catalogue::TearDown();
  }
  std::vector<std::string> m_roots;
};

TEST_F(CatalogueFile, GetLevelsReadsPicsTxtFromTheAssets) {
  engine::FileUtils::instance().setAssetRoot(testsupport::FixturePath("model/catalogue"));
  MyLevel::GetLevels();
  ASSERT_EQ(AllPics.size(), 2u);
  EXPECT_EQ(AllPics[0]->m_title, "Red Barn");
  EXPECT_EQ(AllPics[1]->m_title, "Last Line");
  ASSERT_EQ(SpecialPics.size(), 1u);
  EXPECT_EQ(SpecialPics[0]->m_deadlineText, "31 December");
  EXPECT_TRUE(m_log.has("loaded 2 1"));
}

TEST_F(CatalogueFile, MissingFileLeavesBothListsEmpty) {
  engine::FileUtils::instance().setAssetRoot(testsupport::FixturePath("model/empty"));
  // An old record is put in first, so that the empty list below proves it was cleared and not just
  // never filled.
  AllPics.push_back(std::make_unique<MyPics>("old", 1, "", std::vector<RgbColor>{}, std::vector<RgbColor>{},
                                             std::vector<std::string>{}));
  MyLevel::GetLevels();
  EXPECT_TRUE(AllPics.empty());
  EXPECT_TRUE(SpecialPics.empty());
  EXPECT_TRUE(m_log.has("loaded 0 0"));
}

}  // namespace
