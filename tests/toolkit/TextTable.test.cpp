// The text table's line rules, key lookup, and the shared string helpers.
#include "toolkit/TextTable.h"

#include <gtest/gtest.h>

#include <climits>

#include "base/KestuUtil.h"
#include "engine/FileUtils.h"
#include "engine/ProcessState.h"
#include "support/Support.h"

namespace {

class TextTable : public ::testing::Test {
 protected:
  void SetUp() override { m_roots = engine::FileUtils::instance().getSearchRoots(); }
  void TearDown() override {
    auto& files = engine::FileUtils::instance();
    files.setAssetRoot(m_roots.empty() ? "" : m_roots[0]);
    for (size_t i = 1; i < m_roots.size(); ++i) files.addSearchRoot(m_roots[i]);
    engine::resetProcessState();
  }
  void Load(const std::string& fixtureDir) {
    engine::FileUtils::instance().setAssetRoot(testsupport::FixturePath(fixtureDir));
    KestuUtil::InitStrings();
  }
  std::vector<std::string> m_roots;
};

TEST_F(TextTable, LineRules) {
  MyStrings["stale"] = "from before";
  Load("model/texttable");
  const std::map<std::string, std::string> expected = {
      {"msg_ok", "OK"},
      {"a", "b"},   // text after a second "=" is dropped
      {"d", ""},    // "d==c": an empty text
      {" f", "g"},  // no trimming of the key
      {"multi", "ONE|TWO"},
      {"cr", "x\r"},      // a carriage return stays in the text
      {"dup", "second"},  // a later line replaces an earlier one
      {"", "empty key"},
      {"msg_rate_text", "Rate us!|It helps."},
  };
  EXPECT_EQ(MyStrings, expected);  // "e=", "noequals", the empty line and "stale" are absent
}

TEST_F(TextTable, LookupFallsBackToTheKeyAndBreaksLinesOnRequest) {
  Load("model/texttable");
  EXPECT_EQ(KestuUtil::CheckStrings("msg_ok", false), "OK");
  EXPECT_EQ(KestuUtil::CheckStrings("msg_cancel", false), "msg_cancel");
  EXPECT_EQ(KestuUtil::CheckStrings("multi", true), "ONE\nTWO");
  EXPECT_EQ(KestuUtil::CheckStrings("multi", false), "ONE|TWO");
  EXPECT_EQ(KestuUtil::CheckStrings("f", false), "f");
  EXPECT_EQ(KestuUtil::CheckStrings("x|y", true), "x\ny");  // a missing key is broken too
}

TEST_F(TextTable, MissingFileLeavesTheTableEmpty) {
  MyStrings["stale"] = "from before";
  Load("model/empty");
  EXPECT_TRUE(MyStrings.empty());
  EXPECT_EQ(KestuUtil::CheckStrings("msg_ok", true), "msg_ok");
}

TEST(CheckText, ReturnsTheTextUnchanged) { EXPECT_EQ(KestuUtil::CheckText("a|b=c\r"), "a|b=c\r"); }

TEST(CaseConversion, OnlyAsciiLettersChange) {
  EXPECT_EQ(KestuUtil::ToUpper("caf\xc3\xa9 Zz-09!"), "CAF\xc3\xa9 ZZ-09!");
  EXPECT_EQ(KestuUtil::ToLower("CAF\xc3\x89 Zz-09!"), "caf\xc3\x89 zz-09!");
  EXPECT_EQ(KestuUtil::ToUpper("`{@["), "`{@[");  // neighbours of the letter ranges
  EXPECT_EQ(KestuUtil::ToLower("`{@["), "`{@[");
  EXPECT_EQ(KestuUtil::ToUpper(""), "");
}

TEST(StrReplace, ReplacesEveryOccurrenceAndTerminates) {
  struct Case {
    const char *text, *from, *to, *expected;
  };
  const Case cases[] = {
      {"aaa", "a", "aa", "aaaaaa"},  // to contains from: never replaced again
      {"ONE|TWO|", "|", "\n", "ONE\nTWO\n"},
      {"aaaa", "aa", "b", "bb"},
      {"a-b-c", "-", "", "abc"},
      {"abc", "", "x", "abc"},  // empty from: unchanged
      {"", "a", "b", ""},
      {"abc", "abcd", "x", "abc"},
      {"xyx", "x", "xyx", "xyxyxyx"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(KestuUtil::StrReplace(c.text, c.from, c.to), c.expected) << c.text << " " << c.from;
  }
}

TEST(StringHelpers, FillNumbersAndLastByte) {
  EXPECT_EQ(KestuUtil::StrFill('-', 3), "---");
  EXPECT_EQ(KestuUtil::StrFill('-', 0), "");
  EXPECT_EQ(KestuUtil::StrFill('-', -1), "");
  EXPECT_EQ(KestuUtil::IntToString(0), "0");
  EXPECT_EQ(KestuUtil::IntToString(-45), "-45");
  EXPECT_EQ(KestuUtil::IntToString(INT_MIN), "-2147483648");
  EXPECT_EQ(KestuUtil::IntToString(INT_MAX), "2147483647");
  EXPECT_EQ(KestuUtil::StrRemoveOneEnd("abc"), "ab");
  EXPECT_EQ(KestuUtil::StrRemoveOneEnd("a"), "");
  EXPECT_EQ(KestuUtil::StrRemoveOneEnd(""), "");
}

}  // namespace
