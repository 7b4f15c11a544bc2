// The catalogue rules on small fixtures: a clean catalogue passes, and each broken copy is reported for its
// fault.
#include "CatalogueRules.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using namespace assetrules;

// Published CIEDE2000 test pairs (Sharma, Wu and Dalal 2005).
TEST(CatalogueRules, DeltaE2000MatchesPublishedPairs) {
  // Both colours are CIELAB triples, so the formula is tested apart from the sRGB conversion,
  // which the lines after the loop cover.
  struct Pair {
    std::array<double, 3> a, b;
    double expected;
  };
  // The third row has a grey without any hue, and the fourth has two hues almost exactly opposite,
  // where a tiny change in b moves the mean hue by 180 degrees. An error in the hue branches shows
  // up in such rows first.
  const Pair pairs[] = {
      {{50, 2.6772, -79.7751}, {50, 0, -82.7485}, 2.0425},
      {{50, -1.3802, -84.2814}, {50, 0, -82.7485}, 1.0000},
      {{50, 0, 0}, {50, -1, 2}, 2.3669},
      {{50, 2.49, -0.001}, {50, -2.49, 0.0009}, 7.1792},
      {{50, 2.5, 0}, {50, 0, -2.5}, 4.3065},
      {{50, 2.5, 0}, {73, 25, -18}, 27.1492},
      {{60.2574, -34.0099, 36.2677}, {60.4626, -34.1751, 39.4387}, 1.2644},
      {{63.0109, -31.0961, -5.8663}, {62.8187, -29.7946, -4.0864}, 1.2630},
      {{22.7233, 20.0904, -46.6940}, {23.0331, 14.9730, -42.5619}, 2.0373},
      {{2.0776, 0.0795, -1.1350}, {0.9033, -0.0636, -0.5514}, 0.9082},
  };
  for (const Pair& p : pairs) {
    // The expected values are rounded to four decimals and may be off by 0.00005 themselves, so
    // 1e-4 is about as tight as the table allows.
    EXPECT_NEAR(DeltaE2000Lab(p.a, p.b), p.expected, 1e-4);
    // Swapping the colours turns the sign of the hue difference, so the other wrap-around branch
    // has to give the same distance.
    EXPECT_NEAR(DeltaE2000Lab(p.b, p.a), p.expected, 1e-4) << "the distance is symmetric";
  }
  EXPECT_NEAR(DeltaE2000({255, 255, 255}, {255, 255, 255}), 0.0, 1e-9);
  // White comes out as L 100 with a and b near 0 only if the conversion matrix and the D65 white
  // point agree. The 0.02 leaves room for rounded constants.
  auto white = Lab({255, 255, 255});
  EXPECT_NEAR(white[0], 100.0, 0.01);
  EXPECT_NEAR(white[1], 0.0, 0.02);
  EXPECT_NEAR(white[2], 0.0, 0.02);
}

// Machado, Oliveira and Fernandes (2009), severity 1.0: a primary in linear RGB maps to one column of the
// published matrix, so pure red for a protanope is linear (0.152286, 0.114503, -0.003882), which is sRGB
// (108.8, 95.0, 0) once clipped; neutral greys map to themselves (each row sums to 1).
TEST(CatalogueRules, SimulatedDeficienciesMatchThePublishedMatrices) {
  struct Case {
    Rgb in;
    Cvd kind;
    std::array<double, 3> expected;
  };
  // An expected 0.0 stands for a channel whose linear result is negative before clipping, as
  // blue's red channel is for a tritanope.
  const Case cases[] = {
      {{255, 0, 0}, Cvd::Protanopia, {108.785, 95.027, 0.0}},
      {{255, 0, 0}, Cvd::Deuteranopia, {163.215, 144.281, 0.0}},
      {{0, 0, 255}, Cvd::Tritanopia, {0.0, 107.197, 149.756}},
      {{255, 255, 255}, Cvd::Tritanopia, {255, 255, 255}},
      {{119, 119, 119}, Cvd::Deuteranopia, {119, 119, 119}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(CvdName(c.kind));
    auto out = SimulateCvd(c.in, c.kind);
    // The simulation returns unrounded channels, which is why a tolerance of 0.01 can work; a
    // result rounded to whole numbers would miss 108.785.
    for (size_t i = 0; i < 3; ++i) EXPECT_NEAR(out[i], c.expected[i], 0.01) << "channel " << i;
  }
  // Amber and a bright green: far apart for normal vision, one colour for a protanope.
  EXPECT_GT(DeltaE2000({255, 179, 0}, {0, 204, 0}), 40.0);
  // FFB300 and 00CC00 return as answer and decoy in the protanopia case of the broken fixtures,
  // where this collapse must be reported.
  EXPECT_LT(SeenDeltaE2000({255, 179, 0}, {0, 204, 0}, Cvd::Protanopia), 0.5);
  // The same pair stays distinct for a tritanope, so the collapse above belongs to the deficiency
  // and is not the simulation flattening every colour.
  EXPECT_GT(SeenDeltaE2000({255, 179, 0}, {0, 204, 0}, Cvd::Tritanopia), 5.0);
}

// A small catalogue that keeps every rule: four pools with their distances, 210 ordinary puzzles, three
// specials.
struct Fixture {
  // One catalogue record per entry, without its line feed. The fields are id, pool, title,
  // answers, decoys, names and, for specials, window and deadline text, so SetField counts them
  // from 0 to 7.
  std::vector<std::string> lines;
  // Holds ordinary puzzles only, in the order they were added: indices 0 to 9 are a1 to a10, 10 to
  // 69 are b1 to b60, and the last one is d80. Cases below rely on that order.
  std::vector<std::pair<std::string, std::string>> themes;
  std::vector<std::string> released{"a1", "a2"};
  // 40 / 10000 is 0.004, equal to kMinShare, so the limit itself must pass, while the 39 of the
  // first broken case gives 0.0039 and must not.
  long opaque = 40, total = 10000;  // one layer exactly at the smallest share

  Fixture() {
    // The first two characters of rest are the pool digit and its bar, and the title is put in
    // right after them. With stem "a" and k = 1 the line becomes "a1|1|a 1|E53935|...|Red".
    auto add = [&](const std::string& stem, int count, const std::string& rest) {
      for (int k = 1; k <= count; ++k) {
        lines.push_back(stem + std::to_string(k) + "|" + rest.substr(0, 2) + stem + " " + std::to_string(k) +
                        "|" + rest.substr(2));
        static const char* names[] = {"animals", "food",  "vehicles", "places", "sports",
                                      "music",   "space", "sea",      "tools",  "plants"};
        // The index is the number of themes so far, so the ten names take turns through all the
        // pools. 210 puzzles give 21 to each theme, a tenth, and ten themes are just enough for
        // kMinThemes.
        themes.emplace_back(stem + std::to_string(k), names[themes.size() % 10]);
      }
    };
    // Answers and decoys add up to eight in every pool: 1 + 7, 2 + 6, 3 + 5 and 4 + 4. Ten puzzles
    // in pool 1 are exactly what kFirstLevel needs, so removing some breaks that rule.
    add("a", 10, "1|E53935|FFFFFF,FFD54F,5E35B1,FFB74D,212121,1A237E,455A64|Red");
    add("b", 60, "2|E53935,1E88E5|80CBC4,26C6DA,3949AB,BCAAA4,455A64,E0E0E0|Red,Blue");
    add("c", 60, "3|E53935,1E88E5,FDD835|883322,4499AA,AA9933,CC4477,2255BB|Red,Blue,Yellow");
    // These 80 bring the ordinary puzzles to 210. Taking ten away leaves 200, which is not more
    // than kSpecialLevel, so the case that removes d71 to d80 sits right on the limit.
    add("d", 80, "4|E53935,1E88E5,FDD835,43A047|EE7755,6677BB,CCAA44,77CC66|Red,Blue,Yellow,Green");
    const std::string colours = "E53935,1E88E5,FDD835|883322,4499AA,AA9933,CC4477,2255BB|Red,Blue,Yellow|";
    // A window is first day, first month, last day, last month: 1 January to 30 June here. This
    // one and the next cover the whole year without a gap.
    lines.push_back("s_spring|3|Spring|" + colours + "1,1,30,6|30 June");
    lines.push_back("s_autumn|3|Autumn|" + colours + "1,7,31,12|31 December");
    // The whole-year special has to come last, because the first open special in file order
    // counts; placed earlier it would hide the seasonal ones.
    lines.push_back("s_year|3|All Year|" + colours + "1,1,31,12|the end of the year");
  }

  // Index of the line whose id is id.
  size_t At(const std::string& id) const {
    // The bar is part of the prefix looked for, so "a1" does not find "a10". With a repeated id
    // the first line wins.
    for (size_t i = 0; i < lines.size(); ++i)
      if (lines[i].rfind(id + "|", 0) == 0) return i;
    ADD_FAILURE() << "no line " << id;
    // The failure above does not stop the test, so an index is still needed; 0 is valid as long as
    // lines is not empty.
    return 0;
  }
  // The field must already exist in the line, as f is indexed without a check. The value may
  // contain bars and so add fields: "|extra" in field 7 gives an empty field 7 and a field 8
  // holding "extra".
  void SetField(const std::string& id, size_t field, const std::string& value) {
    auto f = Split(lines[At(id)], '|');
    f[field] = value;
    std::string joined;
    // Bars go only between fields. An empty last field therefore leaves a line ending in a bar,
    // which Split reads as one field fewer: a special drops from 8 fields to 7 and Special() turns
    // false.
    for (size_t i = 0; i < f.size(); ++i) joined += (i ? "|" : "") + f[i];
    // The line still has its old id at this moment, so the lookup works even when field 0 is what
    // changes.
    lines[At(id)] = joined;
  }
  void Remove(const std::string& prefix, int from, int to) {
    // Both ends of the range are removed. Each id is looked up afresh, because every erase moves
    // the later lines up.
    for (int k = from; k <= to; ++k) lines.erase(lines.begin() + long(At(prefix + std::to_string(k))));
  }

  // Runs the rule checks on the current state and gathers their lines in one list, so a broken
  // fixture may report more than the fault it was made for.
  std::vector<std::string> Problems() const {
    std::string text;
    for (const auto& l : lines) text += l + "\n";
    std::vector<std::string> out;
    // Parse problems go into the same list, which is how the colour that is not hex is caught.
    auto records = ParseCatalogue(text, out);
    for (const Record& r : records)
      for (auto& p : CheckRecord(r)) out.push_back(p);
    for (auto& p : CheckCatalogue(records)) out.push_back(p);
    for (auto& p : CheckThemes(records, themes)) out.push_back(p);
    for (auto& p : CheckReleasedOrder(records, released)) out.push_back(p);
    for (auto& p : CheckColourNames(records, {"Red", "Blue", "Yellow", "Green", "Dark Red"}))
      out.push_back(p);
    // The share is checked from the two numbers alone, so the fixture needs no picture.
    for (auto& p : CheckLayerShare("a1 layer 1", opaque, total)) out.push_back(p);
    return out;
  }
};

std::string Joined(const std::vector<std::string>& lines) {
  std::string s;
  for (const auto& l : lines) s += "  " + l + "\n";
  return s;
}

// This is the baseline for the broken cases: since the untouched fixture reports nothing, a line
// found there comes from the change made to it.
TEST(CatalogueRules, TheCleanFixtureKeepsEveryRule) {
  auto problems = Fixture().Problems();
  EXPECT_TRUE(problems.empty()) << Joined(problems);
}

TEST(CatalogueRules, EachBrokenFixtureIsReportedForItsFault) {
  struct Case {
    const char* what;
    std::function<void(Fixture&)> breakIt;
    // A part of the expected line, enough to tell which rule fired and, where an id is given, for
    // which puzzle.
    const char* needle;
  };
  // A change may upset other rules too, since only the needle is searched for. Near-miss rows hold
  // the rules at their edges: a window of 20 December to 5 January has two real dates but is still
  // refused, because it crosses the year.
  const Case cases[] = {
      {"a sliver region", [](Fixture& f) { f.opaque = 39; }, "too small to see"},
      {"an empty layer", [](Fixture& f) { f.opaque = 0; }, "too small to see"},
      {"a pool 4 decoy too close to an answer (5.5)",
       [](Fixture& f) { f.SetField("d1", 4, "E8554F,6677BB,CCDD44,668800"); },
       "d1: decoy E8554F is too close"},
      {"a pool 4 decoy far from every answer",
       [](Fixture& f) { f.SetField("d1", 4, "8E24AA,6677BB,CCDD44,668800"); }, "too far from every answer"},
      {"a pool 4 decoy a protanope cannot tell from an answer",
       [](Fixture& f) {
         f.SetField("d1", 3, "FFB300,1E88E5,E53935,8E24AA");
         f.SetField("d1", 4, "00CC00,6677BB,FF5511,CC88DD");
         // Four new answers need four new names. Gold and Purple are not among the families
         // Problems passes, so other lines may join the list.
         f.SetField("d1", 5, "Gold,Blue,Red,Purple");
       },
       "d1: decoy 00CC00 looks like answer FFB300 under protanopia"},
      {"a pool 2 decoy under 10 for a deuteranope",
       [](Fixture& f) { f.SetField("b1", 4, "26C6DA,CE93D8,BCAAA4,E0E0E0,1A237E,9E9D24"); },
       "b1: decoy 9E9D24 looks like answer"},
      {"a pool 1 decoy at 25 from the answer",
       [](Fixture& f) { f.SetField("a1", 4, "880033,1E88E5,E0E0E0,827717,FDD835,5E35B1,CE93D8"); },
       "a1: decoy 880033 is too close"},
      {"three answers in pool 1",
       [](Fixture& f) {
         // Three answers go with five decoys and three names, so the total stays at eight and the
         // number of answers is what breaks pool 1.
         f.SetField("a1", 3, "E53935,1E88E5,FDD835");
         f.SetField("a1", 4, "8E24AA,212121,FFFFFF,00897B,F8BBD0");
         f.SetField("a1", 5, "Red,Blue,Yellow");
       },
       "pool 1 asks for 1 to 2 answers, not 3"},
      {"answers too alike", [](Fixture& f) { f.SetField("d1", 3, "E53935,1E88E5,FDD835,E8554F"); },
       "are too alike"},
      {"decoys too alike", [](Fixture& f) { f.SetField("d1", 4, "FF5511,FF5512,CCDD44,668800"); },
       "decoys FF5511 and FF5512 are too alike"},
      {"two answers with one name", [](Fixture& f) { f.SetField("b1", 5, "Red,Red"); },
       "share the colour name"},
      {"seven colours", [](Fixture& f) { f.SetField("d1", 4, "FF5511,6677BB,CCDD44"); }, "not 8"},
      {"a colour that is not hex", [](Fixture& f) { f.SetField("d1", 4, "GG5511,6677BB,CCDD44,668800"); },
       "is not six hex digits"},
      {"an id used twice", [](Fixture& f) { f.SetField("b2", 0, "b1"); }, "the id is used twice"},
      {"a title used twice (case aside)", [](Fixture& f) { f.SetField("b2", 2, "B 1"); },
       "also the title of b1"},
      {"an ordinary id starting with s", [](Fixture& f) { f.SetField("b2", 0, "sb2"); },
       "must not start with 's'"},
      {"a window ending on 31 April", [](Fixture& f) { f.SetField("s_spring", 6, "1,1,31,4"); },
       "not two real dates"},
      {"a window across the turn of the year", [](Fixture& f) { f.SetField("s_autumn", 6, "20,12,5,1"); },
       "not two real dates"},
      {"a window in month 13", [](Fixture& f) { f.SetField("s_autumn", 6, "1,7,31,13"); },
       "not two real dates"},
      {"a window with three numbers", [](Fixture& f) { f.SetField("s_autumn", 6, "1,7,31"); },
       "not two real dates"},
      {"a window that is not numbers", [](Fixture& f) { f.SetField("s_autumn", 6, "1,7,end,12"); },
       "not two real dates"},
      {"no deadline text at the end of a special's line", [](Fixture& f) { f.SetField("s_autumn", 7, ""); },
       "the game plays it as an ordinary puzzle"},
      {"an empty deadline text before further fields",
       [](Fixture& f) { f.SetField("s_autumn", 7, "|extra"); }, "no deadline text"},
      {"the whole-year special first",
       [](Fixture& f) {
         // Copied before pop_back destroys the original; moving the line instead of adding a
         // second one keeps its id unique.
         std::string year = f.lines.back();
         f.lines.pop_back();
         // With this order s_year is the first open special already on 1 January, ahead of
         // s_spring.
         f.lines.insert(f.lines.begin() + long(f.At("s_spring")), year);
       },
       "the first open special is the whole-year s_year"},
      {"a month without its own special", [](Fixture& f) { f.SetField("s_autumn", 6, "1,8,31,12"); },
       "day 1/7: the first open special is the whole-year"},
      {"a special id inside another", [](Fixture& f) { f.SetField("s_autumn", 0, "s_spring2"); },
       "s_spring: the id is part of s_spring2"},
      {"a special id inside an ordinary id", [](Fixture& f) { f.SetField("b1", 0, "bs_spring"); },
       "s_spring: the id is part of bs_spring"},
      {"pool 3 decoys farther than pool 2's",
       [](Fixture& f) {
         // The rule compares whole pools, so all 60 puzzles of both are rewritten. Six decoys in
         // pool 2 and five in pool 3 keep eight colours in each puzzle.
         for (int k = 1; k <= 60; ++k) {
           f.SetField("b" + std::to_string(k), 4, "4455AA,FF2288,DD9988,BB6611,6655FF,881111");
           f.SetField("c" + std::to_string(k), 4, "CCBBEE,DDAABB,996699,BBAAAA,55FF44");
         }
       },
       "pool 3 keeps its decoys no nearer"},
      {"pool 3 asking for no more answers than pool 2",
       [](Fixture& f) {
         // Pool 2 now has three answers in every puzzle, the same average as pool 3, so this tests
         // that an equal average is refused as well.
         for (int k = 1; k <= 60; ++k) {
           f.SetField("b" + std::to_string(k), 3, "E53935,1E88E5,FDD835");
           f.SetField("b" + std::to_string(k), 4, "CCBBEE,DDAABB,996699,BBAAAA,55FF44");
           f.SetField("b" + std::to_string(k), 5, "Red,Blue,Yellow");
         }
       },
       "pool 3 asks for no more answers on average"},
      {"too few puzzles for the first level", [](Fixture& f) { f.Remove("a", 3, 10); },
       "the first level needs 10"},
      {"an empty pool", [](Fixture& f) { f.Remove("c", 1, 60); }, "pool 3 is empty"},
      {"too few puzzles to reach the mystery pictures", [](Fixture& f) { f.Remove("d", 71, 80); },
       "mystery pictures open past level 200"},
      {"one theme over a quarter",
       [](Fixture& f) {
         // 60 of 210 is about 28.6 percent, above the quarter allowed; 53 would be the smallest
         // number to break it.
         for (size_t i = 0; i < 60; ++i) f.themes[i].second = "flags";
       },
       "theme flags holds"},
      {"too few themes",
       [](Fixture& f) {
         // Five themes of 42 puzzles hold 20 percent each, which keeps the share rule and breaks
         // only the minimum of ten themes.
         for (size_t i = 0; i < f.themes.size(); ++i) f.themes[i].second = "t" + std::to_string(i % 5);
       },
       "only 5 themes"},
      {"a puzzle without a theme", [](Fixture& f) { f.themes.pop_back(); }, "d80: no theme"},
      {"a new puzzle before the released ones",
       [](Fixture& f) {
         // The new line has its eight colours; what is wrong is its place, as it pushes a1 from
         // position 1 to position 2.
         f.lines.insert(f.lines.begin(),
                        "a0|1|New|E53935|1A237E,1E88E5,E0E0E0,827717,FDD835,5E35B1,CE93D8|Red");
       },
       "position 1 was a1 and is now a0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts from a fresh fixture, so changes cannot add up from one to the next.
    Fixture f;
    c.breakIt(f);
    auto problems = f.Problems();
    bool found = false;
    for (const auto& p : problems) found = found || p.find(c.needle) != std::string::npos;
    EXPECT_TRUE(found) << "expected a problem holding '" << c.needle << "', got:\n" << Joined(problems);
  }
}

TEST(CatalogueRules, TileNamesAreTheTablesAndNeverRepeatInAPuzzle) {
  // The answers and decoys below are exactly these reference colours (1A237E is 26, 35, 126), so
  // the nearest family is at distance 0 and never in doubt.
  const std::vector<std::pair<Rgb, std::string>> table = {
      {{229, 57, 53}, "Red"}, {{30, 136, 229}, "Blue"}, {{26, 35, 126}, "Navy"}, {{253, 216, 53}, "Yellow"}};
  std::vector<std::string> problems;
  // These records are far short of eight colours, which does not matter here because CheckRecord
  // is not run on them.
  auto records =
      ParseCatalogue("p1|1|P|E53935|1A237E,FDD835|Red\np2|1|Q|E53935|1E88E5,1A237E|Red\n", problems);
  ASSERT_TRUE(problems.empty());
  struct Case {
    const char* what;
    const char* names;
    const char* needle;  // "" when the names are right
  };
  const Case cases[] = {
      {"right", "p1|Navy,Yellow\np2|Blue,Navy\n", ""},
      {"a decoy named like the answer", "p1|Navy,Yellow\np2|Red,Navy\n", "p2: decoy 1E88E5 is named Red"},
      {"two decoys with one name", "p1|Navy,Navy\np2|Blue,Navy\n", "p1: two tiles are both Navy"},
      {"a record without names", "p1|Navy,Yellow\n", "p2: no decoy name for every decoy"},
      {"one name short", "p1|Navy\np2|Blue,Navy\n", "p1: no decoy name for every decoy"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto found = CheckTileNames(records, c.names, table);
    if (*c.needle == 0) {
      EXPECT_TRUE(found.empty()) << Joined(found);
      continue;
    }
    bool hit = false;
    for (const auto& p : found) hit = hit || p.find(c.needle) != std::string::npos;
    EXPECT_TRUE(hit) << "expected '" << c.needle << "', got:\n" << Joined(found);
  }
  // Two of the table's colours that share a name make the answer and the decoy one name: reported too.
  auto twice = CheckTileNames(records, "p1|Red,Yellow\np2|Blue,Navy\n", table);
  // 1A237E is Navy in the table, and Red is already the answer's name, so two rules are broken at
  // once; the test accepts either report.
  EXPECT_FALSE(twice.empty());
}

TEST(CatalogueRules, AnswerPairsColourBlindViewersConfuseAreWarnings) {
  std::vector<std::string> problems;
  auto records = ParseCatalogue(
      "f|2|Flag|E53935,00AA22|1A237E,FDD835,FFFFFF,000000,8E24AA,F8BBD0|Red,Green\n"
      "g|2|Other|E53935,1E88E5|1A237E,FDD835,FFFFFF,000000,8E24AA,F8BBD0|Red,Blue\n",
      problems);
  ASSERT_EQ(records.size(), 2u);
  auto warned = AnswerWarnings(records[0]);
  // Stops here when the list is empty, since the next line reads its first element.
  ASSERT_FALSE(warned.empty());
  EXPECT_NE(warned[0].find("f: answers E53935 and 00AA22"), std::string::npos) << warned[0];
  // Red and blue are the counterexample: the pair stays apart for all three simulated viewers, so
  // no warning may appear.
  EXPECT_TRUE(AnswerWarnings(records[1]).empty());
}

TEST(CatalogueRules, ThemesAreReadFromTheDrawingSources) {
  // The text sets traps: a comment that mentions a puzzle, a comment after a theme, and answer and
  // window lines that must be passed over.
  auto themes = ThemesOfSource(
      "// a comment: puzzle x 1\npuzzle cat 1 \"Cat\"\ntheme animals  // trailing\nanswer #FFFFFF\n"
      "puzzle s_sun 3 \"Sun\"\nwindow 1 1 31 1\npuzzle bus 2 \"Bus\"\ntheme vehicles\n");
  ASSERT_EQ(themes.size(), 3u);
  EXPECT_EQ(themes[0], std::make_pair(std::string("cat"), std::string("animals")));
  // A puzzle without a theme line is still listed, with an empty theme. It must take neither
  // "animals" from the puzzle before nor "vehicles" from the one after.
  EXPECT_EQ(themes[1], std::make_pair(std::string("s_sun"), std::string()));
  EXPECT_EQ(themes[2], std::make_pair(std::string("bus"), std::string("vehicles")));
}

}  // namespace
