// Tests of the placeholder landing screen and level list: what the application registers, back keys.
#include "frame/LandingPlaceholder.h"

#include <gtest/gtest.h>

#include "base/KestuUtil.h"
#include "frame/GameApp.h"
#include "support/StageTest.h"
#include "toolkit/BackKey.h"

namespace {

// The screens as the application registers them at launch.
class PlaceholderBackKeyTest : public frametest::EngineTest {
 protected:
  // The engine stage is prepared first, then the application's own registration supplies the
  // builders that SceneBuilders::Build uses in these tests.
  void SetUp() override {
    EngineTest::SetUp();
    GameApp::RegisterScreens();
  }
};

TEST_F(PlaceholderBackKeyTest, LevelListStepsBackAndLandingEndsTheApp) {
  KestuUtil::NextScene(SceneBuilders::Build(SceneLanding).get(), TransitionNone);
  director().stepFrames(1);
  KestuUtil::NextScene(SceneBuilders::Build(ScenePack).get(), TransitionMoveInRight);
  // The half second outlasts the move-in transition; before its end the running scene could still
  // be the transition, not the level list.
  director().stepSeconds(0.5);
  ASSERT_EQ(director().getRunningScene()->getTag(), ScenePack);

  EXPECT_TRUE(director().getTouchDispatcher().dispatchBackKey());
  director().stepSeconds(0.5);
  EXPECT_EQ(director().getRunningScene()->getTag(), SceneLanding);
  // Going back removes the level list from the stack and adds no second landing entry, so one
  // entry remains.
  EXPECT_EQ(Scenes.size(), 1u);
  EXPECT_FALSE(director().isEnded());

  // On the landing there is no screen to return to, so the key is still consumed but ends the
  // director.
  EXPECT_TRUE(director().getTouchDispatcher().dispatchBackKey());
  EXPECT_TRUE(director().isEnded());
}

TEST_F(PlaceholderBackKeyTest, GameLeaveStepStepsBack) {
  // This gives the test a tagged scene under SceneGame to leave, without a puzzle screen.
  SceneBuilders::Register(SceneGame, [] {
    auto s = engine::Scene::create();
    s->setTag(SceneGame);
    return s;
  });
  KestuUtil::NextScene(SceneBuilders::Build(SceneLanding).get(), TransitionNone);
  KestuUtil::NextScene(SceneBuilders::Build(SceneGame).get(), TransitionMoveInRight);
  director().stepSeconds(0.5);
  BackKey::LeaveGame();
  director().stepSeconds(0.5);
  EXPECT_EQ(director().getRunningScene()->getTag(), SceneLanding);
  EXPECT_EQ(Scenes.size(), 1u);
}

TEST_F(PlaceholderBackKeyTest, PlaceholdersStandInForLandingAndLevelList) {
  auto landing = SceneBuilders::Build(SceneLanding);
  auto levels = SceneBuilders::Build(ScenePack);
  ASSERT_TRUE(landing && levels);
  EXPECT_EQ(landing->getTag(), SceneLanding);
  EXPECT_EQ(levels->getTag(), ScenePack);
  // The count is asserted before the first child is read, since indexing an empty list would be
  // undefined.
  ASSERT_EQ(landing->getChildrenCount(), 1u);
  EXPECT_STREQ(landing->getChildren()[0]->className(), "LandingPlaceholder");
}

}  // namespace
