// Colour conversions, colour lookup, splitting and date windows.
#include "base/KestuUtil.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

TEST(ColorFromInt, TakesLow24BitsAsRedGreenBlue) {
  EXPECT_EQ(KestuUtil::ColorFromInt(0xff8800), RgbColor(255, 136, 0));
  EXPECT_EQ(KestuUtil::ColorFromInt(0x666666), RgbColor(102, 102, 102));
  EXPECT_EQ(KestuUtil::ColorFromInt(0xffffffffu), RgbColor(255, 255, 255));
  EXPECT_EQ(KestuUtil::ColorFromInt(0x7f123456u), KestuUtil::ColorFromInt(0x123456));
}

struct HexCase {
  const char* text;
  RgbColor expected;
};

TEST(ColorFromString, ReadsHexDigitsUntilTheFirstOther) {
  const HexCase cases[] = {
      {"ff8800", {255, 136, 0}},
      {"FF8800", {255, 136, 0}},
      {"aBcDeF", {0xab, 0xcd, 0xef}},
      {"000000", {0, 0, 0}},
      {"12", {0, 0, 0x12}},         // short text: a small number
      {"12zz34", {0, 0, 0x12}},     // stops at the first non-hex character
      {"ff8800\r", {255, 136, 0}},  // a carriage return ends the number
      {"", {0, 0, 0}},              // empty field: black
      {"#ff8800", {0, 0, 0}},       // a prefix is not hex: black
      {"1ff8800", {255, 136, 0}},   // more than six digits keep the low 24 bits
      {"ffffffffffffffffffff", {255, 255, 255}},
  };
  for (const HexCase& c : cases) {
    EXPECT_EQ(KestuUtil::ColorFromString(c.text), c.expected) << '"' << c.text << '"';
  }
}

TEST(CheckColor, ComparesAllThreeChannels) {
  RgbColor white(255, 255, 255);
  EXPECT_TRUE(KestuUtil::CheckColor(white, 255, 255, 255));
  EXPECT_FALSE(KestuUtil::CheckColor(white, 254, 255, 255));
  EXPECT_FALSE(KestuUtil::CheckColor(white, 255, 254, 255));
  EXPECT_FALSE(KestuUtil::CheckColor(white, 255, 255, 254));
}

TEST(VectorIndex, FirstEqualColourOrMinusOne) {
  std::vector<RgbColor> list = {{1, 2, 3}, {9, 9, 9}, {1, 2, 3}};
  EXPECT_EQ(KestuUtil::VectorIndex(list, {1, 2, 3}), 0);
  EXPECT_EQ(KestuUtil::VectorIndex(list, {9, 9, 9}), 1);
  EXPECT_EQ(KestuUtil::VectorIndex(list, {3, 2, 1}), -1);
  EXPECT_EQ(KestuUtil::VectorIndex({}, {1, 2, 3}), -1);
}

struct SplitCase {
  const char* text;
  std::vector<std::string> pieces;
};

TEST(Split, PiecesBetweenDelimiters) {
  const SplitCase cases[] = {
      {"", {}},
      {"a", {"a"}},
      {"a,b", {"a", "b"}},
      {"a,", {"a"}},  // a final delimiter adds no empty piece
      {",a", {"", "a"}},
      {"a,,b", {"a", "", "b"}},  // two in a row give an empty piece
      {",", {""}},
      {",,", {"", ""}},
      {"a,b,,", {"a", "b", ""}},
  };
  for (const SplitCase& c : cases) {
    EXPECT_EQ(KestuUtil::split(c.text, ','), c.pieces) << '"' << c.text << '"';
  }
}

TEST(Split, AppendingFormKeepsWhatTheListHeld) {
  std::vector<std::string> list = {"x"};
  std::vector<std::string>& out = KestuUtil::split("a|b", '|', list);
  EXPECT_EQ(&out, &list);
  EXPECT_EQ(list, (std::vector<std::string>{"x", "a", "b"}));
}

TEST(IsDateInRange, BothEndsIncluded) {
  struct Case {
    int d, m, y, sd, sm, sy, ed, em, ey;
    bool in;
  };
  const Case cases[] = {
      {15, 6, 2026, 1, 1, 2026, 31, 12, 2026, true},
      {1, 1, 2026, 1, 1, 2026, 31, 12, 2026, true},
      {31, 12, 2026, 1, 1, 2026, 31, 12, 2026, true},
      {10, 3, 2026, 10, 3, 2026, 10, 3, 2026, true},
      {9, 3, 2026, 10, 3, 2026, 20, 3, 2026, false},
      {21, 3, 2026, 10, 3, 2026, 20, 3, 2026, false},
      {1, 4, 2026, 25, 3, 2026, 5, 4, 2026, true},      // across a month end
      {25, 12, 2026, 20, 12, 2026, 5, 1, 2026, false},  // start after end: never
      {2, 1, 2026, 20, 12, 2026, 5, 1, 2026, false},
      {1, 1, INT_MAX, 1, 1, INT_MAX, 31, 12, INT_MAX, true},  // huge catalogue numbers do not overflow
  };
  for (const Case& c : cases) {
    EXPECT_EQ(KestuUtil::IsDateInRange(c.d, c.m, c.y, c.sd, c.sm, c.sy, c.ed, c.em, c.ey), c.in)
        << c.d << "." << c.m << "." << c.y;
  }
}

}  // namespace
