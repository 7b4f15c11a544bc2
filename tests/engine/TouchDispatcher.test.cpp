// Touch dispatch: priority order, claiming, swallowing, changes during dispatch, the back key.
#include "engine/TouchDispatcher.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "HeadlessStage.h"
#include "engine/Layer.h"
#include "engine/Scene.h"

using namespace engine;

namespace {
// Writes each callback as "name.event" into a list shared by several probes, so one comparison
// checks both who was called and in what order. The list is borrowed and must outlive the probe.
struct Probe : TouchDelegate {
  std::string name;
  std::vector<std::string>* log;
  bool claim = true;
  // Runs inside onTouchBegan, after the entry is logged and before the claim is returned, so a
  // test can change registrations in the middle of a dispatch.
  std::function<void()> onBegan;
  Probe(std::string n, std::vector<std::string>* l, bool c = true) : name(std::move(n)), log(l), claim(c) {}
  bool onTouchBegan(Touch&) override {
    log->push_back(name + ".began");
    if (onBegan) onBegan();
    return claim;
  }
  void onTouchMoved(Touch&) override { log->push_back(name + ".moved"); }
  void onTouchEnded(Touch&) override { log->push_back(name + ".ended"); }
  void onTouchCancelled(Touch&) override { log->push_back(name + ".cancelled"); }
};
using Events = std::vector<std::string>;
}  // namespace

TEST(TouchDispatcherTest, LowerPriorityFirstAndOnlyClaimersFollowTheTouch) {
  struct Case {
    const char* what;
    bool swallowA, claimA;
    Events want;
  };
  // A (priority -1) is always asked first; B (priority 0, registered before A) second; C (0) third.
  const Case cases[] = {
      {"swallowing claim hides the touch", true, true, {"A.began", "A.moved", "A.ended"}},
      {"claim without swallowing shares it",
       false,
       true,
       {"A.began", "B.began", "A.moved", "B.moved", "A.ended", "B.ended"}},
      {"no claim passes it on", true, false, {"A.began", "B.began", "B.moved", "B.ended"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Events ev;
    TouchDispatcher d;
    Probe a("A", &ev, c.claimA), b("B", &ev), cc("C", &ev);
    d.addTargetedDelegate(&b, 0, true);
    // C has B's priority but registers later. B claims and swallows whenever it is asked, so C
    // appears in no expected list.
    d.addTargetedDelegate(&cc, 0, true);
    // A registers last, so its place at the front of every list can come only from its priority.
    d.addTargetedDelegate(&a, -1, c.swallowA);
    d.touchBegan({1, 1});
    d.touchMoved({2, 2});
    d.touchEnded({3, 3});
    EXPECT_EQ(ev, c.want);
  }
}

TEST(TouchDispatcherTest, TouchCarriesLocationsAndDelta) {
  TouchDispatcher d;
  struct Where : TouchDelegate {
    Vec2 start, prev, now;
    // The comma stores the location and then yields true. Without that claim the moves below would
    // not reach this delegate.
    bool onTouchBegan(Touch& t) override { return start = t.getStartLocation(), true; }
    void onTouchMoved(Touch& t) override { prev = t.getPreviousLocation(), now = t.getLocation(); }
  } w;
  d.addTargetedDelegate(&w, 0, true);
  d.touchBegan({10, 20});
  d.touchMoved({15, 18});
  // The second move tells the previous location from the start: prev must be (15, 18), not (10,
  // 20).
  d.touchMoved({16, 30});
  EXPECT_EQ(w.start, Vec2(10, 20));
  EXPECT_EQ(w.prev, Vec2(15, 18));
  EXPECT_EQ(w.now, Vec2(16, 30));
}

TEST(TouchDispatcherTest, HandlersChangedDuringDispatchAreSafe) {
  Events ev;
  TouchDispatcher d;
  // A declines the touch, so B and "doomed" would be asked next if they were still registered.
  Probe a("A", &ev, false), b("B", &ev), late("late", &ev);
  auto doomed = std::make_unique<Probe>("doomed", &ev, false);
  // A removes B and destroys "doomed" (registered after B), and registers "late" while the touch is asked
  // around.
  a.onBegan = [&] {
    d.removeDelegate(&b);
    // No removeDelegate call comes first: destroying the delegate must be enough to take it out of
    // the running dispatch.
    doomed.reset();
    d.addTargetedDelegate(&late, -5, true);
  };
  d.addTargetedDelegate(&a, 0, true);
  d.addTargetedDelegate(&b, 1, true);
  d.addTargetedDelegate(doomed.get(), 2, true);
  d.touchBegan({0, 0});
  d.touchEnded({0, 0});
  // A did not claim, so the end of the touch reaches nobody either.
  EXPECT_EQ(ev, (Events{"A.began"}));
  // The late one takes part from the next touch, first by its priority.
  ev.clear();
  a.onBegan = nullptr;
  d.touchBegan({0, 0});
  d.touchEnded({0, 0});
  // The late probe claims and swallows, so A, now behind it at priority 0, is not asked.
  EXPECT_EQ(ev, (Events{"late.began", "late.ended"}));
}

TEST(TouchDispatcherTest, ClaimerDestroyedMidTouchGetsNoMoreEvents) {
  Events ev;
  TouchDispatcher d;
  auto a = std::make_unique<Probe>("A", &ev);
  Probe b("B", &ev);
  // Neither registration swallows, so A and B both claim the same touch and B can show that it
  // goes on without A.
  d.addTargetedDelegate(a.get(), 0, false);
  d.addTargetedDelegate(&b, 1, false);
  d.touchBegan({0, 0});
  a.reset();
  d.touchMoved({1, 1});
  d.touchEnded({1, 1});
  EXPECT_EQ(ev, (Events{"A.began", "B.began", "B.moved", "B.ended"}));
}

TEST(TouchDispatcherTest, NewTouchCancelsTheOldAndDisablingCancelsAndDrops) {
  Events ev;
  TouchDispatcher d;
  Probe a("A", &ev);
  d.addTargetedDelegate(&a, 0, true);
  d.touchBegan({0, 0});
  // Beginning again without an end cancels the first touch for its claimer before the new one is
  // offered.
  d.touchBegan({5, 5});
  EXPECT_EQ(ev, (Events{"A.began", "A.cancelled", "A.began"}));
  ev.clear();
  // The cancel comes from this call itself; the three calls after it add nothing to the list.
  d.setDispatchEvents(false);
  d.touchMoved({1, 1});
  d.touchBegan({1, 1});
  d.touchEnded({1, 1});
  EXPECT_EQ(ev, (Events{"A.cancelled"}));
  // Enabling again does not revive the cancelled touch.
  d.setDispatchEvents(true);
  d.touchEnded({1, 1});  // nothing active
  EXPECT_EQ(ev, (Events{"A.cancelled"}));
}

TEST(TouchDispatcherTest, BackKeyGoesToTheLastRegisteredHandler) {
  struct Back : BackKeyDelegate {
    int hits = 0;
    void onBackKey() override { ++hits; }
  } first, second;
  TouchDispatcher d;
  EXPECT_FALSE(d.dispatchBackKey());
  d.addBackKeyDelegate(&first);
  d.addBackKeyDelegate(&second);
  EXPECT_TRUE(d.dispatchBackKey());
  EXPECT_EQ(second.hits, 1);
  EXPECT_EQ(first.hits, 0);
  // With the top handler gone, the key falls back to the one registered before it.
  d.removeBackKeyDelegate(&second);
  d.dispatchBackKey();
  EXPECT_EQ(first.hits, 1);
  d.addBackKeyDelegate(&first);  // registering again moves it to the top, once
  d.addBackKeyDelegate(&second);
  d.addBackKeyDelegate(&first);
  d.dispatchBackKey();
  EXPECT_EQ(first.hits, 2);
}

class LayerTouchTest : public HeadlessStage {};

namespace {
// Logs the bare name when a touch begins and claims it; moves and ends leave no entry.
struct TouchLayer : Layer {
  Events* ev;
  std::string name;
  TouchLayer(Events* e, std::string n) : ev(e), name(std::move(n)) {}
  bool onTouchBegan(Touch&) override {
    ev->push_back(name);
    return true;
  }
  void onBackKey() override { ev->push_back(name + ".back"); }
};
}  // namespace

TEST_F(LayerTouchTest, LayersRegisterOnlyWhileOnStageAndEnabled) {
  Events ev;
  auto scene = Scene::create();
  auto low = make<TouchLayer>(&ev, "low");
  auto high = make<TouchLayer>(&ev, "high");
  low->setTouchEnabled(true);
  high->setTouchEnabled(true);
  high->setTouchPriority(-10);
  high->setBackKeyEnabled(true);
  scene->addChild(low);
  scene->addChild(high);
  TouchDispatcher& d = Director::instance().getTouchDispatcher();
  d.touchBegan({1, 1});
  d.touchEnded({1, 1});
  EXPECT_TRUE(ev.empty());  // not on stage yet
  // Entering the stage registers the layers with the settings made earlier. Priority -10 puts
  // "high" first although it was added second, and its claim keeps the touch from "low".
  Director::instance().runWithScene(scene.get());
  d.touchBegan({1, 1});
  d.touchEnded({1, 1});
  d.dispatchBackKey();
  EXPECT_EQ(ev, (Events{"high", "high.back"}));
  ev.clear();
  high->removeFromParent();
  d.touchBegan({1, 1});
  d.touchEnded({1, 1});
  // Leaving the stage also took away the back key handler of "high", and "low" never enabled one.
  EXPECT_FALSE(d.dispatchBackKey());
  low->setTouchEnabled(false);
  d.touchBegan({1, 1});
  // The single "low" comes from the touch before it was disabled; the last touch adds no second
  // entry.
  EXPECT_EQ(ev, (Events{"low"}));
}
