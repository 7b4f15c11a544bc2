// The director: drawing only when something changed, pausing the frame loop, scene changes,
// transitions timed in virtual frames, statistics and screenshots.
#include "engine/Director.h"

#include <gtest/gtest.h>

#include <limits>

#include "HeadlessStage.h"
#include "engine/Actions.h"
#include "engine/Layer.h"
#include "engine/MainThreadQueue.h"
#include "engine/Scene.h"
#include "engine/Transition.h"

using namespace engine;

// Most tests here compare counts: frames ticked, frames drawn and the events that scenes record.
// The director is looked up on each call instead of being kept as a reference, because the
// transition test replaces the instance halfway.
class DirectorTest : public HeadlessStage {
 protected:
  Director& d() { return Director::instance(); }
  uint64_t drawn() { return d().stats().framesDrawn; }
  // Outlives the scenes, which the director may still hold at tear-down.
  std::vector<std::string> m_events;
};

TEST_F(DirectorTest, IdleFramesDrawNothingAndEveryKindOfChangeDrawsOnce) {
  auto scene = Scene::create();
  auto box = LayerColor::create(Color4B(255, 0, 0, 255), 10, 10);
  scene->addChild(box);
  d().runWithScene(scene.get());
  d().stepFrames(1);
  // The first frame has to draw, so the counting starts after it.
  d().resetStats();
  d().stepFrames(120);
  EXPECT_EQ(d().stats().framesTicked, 120u);
  EXPECT_EQ(drawn(), 0u);
  // A timer that runs but changes nothing keeps the screen idle; setting an unchanged value too.
  int ticks = 0;
  // An interval of 0 runs the timer on every frame, and 255 is the opacity the box already has.
  box->schedule([&](float) { ++ticks, box->setOpacity(255); }, 0.0f, "noop");
  d().stepFrames(10);
  EXPECT_EQ(ticks, 10);
  EXPECT_EQ(drawn(), 0u);
  struct Change {
    const char* what;
    std::function<void()> apply;
  };
  RefPtr<Node> extra = Node::create();
  const Change changes[] = {
      {"position", [&] { box->setPosition(3, 3); }},   {"colour", [&] { box->setColor(Color3B(0, 255, 0)); }},
      {"visibility", [&] { box->setVisible(false); }}, {"add", [&] { scene->addChild(extra); }},
      {"remove", [&] { extra->removeFromParent(); }},  {"z order", [&] { box->setLocalZOrder(4); }},
  };
  // The order of the table matters: "remove" takes out what "add" put in. The last change applies
  // to a box that "visibility" has already hidden, and it still costs one frame.
  for (const Change& c : changes) {
    SCOPED_TRACE(c.what);
    uint64_t before = drawn();
    c.apply();
    d().stepFrames(5);
    // One draw for five frames: the change is drawn once and the remaining four frames are idle
    // again.
    EXPECT_EQ(drawn(), before + 1);
  }
  // A running action draws every frame it moves the node, then the screen is idle again.
  uint64_t before = drawn();
  box->runAction(MoveBy::create(0.1f, Vec2(6, 0)));
  d().stepFrames(30);
  // 0.1 s is 6 frames of 1/60 s. A seventh draw is allowed, for the frame on which the action
  // ends.
  EXPECT_GE(drawn(), before + 6);
  EXPECT_LE(drawn(), before + 7);
}

// The wait a window loop may take: only while nothing would draw, move or run.
TEST_F(DirectorTest, SecondsUntilDueIsZeroWhileAnythingWouldHappen) {
  auto scene = Scene::create();
  auto box = LayerColor::create(Color4B(255, 0, 0, 255), 10, 10);
  scene->addChild(box);
  EXPECT_EQ(d().secondsUntilDue(), 0);  // the first frame draws
  d().runWithScene(scene.get());
  EXPECT_EQ(d().secondsUntilDue(), 0);  // a scene waits to go on stage
  d().stepFrames(2);
  // Infinity means that there is no deadline at all: the loop may wait until something from
  // outside wakes it.
  EXPECT_EQ(d().secondsUntilDue(), std::numeric_limits<double>::infinity());
  box->scheduleOnce([](float) {}, 2.0f, "later");
  EXPECT_NEAR(d().secondsUntilDue(), 2.0, 1e-3);
  box->setPosition(1, 1);
  // A change waiting to be drawn outranks the timer, although that is still two seconds away.
  EXPECT_EQ(d().secondsUntilDue(), 0);
  d().stepFrames(1);
  box->runAction(MoveBy::create(0.1f, Vec2(6, 0)));
  EXPECT_EQ(d().secondsUntilDue(), 0);
  d().stepFrames(12);
  // 13 frames have passed since the timer was set, about 0.22 s, so roughly 1.78 s remain. The
  // action has ended by now and no longer holds the value at 0.
  EXPECT_LT(d().secondsUntilDue(), 2.0);
  EXPECT_GT(d().secondsUntilDue(), 1.0);
  MainThreadQueue::instance().post([] {});
  // Posted work counts as due at once, since it runs at the start of the next frame.
  EXPECT_EQ(d().secondsUntilDue(), 0);
  d().stepFrames(1);
  d().stopAnimation();
  // The timer is still pending, but while the animation is stopped no frame would run it.
  EXPECT_EQ(d().secondsUntilDue(), std::numeric_limits<double>::infinity());
  d().startAnimation();
}

TEST_F(DirectorTest, StoppedAnimationAdvancesNoTimerActionOrDraw) {
  auto scene = Scene::create();
  auto n = Node::create();
  scene->addChild(n);
  d().runWithScene(scene.get());
  int ticks = 0;
  n->schedule([&](float) { ++ticks; }, 0.0f, "t");
  n->runAction(MoveBy::create(1.0f, Vec2(60, 0)));
  d().stepFrames(10);
  d().stopAnimation();
  uint64_t drawnBefore = drawn(), tickedBefore = d().stats().framesTicked;
  d().stepFrames(50);
  EXPECT_EQ(ticks, 10);
  // Ten frames of a move of 60 per second: 60 * 10 / 60 = 10. The 50 frames asked for while
  // stopped add nothing.
  EXPECT_NEAR(n->getPositionX(), 10, 0.01);
  EXPECT_EQ(drawn(), drawnBefore);
  EXPECT_EQ(d().stats().framesTicked, tickedBefore);
  d().startAnimation();
  d().stepFrames(1);
  // One tick for one frame: the time spent stopped is not made up afterwards.
  EXPECT_EQ(ticks, 11);
  EXPECT_EQ(drawn(), drawnBefore + 1);
}

TEST_F(DirectorTest, QueuedWorkRunsAtTheStartOfTheNextFrame) {
  auto scene = Scene::create();
  d().runWithScene(scene.get());
  int ran = 0;
  MainThreadQueue::instance().post([&] { ++ran; });
  // Posting never runs the work on the spot, even when the caller is already on the main thread.
  EXPECT_EQ(ran, 0);
  d().stepFrames(1);
  EXPECT_EQ(ran, 1);
}

namespace {
// Records each call before passing it on to Scene, so the list shows the order in which the calls
// began. The vector belongs to the fixture and has to outlive the scene.
struct Watched : Scene {
  std::vector<std::string>* ev;
  std::string name;
  Watched(std::vector<std::string>* e, std::string n) : ev(e), name(std::move(n)) {}
  void onEnter() override { ev->push_back(name + ".enter"), Scene::onEnter(); }
  void onEnterTransitionDidFinish() override {
    ev->push_back(name + ".finish"), Scene::onEnterTransitionDidFinish();
  }
  void onExitTransitionDidStart() override {
    ev->push_back(name + ".exitStart"), Scene::onExitTransitionDidStart();
  }
  void onExit() override { ev->push_back(name + ".exit"), Scene::onExit(); }
};
using Events = std::vector<std::string>;
}  // namespace

TEST_F(DirectorTest, PlainReplacementTakesOverAtTheNextFrame) {
  Events& ev = m_events;
  auto a = make<Watched>(&ev, "a");
  auto b = make<Watched>(&ev, "b");
  d().runWithScene(a.get());
  // With no scene running yet, the first one enters at once, without a frame being stepped.
  EXPECT_EQ(ev, (Events{"a.enter", "a.finish"}));
  ev.clear();
  d().replaceScene(b.get());
  // replaceScene only notes the request. Until the next frame the old scene stays the running one.
  EXPECT_EQ(d().getRunningScene(), a.get());
  d().stepFrames(1);
  // The old scene is completely out before the new one enters, unlike in a transition, where both
  // are on stage.
  EXPECT_EQ(ev, (Events{"a.exitStart", "a.exit", "b.enter", "b.finish"}));
  EXPECT_EQ(d().getRunningScene(), b.get());
  EXPECT_EQ(a->refCount(), 1);  // the director let go of the old scene
}

TEST_F(DirectorTest, TransitionsFinishAfterTheirDurationInVirtualFrames) {
  // The frame count is the duration times 60: 0.2 s gives 12 frames and 0.5 s gives 30. A fade's
  // duration covers both of its halves.
  struct Case {
    TransitionKind kind;
    float duration;
    int frames;  // frames of 1/60 s after replaceScene until the entrance finishes
  };
  const Case cases[] = {{TransitionKind::MoveInRight, 0.2f, 12},
                        {TransitionKind::MoveInLeft, 0.2f, 12},
                        {TransitionKind::CrossFade, 0.5f, 30},
                        {TransitionKind::Fade, 0.5f, 30},
                        {TransitionKind::Fade, 1.0f, 60}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << int(c.kind) << " " << c.duration);
    // Each case starts from a new director, which has no view until one is made for it.
    Director::resetInstance();
    ASSERT_TRUE(Director::instance().createHeadlessView(kWidth, kHeight));
    Events& ev = m_events;
    ev.clear();
    auto a = make<Watched>(&ev, "a");
    auto b = make<Watched>(&ev, "b");
    d().runWithScene(a.get());
    ev.clear();
    d().replaceScene(TransitionScene::create(c.kind, c.duration, b.get()).get());
    d().stepFrames(1);
    // The old scene has begun to leave but has not exited, since the transition still draws it.
    // Touches are held back for the same period.
    EXPECT_EQ(ev, (Events{"a.exitStart", "b.enter"}));
    EXPECT_FALSE(d().getTouchDispatcher().isDispatchEvents());
    EXPECT_EQ(d().getCurrentScene(), b.get());
    // Together with the frame already stepped this makes frames - 1, the last moment at which the
    // transition must still be running. For 12 frames that is 1 + 10, and the next step is the
    // twelfth.
    d().stepFrames(c.frames - 2);
    EXPECT_EQ(ev.size(), 2u);
    EXPECT_TRUE(d().getRunningScene()->isTransition());
    d().stepFrames(1);
    EXPECT_EQ(ev, (Events{"a.exitStart", "b.enter", "a.exit", "b.finish"}));
    EXPECT_EQ(d().getRunningScene(), b.get());
    EXPECT_TRUE(d().getTouchDispatcher().isDispatchEvents());
    EXPECT_FALSE(a->isRunning());
    EXPECT_TRUE(b->isRunning());
  }
}

TEST_F(DirectorTest, TransitionFramesShowBothScenes) {
  auto a = Scene::create();
  a->addChild(LayerColor::create(Color4B(255, 0, 0, 255)));
  auto b = Scene::create();
  b->addChild(LayerColor::create(Color4B(0, 0, 255, 255)));
  d().runWithScene(a.get());
  d().replaceScene(TransitionScene::moveInRight(0.2f, b.get()).get());
  step(6);  // half way: the new scene covers the right half
  EXPECT_TRUE(colorNear(pixelAt(10, 10), {255, 0, 0, 255}));
  EXPECT_TRUE(colorNear(pixelAt(50, 10), {0, 0, 255, 255}));
  d().replaceScene(a.get());  // a change during a transition finishes it first
  step(1);
  EXPECT_EQ(d().getRunningScene(), a.get());
  d().replaceScene(TransitionScene::fade(0.5f, b.get(), Color3B(0, 255, 0)).get());
  step(15);  // the middle of a fade is the fade colour
  // The wider tolerance leaves room for a trace of either scene at the turning point.
  EXPECT_TRUE(colorNear(pixelAt(30, 20), {0, 255, 0, 255}, 10));
  step(15);
  EXPECT_TRUE(colorNear(pixelAt(30, 20), {0, 0, 255, 255}));
}

TEST_F(DirectorTest, EndExitsTheSceneAndStopsFrames) {
  Events& ev = m_events;
  auto a = make<Watched>(&ev, "a");
  d().runWithScene(a.get());
  d().end();
  EXPECT_TRUE(d().isEnded());
  // The scene exits inside end() itself, with no further frame needed.
  EXPECT_EQ(ev.back(), "a.exit");
  // The return value is the number of frames actually run, which is 0 once the director has ended.
  EXPECT_EQ(d().stepFrames(5), 0);
}

TEST_F(DirectorTest, ScreenshotHoldsTheCurrentFrameAndStatsCountIt) {
  auto scene = Scene::create();
  scene->addChild(LayerColor::create(Color4B(0, 255, 0, 255), 8, 8));
  d().runWithScene(scene.get());
  d().resetStats();
  d().stepFrames(3);
  FrameStats s = d().stats();
  EXPECT_EQ(s.framesTicked, 3u);
  EXPECT_EQ(s.framesDrawn, 1u);
  EXPECT_GE(s.meanDrawMs, 0.0);
  std::string path = (m_dir / "shot.png").string();
  ASSERT_TRUE(d().saveScreenshot(path));
  auto img = Image::load(path);
  ASSERT_TRUE(img);
  EXPECT_EQ(img->width(), kWidth);
  // Rows of the saved picture count from the top, while the box stands in the lower left corner of
  // the stage. It is therefore found near the last row.
  EXPECT_TRUE(colorNear(img->pixel(2, kHeight - 3), {0, 255, 0, 255}));
  EXPECT_TRUE(colorNear(img->pixel(20, 20), {0, 0, 0, 255}));
  // Taking the screenshot does not count as a drawn frame, so it leaves the statistics alone.
  EXPECT_EQ(d().stats().framesDrawn, 1u);
  EXPECT_EQ(d().stepSeconds(0.5), 30);
}
