// EndLevelLayer: result numbers, reward lines and the phone and tablet placement of the panel.
#include "game/EndLevelLayer.h"

#include "engine/LabelBMFont.h"
#include "game/GameScreenTest.h"
#include "menus/CatchAllLayer.h"
#include "toolkit/MyButton.h"

using gametest::GameScreenTest;
using gametest::HasText;

namespace {

class EndLevel : public GameScreenTest {
 protected:
  // Shows a fresh panel for the puzzle at the LevelNo given (as after the level-up) and returns the
  // results it reported.
  std::vector<int> ShowAt(int levelAfter, GameType type = 0, const std::string& picNo = "3") {
    // Results of an earlier panel are dropped, so the returned list belongs to this call alone.
    m_results.clear();
    m_panel = EndLevelLayer::create([this](engine::Ref*, int r) { m_results.push_back(r); });
    m_scene = engine::Scene::create();
    m_scene->addChild(m_panel.get());
    director().replaceScene(m_scene.get());
    director().stepFrames(1);
    // The globals must be set before Show, which works from LevelNo and PicNoPlay. The game is
    // built on the third catalogue picture whatever picNo says, so the cases differ in the globals
    // and the type.
    LevelNo = levelAfter;
    PicNoPlay = picNo;
    m_game = std::make_unique<MyGame>(*AllPics[2], type);
    m_panel->Show(*m_game);
    // Only results reported during Show itself are in the copy; an empty list means the panel is
    // waiting for its button.
    return m_results;
  }
  std::vector<int> m_results;
  engine::RefPtr<EndLevelLayer> m_panel;
  engine::RefPtr<engine::Scene> m_scene;
  std::unique_ptr<MyGame> m_game;
};

}  // namespace

TEST_F(EndLevel, ReportsOrShowsTheRewardLines) {
  struct Case {
    int level;
    GameType type;
    const char* pic;
    std::vector<int> results;
    const char* line1;
  };
  // LevelNo is already one past the solved puzzle. At 15, 14 are solved and 6 remain to 20; at 20,
  // one remains and the wording is singular; at 21 the group is complete and code 2 is reported
  // instead of a reward line.
  const Case cases[] = {
      {15, 0, "14", {}, "Solve 6 more puzzles"},
      {20, 0, "19", {}, "Solve 1 more puzzle"},
      {21, 0, "20", {2}, nullptr},
      {11, 0, "10", {4}, nullptr},
      {11, 0, "s_snowman", {6}, nullptr},  // the special test comes first
      {11, 1, "40", {5}, nullptr},
  };
  for (const Case& c : cases) {
    // The flag is global and the case with code 4 sets it, so it is cleared before each case to
    // keep the next check independent.
    JustUnlockedDaily = false;
    EXPECT_EQ(ShowAt(c.level, c.type, c.pic), c.results) << c.level << " " << c.pic;
    EXPECT_TRUE(m_panel->IsShown());
    EXPECT_EQ(JustUnlockedDaily, c.results == std::vector<int>{4}) << c.pic;
    if (c.line1) {
      EXPECT_TRUE(HasText(m_panel.get(), c.line1)) << c.level;
      EXPECT_TRUE(HasText(m_panel.get(), "for free hint!"));
      ASSERT_NE(m_panel->ContinueButton(), nullptr);
    } else {
      EXPECT_EQ(m_panel->RewardLine1(), nullptr) << c.level;
      EXPECT_EQ(m_panel->ContinueButton(), nullptr) << c.level;
    }
  }
}

TEST_F(EndLevel, ContinueReportsZeroAndTheSheetSwallowsTouches) {
  ShowAt(15);
  Step(1.0);
  // A tap in the middle lands on the sheet and must report nothing; the button then reports 0.
  TapAt({Width / 2, Height / 2});  // the sheet
  EXPECT_TRUE(m_results.empty());
  Tap(m_panel->ContinueButton());
  EXPECT_EQ(m_results, std::vector<int>{0});
  EXPECT_EQ(m_panel->Sheet()->getOpacity(), 210);
  EXPECT_EQ(Count("ShowGPlus"), 1);
}

TEST_F(EndLevel, ThePhoneMovesTheLowerElementsUp) {
  struct Case {
    float deviceSize;
    float title, button;
  };
  // Heights are in design units, scaled by MyScaleFull. From size 10 to size 6 the title rises
  // from 670 to 770 and the button from 350 to 400.
  for (Case c : {Case{10, 670, 350}, Case{6, 770, 400}}) {
    SetUpStage(1080, 1920, c.deviceSize);
    ShowAt(15);
    Step(2.0);
    const float s = MyScaleFull;
    EXPECT_NEAR(m_panel->Title()->getPositionY(), c.title * s, 0.01) << c.deviceSize;
    EXPECT_NEAR(m_panel->ContinueButton()->getPositionY(), c.button * s, 0.01) << c.deviceSize;
    EXPECT_NEAR(m_panel->RewardLine1()->getPositionX(), Width / 2, 0.01);
    EXPECT_NEAR(m_panel->Title()->getScale(), 1.2f, 0.01);
  }
}

TEST_F(EndLevel, OneAnswerColourIsSingular) {
  // PuzzleWithAnswers returns a puzzle number counted from 1, hence the index n - 1 into AllPics
  // below.
  int n = PuzzleWithAnswers(1);
  ASSERT_GT(n, 0);
  // This panel is not added to a scene: Show builds its texts without one.
  m_panel = EndLevelLayer::create([](engine::Ref*, int) {});
  LevelNo = 15;
  PicNoPlay = std::to_string(n);
  MyGame game(*AllPics[size_t(n - 1)], 0);
  m_panel->Show(game);
  EXPECT_TRUE(HasText(m_panel.get(), "You've guessed the color."));
  EXPECT_TRUE(HasText(m_panel.get(), AllPics[size_t(n - 1)]->m_title));
}
