// Tests of the back-key steps and the placeholder screens' leave steps.
#include "frame/BackKey.h"

#include <gtest/gtest.h>

#include <string>

#include "FrameTestEnv.h"
#include "frame/KestuUtil.h"

namespace {

TEST(BackKeyTest, FirstApplyingStepConsumesTheKey) {
  std::string trace;
  auto step = [&trace](char name, bool applies) {
    return [&trace, name, applies] {
      trace += name;
      return applies;
    };
  };
  // Steps run in list order until one returns true. 'a' declines, the null entry is passed over,
  // and 'b' consumes the key, so 'c' leaves no mark although it would also apply.
  EXPECT_TRUE(BackKey::Dispatch({step('a', false), nullptr, step('b', true), step('c', true)}));
  EXPECT_EQ(trace, "ab");
  trace.clear();
  // With no step willing, both run and the false result tells the caller that the key is still
  // unhandled.
  EXPECT_FALSE(BackKey::Dispatch({step('a', false), step('b', false)}));
  EXPECT_EQ(trace, "ab");
}

class PlaceholderBackKeyTest : public frametest::EngineTest {};

TEST_F(PlaceholderBackKeyTest, LevelListStepsBackAndLandingEndsTheApp) {
  KestuUtil::NextScene(SceneBuilders::Build(SceneLanding).get(), TransitionNone);
  director().stepFrames(1);
  KestuUtil::NextScene(SceneBuilders::Build(ScenePack).get(), TransitionMoveInRight);
  // Half a second of steps carries the stage past the transition, so the running scene is the
  // level list itself and has its tag.
  director().stepSeconds(0.5);
  ASSERT_EQ(director().getRunningScene()->getTag(), ScenePack);

  EXPECT_TRUE(director().getTouchDispatcher().dispatchBackKey());
  director().stepSeconds(0.5);
  EXPECT_EQ(director().getRunningScene()->getTag(), SceneLanding);
  // Stepping back must also pop the level list's stack entry, leaving just the landing.
  EXPECT_EQ(Scenes.size(), 1u);
  EXPECT_FALSE(director().isEnded());

  EXPECT_TRUE(director().getTouchDispatcher().dispatchBackKey());
  EXPECT_TRUE(director().isEnded());
}

TEST_F(PlaceholderBackKeyTest, GameLeaveStepStepsBack) {
  // Building SceneGame needs a registered builder. A bare scene with the tag is enough, because
  // the checks look at tags and stack size.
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

}  // namespace
