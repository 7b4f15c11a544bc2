// Tests of the launch: GameApp's start-up, the splash screen and its hand-over, background and foreground.
#include "frame/SplashLayer.h"

#include <gtest/gtest.h>

#include "engine/Application.h"
#include "engine/Sprite.h"
#include "frame/GameApp.h"
#include "support/StageTest.h"

namespace {

class LaunchTest : public frametest::EngineTest {
 protected:
  // The order matters: a new director comes first, then the asset folder that the launch reads its
  // pictures from, then the application is installed. The renderer start comes last because it
  // sets off the launch under test.
  void SetUp() override {
    EngineTest::SetUp();
    engine::Director::resetInstance();
    engine::FileUtils::instance().setAssetRoot(testsupport::FixturePath("frame"));
    GameApp::Install();
    ASSERT_TRUE(engine::rendererStart(1080, 1920));
  }
  // The application is shut down while the base fixture's stage still exists, and the base
  // clean-up follows.
  void TearDown() override {
    engine::shutdownApplication();
    EngineTest::TearDown();
  }

  // While a transition runs, it is itself the running scene, so it must be ruled out. The child
  // count is tested before the first child is read, and the std::string makes the comparison one
  // of characters instead of pointers.
  bool SplashOnShow() {
    engine::Scene* running = director().getRunningScene();
    return running && !running->isTransition() && running->getChildrenCount() == 1 &&
           std::string(running->getChildren()[0]->className()) == "SplashLayer";
  }
};

TEST_F(LaunchTest, LaunchRunsTheSplashAtSixtyFrames) {
  director().stepFrames(1);
  EXPECT_TRUE(SplashOnShow());
  EXPECT_EQ(director().getRunningScene()->getTag(), engine::Node::kNoTag);
  EXPECT_DOUBLE_EQ(director().getAnimationInterval(), 1.0 / 60);
  EXPECT_TRUE(Scenes.empty()) << "the splash is never on the stack";
  EXPECT_FLOAT_EQ(Width, 1080);
  EXPECT_FLOAT_EQ(Height, 1920);
  EXPECT_FLOAT_EQ(BorderBig, 7.0f);
  EXPECT_EQ(m_host->GetPrefInt("no_launches", 0), 1);
  EXPECT_FALSE(director().getTouchDispatcher().dispatchBackKey()) << "the splash takes no back key";
}

TEST_F(LaunchTest, SplashShowsBackgroundAndCentredLogo) {
  director().stepFrames(1);
  ASSERT_TRUE(SplashOnShow());
  engine::Node* layer = director().getRunningScene()->getChildren()[0];
  // Child order is part of the check: the background comes first and the logo second.
  ASSERT_EQ(layer->getChildrenCount(), 2u);
  auto* background = dynamic_cast<engine::Sprite*>(layer->getChildren()[0]);
  auto* logo = dynamic_cast<engine::Sprite*>(layer->getChildren()[1]);
  ASSERT_TRUE(background && logo);
  EXPECT_EQ(background->dumpTexture().value_or(""), "gfx_hd/splash_background.jpg");
  EXPECT_EQ(logo->dumpTexture().value_or(""), "gfx_hd/splash_logo.png");
  // The logo's centre is half of the 1080 by 1920 stage: 540 and 960.
  EXPECT_FLOAT_EQ(logo->getPositionX(), 540);
  EXPECT_FLOAT_EQ(logo->getPositionY(), 960);
  EXPECT_FLOAT_EQ(logo->getScale(), MyScaleFull);
}

TEST_F(LaunchTest, SplashHandsOverAfterFourTenthsToLandingFromTheRight) {
  // The hand-over is due at 0.4 s. At 0.35 s the splash is still alone; at 0.45 s the 0.2 s
  // transition has begun; 0.3 s later it is over and the landing runs by itself.
  director().stepSeconds(0.35);
  EXPECT_TRUE(SplashOnShow());
  EXPECT_TRUE(Scenes.empty());

  director().stepSeconds(0.1);
  engine::TransitionScene* t = transition();
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->kind(), engine::TransitionKind::MoveInRight);
  EXPECT_FLOAT_EQ(t->duration(), 0.2f);
  ASSERT_EQ(Scenes.size(), 1u);
  EXPECT_EQ(Scenes[0].sceneNo, SceneLanding);
  EXPECT_EQ(Scenes[0].transition, TransitionMoveInRight);

  director().stepSeconds(0.3);
  ASSERT_NE(director().getRunningScene(), nullptr);
  EXPECT_FALSE(director().getRunningScene()->isTransition());
  EXPECT_EQ(director().getRunningScene()->getTag(), SceneLanding);
}

TEST_F(LaunchTest, BackgroundStopsTheFrameLoopUntilForeground) {
  // The splash uses 0.2 s of its 0.4 s before the pause. If the 2 s in the background counted, the
  // landing would already be on the stack; after the return, another 0.5 s is enough to reach it.
  director().stepSeconds(0.2);
  engine::applicationEnterBackground();
  EXPECT_FALSE(director().isAnimating());
  director().stepSeconds(2.0);
  EXPECT_TRUE(SplashOnShow()) << "no action advances while away";
  EXPECT_TRUE(Scenes.empty());
  EXPECT_EQ(m_host->GetPrefInt("no_launches", 0), 1) << "a return is not a launch";

  engine::applicationEnterForeground();
  EXPECT_TRUE(director().isAnimating());
  director().stepSeconds(0.5);
  EXPECT_EQ(Scenes.size(), 1u);
}

TEST_F(LaunchTest, SecondRendererStartDoesNotLaunchAgain) {
  director().stepFrames(1);
  engine::Scene* splash = director().getRunningScene();
  EXPECT_TRUE(engine::rendererStart(1080, 1920));
  director().stepFrames(1);
  // The same scene pointer and an unchanged launch count show that the repeated start kept the
  // running splash, although it too returned true.
  EXPECT_EQ(director().getRunningScene(), splash);
  EXPECT_EQ(m_host->GetPrefInt("no_launches", 0), 1);
}

}  // namespace
