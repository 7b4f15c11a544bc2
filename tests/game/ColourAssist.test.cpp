// The colour-name assist on the game screen: names on every tile when switched on, nothing when off.
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/LabelBMFont.h"
#include "game/GameScreenTest.h"
#include "model/ColourNames.h"

using gametest::GameScreenTest;

namespace {

class ColourAssist : public GameScreenTest {
 protected:
  // The colour-name labels of one tile sprite.
  static std::vector<engine::Node*> NameLabels(engine::Node* tile) {
    // An empty result means the tile has no name label; the walk also finds labels nested below
    // direct children.
    std::vector<engine::Node*> out;
    testsupport::ForEachNode(tile, [&](engine::Node* n) {
      if (n->getName() == "colour_name") out.push_back(n);
    });
    return out;
  }
  // Every node of the game screen, depth first: name, text and position, for comparing two builds.
  std::vector<std::string> Tree() {
    // The walk order is fixed, so two builds can be compared entry by entry. A moved, renamed or
    // added node changes the list.
    std::vector<std::string> out;
    testsupport::ForEachNode(Screen(), [&](engine::Node* n) {
      auto text = n->dumpText();
      out.push_back(n->getName() + "|" + (text ? *text : "") + "|" + std::to_string(n->getPositionX()) + "," +
                    std::to_string(n->getPositionY()) + "|" + std::to_string(n->getChildrenCount()));
    });
    return out;
  }
};

TEST_F(ColourAssist, OffLeavesTheScreenAndTheSavedValuesAsTheyWere) {
  const int n = PuzzleWithAnswers(5);
  GameLayer* screen = OpenPuzzle(n);
  ASSERT_NE(screen, nullptr);
  for (const auto& tile : screen->Tiles()) EXPECT_TRUE(NameLabels(tile.get()).empty());
  // count() looks the key up without creating it, whereas operator[] on the map would insert the
  // very entry whose absence is being checked.
  EXPECT_EQ(host().m_bools.count(kColourAssistKey), 0u) << "reading the switch writes nothing";
  const auto before = Tree();
  // Switching on and off again between two builds gives the very same tree.
  host().m_bools[kColourAssistKey] = true;
  OpenPuzzle(n);
  host().m_bools[kColourAssistKey] = false;
  OpenPuzzle(n);
  EXPECT_EQ(Tree(), before);
}

TEST_F(ColourAssist, OnEveryTileNamesItsColourOnceAndReadably) {
  host().m_bools[kColourAssistKey] = true;
  // With eight tiles, these puzzles have 7, 4 and 2 decoys, so names from both sources are covered
  // in different mixes.
  for (size_t answers : {size_t(1), size_t(4), size_t(6)}) {
    SCOPED_TRACE(answers);
    GameLayer* screen = OpenPuzzle(PuzzleWithAnswers(answers));
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(screen->Game(), nullptr);
    const MyPics& pics = *screen->Game()->m_pics;
    std::set<std::string> shown;
    for (size_t t = 0; t < screen->Tiles().size(); ++t) {
      auto labels = NameLabels(screen->Tiles()[t].get());
      ASSERT_EQ(labels.size(), 1u) << "tile " << t;
      std::string text = *labels[0]->dumpText();  // two-word names take two lines
      std::replace(text.begin(), text.end(), '\n', ' ');
      // insert() reports false for a text already in the set, which catches two tiles with the
      // same name.
      EXPECT_TRUE(shown.insert(text).second) << text << " shown twice in " << pics.m_id;
      const RgbColor c = screen->Game()->m_tiles[t].m_color;
      // A negative index means the colour is a decoy. Its name is not in m_names, so just the
      // answers are compared with the catalogue.
      const int answer = KestuUtil::VectorIndex(pics.m_answers, c);
      if (answer >= 0) {
        EXPECT_EQ(text, KestuUtil::ToUpper(pics.m_names[size_t(answer)]));
      }
      // Black on light tiles, white on dark ones.
      const RgbColor ink = labels[0]->getColor();
      // Brightness is a weighted sum of the channels. (253, 216, 53) gives about 208 and needs
      // black; (26, 35, 126) gives about 43 and needs white. Between 90 and 160, as with (229, 57,
      // 53) at about 108, either ink is accepted.
      const bool light = 0.299 * c.r + 0.587 * c.g + 0.114 * c.b > 160;
      const bool dark = 0.299 * c.r + 0.587 * c.g + 0.114 * c.b < 90;
      if (light) {
        EXPECT_EQ(ink, RgbColor(0, 0, 0)) << text;
      }
      if (dark) {
        EXPECT_EQ(ink, RgbColor(255, 255, 255)) << text;
      }
      // The label stays inside its tile.
      const engine::Rect box = labels[0]->getWorldBoundingBox(),
                         tile = screen->Tiles()[t]->getWorldBoundingBox();
      // A label with no width would pass the upper bound, so a positive width is required first.
      EXPECT_GT(box.size.width, 0.0f) << text;
      EXPECT_LE(box.size.width, tile.size.width) << text;
    }
    EXPECT_EQ(shown.size(), 8u);
  }
}

TEST_F(ColourAssist, NamesStayReadableOnAPhoneOf540By960) {
  testsupport::ClearStage();
  SetUpStage(540, 960, 4.0f);
  // The switch is set before the puzzle opens, because the labels are made while the screen is
  // built.
  host().m_bools[kColourAssistKey] = true;
  GameLayer* screen = OpenPuzzle(PuzzleWithAnswers(6));
  ASSERT_NE(screen, nullptr);
  for (const auto& tile : screen->Tiles())
    for (engine::Node* label : NameLabels(tile.get()))
      EXPECT_GE(label->getWorldBoundingBox().size.height, 9.0f) << *label->dumpText() << ": text too small";
}

TEST(ColourNames, DecoyNamesComeFromTheSideFileAndBadLinesGiveNoName) {
  MyPics pics("kite", 4, "Kite", {RgbColor(229, 57, 53), RgbColor(30, 136, 229)},
              {RgbColor(26, 35, 126), RgbColor(253, 216, 53)}, {"Red", "Blue"});
  struct Case {
    const char* what;
    const char* file;
    std::vector<std::string> expected;
  };
  // The result lists the answers' names first, then one entry per decoy, with "" where the file
  // has none. "kit" is a prefix of "kite", so its line must not be taken for this picture's.
  const Case cases[] = {
      {"its own line", "kit|Pink,Lime\nkite|Navy,Yellow\n", {"Red", "Blue", "Navy", "Yellow"}},
      {"no line", "kit|Pink,Lime\n", {"Red", "Blue", "", ""}},
      {"one name short", "kite|Navy\n", {"Red", "Blue", "Navy", ""}},
      {"an empty file", "", {"Red", "Blue", "", ""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(TileColourNames(pics, c.file), c.expected);
  }
  auto names = TileColourNames(pics, "kite|Navy,Yellow\n");
  // The lookup goes by colour: the second decoy gives "Yellow", the second answer gives "Blue",
  // and a colour outside the picture gives an empty name.
  EXPECT_EQ(TileColourName(pics, names, RgbColor(253, 216, 53)), "Yellow");
  EXPECT_EQ(TileColourName(pics, names, RgbColor(30, 136, 229)), "Blue");
  EXPECT_EQ(TileColourName(pics, names, RgbColor(1, 2, 3)), "");
}

}  // namespace
