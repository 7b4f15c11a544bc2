// NoLivesLayer: the countdown to the next life, closing when a life is back, and its two buttons.
#include "game/NoLivesLayer.h"

#include "engine/Label.h"
#include "game/GameScreenTest.h"
#include "toolkit/MyButton.h"

using gametest::GameScreenTest;
using gametest::HasText;

namespace {

// Each test puts a fresh panel in its own scene through ShowWith, then checks its labels, buttons
// and the result codes its callback collects. Wall clock and director time are separate, so a
// countdown tick needs both moved.
class NoLivesPanel : public GameScreenTest {
 protected:
  // Clears the earlier results, so a test may call this repeatedly; the panel is in the running
  // scene for one frame before Show.
  void ShowWith(int level, int lives) {
    LevelNo = level;
    MyLevel::SetNoLives(lives);
    m_results.clear();
    m_panel = NoLivesLayer::create([this](engine::Ref*, int r) { m_results.push_back(r); });
    m_scene = engine::Scene::create();
    m_scene->addChild(m_panel.get());
    director().replaceScene(m_scene.get());
    director().stepFrames(1);
    m_panel->Show();
  }
  std::vector<int> m_results;
  engine::RefPtr<NoLivesLayer> m_panel;
  engine::RefPtr<engine::Scene> m_scene;
};

}  // namespace

TEST_F(NoLivesPanel, CountsDownAndClosesAtTheTickThatCreditsTheLife) {
  ShowWith(5, 0);
  ASSERT_TRUE(m_panel->IsShown());
  EXPECT_TRUE(Logged("ShowNoLives"));
  EXPECT_TRUE(HasText(m_panel.get(), "OH NO!"));
  EXPECT_TRUE(HasText(m_panel.get(), "Time to next life"));
  EXPECT_EQ(m_panel->Countdown()->getString(), "0:05");
  // Clock first, then the step that lets the panel see it: 0:04 after one second, 0:01 after four.
  for (int second = 1; second <= 4; ++second) {
    WallClock::Set(WallClock::NowPrecise() + 1);
    Step(1.0);
    ASSERT_TRUE(m_panel->IsShown()) << second;
    EXPECT_EQ(m_panel->Countdown()->getString(), "0:0" + std::to_string(5 - second));
  }
  WallClock::Set(WallClock::NowPrecise() + 1);
  Step(1.0);
  EXPECT_FALSE(m_panel->IsShown());
  EXPECT_EQ(NoLives, 1);
  EXPECT_EQ(m_panel->getChildrenCount(), 0u);
}

TEST_F(NoLivesPanel, TheBackButtonOnlyWhenADailyChallengeIsOpen) {
  struct Case {
    int level;
    bool dailyWaiting;
    bool back;
  };
  // The last case must stay the one with a back button, because the taps after the loop use its
  // panel.
  for (Case c : {Case{8, false, false}, Case{25, true, false}, Case{25, false, true}}) {
    host().Reset();
    host().m_bools["play_sfx"] = false;
    if (c.dailyWaiting) MyLevel::SetStartDailyTime();
    ShowWith(c.level, 0);
    EXPECT_EQ(m_panel->BackButton() != nullptr, c.back) << c.level;
  }
  Step(1.5);
  Tap(m_panel->BackButton());
  EXPECT_EQ(m_results, std::vector<int>{7});
  Tap(m_panel->GetLivesButton());
  EXPECT_EQ(m_results, (std::vector<int>{7, 3}));
  // A tap mid-screen, off both buttons, must add no third result.
  TapAt({Width / 2, Height / 2});
  EXPECT_EQ(m_results.size(), 2u);
}

TEST_F(NoLivesPanel, ShowsNothingWhenALifeIsAlreadyThere) {
  // ShowWith still calls Show, so the panel itself declines to open.
  ShowWith(5, 1);
  EXPECT_FALSE(m_panel->IsShown());
}
