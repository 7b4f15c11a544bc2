// The host's renderer start: the first call launches the application, later ones restore drawing.
#include "engine/Application.h"

#include <gtest/gtest.h>

#include "HeadlessStage.h"
#include "engine/NotificationCenter.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"

using namespace engine;

namespace {
// Counts its lifecycle calls through pointers to the test's own variables, so the totals can be
// read whatever happens to the application object. Launching puts an empty scene on stage, which
// the test later fills through the director.
struct App : Application {
  int* launches;
  int* background;
  int* foreground;
  App(int* l, int* b, int* f) : launches(l), background(b), foreground(f) {}
  bool applicationDidFinishLaunching() override {
    ++*launches;
    Director::instance().runWithScene(Scene::create().get());
    return true;
  }
  void applicationDidEnterBackground() override { ++*background; }
  void applicationWillEnterForeground() override { ++*foreground; }
};
}  // namespace

class ApplicationTest : public HeadlessStage {
 protected:
  void SetUp() override {
    HeadlessStage::SetUp();
    Director::resetInstance();  // renderer start makes the view
  }
  // The factories and the observer capture locals of the test by reference, and those are gone by
  // now. The application is shut down first, then each of these hooks is removed before the stage
  // itself is taken down.
  void TearDown() override {
    shutdownApplication();
    setApplicationFactory(nullptr);
    setViewFactory(nullptr);
    NotificationCenter::instance().removeAllObservers(this);
    HeadlessStage::TearDown();
  }
};

TEST_F(ApplicationTest, FirstStartLaunchesLaterStartsReloadAndAnnounceTheReturn) {
  int launches = 0, bg = 0, fg = 0, made = 0, returns = 0;
  setApplicationFactory([&] {
    // Counted apart from launches, to tell building an application from launching it.
    ++made;
    return std::make_unique<App>(&launches, &bg, &fg);
  });
  NotificationCenter::instance().addObserver(this, "event_come_to_foreground", [&](Ref*) { ++returns; });
  ASSERT_TRUE(rendererStart(kWidth, kHeight));
  EXPECT_EQ(made, 1);
  EXPECT_EQ(launches, 1);
  EXPECT_EQ(Director::instance().getWinSize(), Size(kWidth, kHeight));
  ASSERT_NE(Application::instance(), nullptr);
  writePicture("p.png", solid(4, 4, {255, 255, 255, 255}));
  auto sprite = Sprite::createWithFile("p.png");
  sprite->setPosition(10, 10);
  Director::instance().getRunningScene()->addChild(sprite);
  // Draws the picture once, so its texture is already in use when the renderer starts again.
  Director::instance().stepFrames(1);

  ASSERT_TRUE(rendererStart(kWidth, kHeight));
  EXPECT_EQ(made, 1);
  EXPECT_EQ(launches, 1);
  // Two starts but one announcement: a first launch is not a return to the foreground.
  EXPECT_EQ(returns, 1);
  // Textures upload again after the drawing state was rebuilt.
  Director::instance().stepFrames(1);
  drawNow();
  EXPECT_TRUE(colorNear(pixelAt(10, 10), {255, 255, 255, 255}));

  applicationEnterBackground();
  applicationEnterForeground();
  EXPECT_EQ(bg, 1);
  // Still one after two renderer starts, so restarting the renderer does not itself call this
  // hook; only the explicit call above did.
  EXPECT_EQ(fg, 1);
}

TEST_F(ApplicationTest, StartFailsCleanlyWithoutViewOrApplication) {
  EXPECT_FALSE(rendererStart(100, 100));  // no application factory
  EXPECT_TRUE(logged("no application"));
  // Makes the next call count as a first start again, so that it fails for its own reason, the
  // missing view.
  shutdownApplication();
  setViewFactory([](int, int) { return std::unique_ptr<Renderer>(); });
  int launches = 0, bg = 0, fg = 0;
  setApplicationFactory([&] { return std::make_unique<App>(&launches, &bg, &fg); });
  EXPECT_FALSE(rendererStart(100, 100));
  // The view is needed before the launch: without one the application's launch method is not
  // reached.
  EXPECT_EQ(launches, 0);
  applicationEnterBackground();  // nothing to call: no crash
}
