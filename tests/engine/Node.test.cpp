// Node: transforms and hit tests, drawing order, ownership, life cycle, cascading, timers and actions.
#include "engine/Node.h"

#include <gtest/gtest.h>

#include <cmath>

#include "HeadlessStage.h"
#include "engine/Actions.h"
#include "engine/Scene.h"

using namespace engine;

namespace {
// Checks how a node places itself, orders and owns its children, passes on events and colour, and
// runs timers and actions. The geometry tests compare points within a small tolerance, since
// rotation and scaling bring in rounding. The tree tests build small parent and child trees and
// read back the drawing order, the reference counts or a log of events. Tests of running behaviour
// hand a scene to the shared Director and step its frames by hand, so tick counts and distances
// follow from the number of frames stepped.
void expectNear(Vec2 got, Vec2 want, float tol = 1e-3f) {
  EXPECT_NEAR(got.x, want.x, tol);
  EXPECT_NEAR(got.y, want.y, tol);
}
}  // namespace

class NodeTest : public HeadlessStage {};

// A local point is measured from the anchor, scaled, turned, then moved to the position. In the
// third case the anchor is (50, 25) in content units, so (100, 50) is (50, 25) away from it;
// scales 2 and 3 make that (100, 75), which lands on (300, 375).
TEST_F(NodeTest, TransformPlacesAnchorAtPositionThenScalesAndRotatesClockwise) {
  struct Case {
    Vec2 anchor;
    float sx, sy, rotation;
    Vec2 local, world;
  };
  // Content 100 x 50 at (200, 300).
  const Case cases[] = {
      {{0, 0}, 1, 1, 0, {0, 0}, {200, 300}},
      {{0.5f, 0.5f}, 1, 1, 0, {0, 0}, {150, 275}},
      {{0.5f, 0.5f}, 2, 3, 0, {100, 50}, {300, 375}},
      {{0.5f, 0.5f}, 1, 1, 90, {100, 25}, {200, 250}},  // right edge turns to the bottom
      {{0, 0}, 1, 1, 90, {0, 10}, {210, 300}},          // up turns to the right
      {{1, 1}, -1, -1, 0, {100, 50}, {200, 300}},
      {{0.5f, 0.5f}, -1, 1, 0, {0, 25}, {250, 300}},
  };
  for (const Case& c : cases) {
    auto n = Node::create();
    n->setContentSize(Size(100, 50));
    n->setPosition(200, 300);
    n->setAnchorPoint(c.anchor);
    n->setScale(c.sx, c.sy);
    n->setRotation(c.rotation);
    SCOPED_TRACE(::testing::Message() << "rotation " << c.rotation << " scale " << c.sx << "," << c.sy);
    expectNear(n->convertToWorldSpace(c.local), c.world);
    // The inverse must undo the same case, so no case may use a zero scale.
    expectNear(n->convertToNodeSpace(c.world), c.local);
  }
}

TEST_F(NodeTest, WorldTransformFollowsParentChangesAfterCaching) {
  auto parent = Node::create();
  auto child = Node::create();
  parent->addChild(child);
  child->setPosition(10, 0);
  parent->setPosition(100, 100);
  // This conversion also fills the cache that the following changes have to invalidate.
  expectNear(child->convertToWorldSpace({0, 0}), {110, 100});
  // A cached world transform must be invalidated by an ancestor's change.
  parent->setScale(2);
  expectNear(child->convertToWorldSpace({0, 0}), {120, 100});
  parent->setRotation(90);
  // The child's offset (10, 0) doubles to (20, 0), and a clockwise quarter turn makes it (0, -20),
  // hence (100, 80).
  expectNear(child->convertToWorldSpace({0, 0}), {100, 80});
  auto grand = Node::create();
  grand->addChild(parent);
  grand->setPosition(1, 1);
  // The parent itself did not change here: gaining an ancestor must invalidate the cached
  // transform too.
  expectNear(child->convertToWorldSpace({0, 0}), {101, 81});
  parent->removeFromParent();
  expectNear(child->convertToWorldSpace({0, 0}), {100, 80});
}

TEST_F(NodeTest, IgnoringTheAnchorPutsTheOriginAtThePosition) {
  auto n = Node::create();
  n->setContentSize(Size(100, 50));
  n->setAnchorPoint({0.5f, 0.5f});
  n->setIgnoreAnchorPointForPosition(true);
  n->setPosition(10, 20);
  expectNear(n->convertToWorldSpace({0, 0}), {10, 20});
  n->setScale(2);  // scales about the centre
  // The flag changes placement only. The centre (50, 25) started at (60, 45) and stays there under
  // scaling, while the origin moves away from the position.
  expectNear(n->convertToWorldSpace({50, 25}), {60, 45});
}

TEST_F(NodeTest, BoundingBoxIsInParentSpaceAndHitTestHonoursRotation) {
  auto parent = Node::create();
  parent->setPosition(1000, 0);
  auto n = Node::create();
  parent->addChild(n);
  n->setContentSize(Size(100, 20));
  n->setAnchorPoint({0.5f, 0.5f});
  n->setPosition(50, 50);
  // With a centred anchor the box starts half a size before the position: 50 - 50 = 0 across and
  // 50 - 10 = 40 up.
  EXPECT_EQ(n->getBoundingBox(), Rect(0, 40, 100, 20));
  EXPECT_EQ(n->getWorldBoundingBox(), Rect(1000, 40, 100, 20));
  n->setRotation(90);
  Rect bb = n->getBoundingBox();
  // Turned about (50, 50), the 100 x 20 box becomes 20 wide and 100 high, so its left edge is at
  // 50 - 10 = 40.
  EXPECT_NEAR(bb.minX(), 40, 1e-3);
  EXPECT_NEAR(bb.size.width, 20, 1e-3);
  EXPECT_NEAR(bb.size.height, 100, 1e-3);
  // Hit points are in world space. The turned box spans x 1040 to 1060 and y 0 to 100.
  EXPECT_TRUE(n->hitTest({1050, 95}));
  EXPECT_FALSE(n->hitTest({1095, 50}));  // inside the unrotated box, outside the turned one
}

TEST_F(NodeTest, ChildrenDrawByZThenArrivalAndReorderGoesLastAmongEquals) {
  auto parent = Node::create();
  const int zs[] = {0, -1, 2, 0, -1, 0};
  std::vector<Node*> made;
  for (int i = 0; i < 6; ++i) {
    auto c = Node::create();
    c->setTag(i);
    parent->addChild(c, zs[i]);
    // Raw pointers are enough, because the parent keeps the children alive.
    made.push_back(c.get());
  }
  auto tags = [&] {
    std::vector<int> out;
    for (Node* c : parent->getChildren()) out.push_back(c->getTag());
    return out;
  };
  EXPECT_EQ(tags(), (std::vector<int>{1, 4, 0, 3, 5, 2}));
  made[0]->setLocalZOrder(0);  // unchanged z keeps its place
  EXPECT_EQ(tags(), (std::vector<int>{1, 4, 0, 3, 5, 2}));
  // Moving from -1 to 0 puts child 1 behind 0, 3 and 5, which already have that z, although it was
  // added before two of them.
  made[1]->setLocalZOrder(0);
  EXPECT_EQ(tags(), (std::vector<int>{4, 0, 3, 5, 1, 2}));
  // Many equal z values keep arrival order (a sort that is not stable would shuffle them).
  auto many = Node::create();
  for (int i = 0; i < 200; ++i) {
    auto c = Node::create();
    many->addChild(c, i % 3, i);
  }
  // No child has z -1, so the first one only sets the values to compare with.
  int lastZ = -1, lastTag = -1;
  for (Node* c : many->getChildren()) {
    if (c->getLocalZOrder() == lastZ) {
      EXPECT_GT(c->getTag(), lastTag);
    }
    lastZ = c->getLocalZOrder();
    lastTag = c->getTag();
  }
}

TEST_F(NodeTest, ParentOwnsChildrenAndRefusesSecondParentsAndCycles) {
  auto a = Node::create();
  auto b = Node::create();
  RefPtr<Node> child = Node::create();
  // The local handle holds the one reference; adding to a parent must take exactly one more.
  EXPECT_EQ(child->refCount(), 1);
  a->addChild(child, 0, 7);
  EXPECT_EQ(child->refCount(), 2);
  // The refused call must leave both sides as they were: the first parent stays and the second
  // gains nothing.
  b->addChild(child);
  EXPECT_EQ(child->getParent(), a.get());
  EXPECT_EQ(b->getChildrenCount(), 0u);
  child->addChild(a);  // a cycle
  EXPECT_EQ(child->getChildrenCount(), 0u);
  // A node under itself is the shortest cycle. The count stays at 1 because the earlier child is
  // still there.
  a->addChild(a.get());
  EXPECT_EQ(a->getChildrenCount(), 1u);
  EXPECT_TRUE(logged("already has a parent"));
  EXPECT_EQ(a->getChildByTag(7), child.get());
  a->removeChildByTag(7);
  // Removal gives back the parent's reference and clears the link to it, while the local handle
  // keeps the node alive.
  EXPECT_EQ(child->refCount(), 1);
  EXPECT_EQ(child->getParent(), nullptr);
}

namespace {
// Logs each life cycle event before calling the base method, which passes the event on to
// children, so a parent's entry comes before those of its children. The event list is not owned
// and must outlive the node.
struct Recorder : Node {
  std::vector<std::string>* events;
  std::string name;
  Recorder(std::vector<std::string>* e, std::string n) : events(e), name(std::move(n)) {}
  void onEnter() override {
    events->push_back(name + ".enter");
    Node::onEnter();
  }
  void onEnterTransitionDidFinish() override {
    events->push_back(name + ".finish");
    Node::onEnterTransitionDidFinish();
  }
  void onExitTransitionDidStart() override {
    events->push_back(name + ".exitStart");
    Node::onExitTransitionDidStart();
  }
  void onExit() override {
    events->push_back(name + ".exit");
    Node::onExit();
  }
};
}  // namespace

TEST_F(NodeTest, LifeCycleEventsReachChildrenAddedToARunningTree) {
  // Declared before the nodes, so it is destroyed after them.
  std::vector<std::string> ev;
  auto scene = Scene::create();
  auto parent = make<Recorder>(&ev, "p");
  auto child = make<Recorder>(&ev, "c");
  parent->addChild(child);
  scene->addChild(parent);
  EXPECT_TRUE(ev.empty());
  Director::instance().runWithScene(scene.get());
  // The whole tree enters before any node is told that the transition finished; the two events do
  // not alternate node by node.
  EXPECT_EQ(ev, (std::vector<std::string>{"p.enter", "c.enter", "p.finish", "c.finish"}));
  EXPECT_TRUE(child->isRunning());
  ev.clear();
  auto late = make<Recorder>(&ev, "late");
  parent->addChild(late);
  // The parent has already had both events, so the late child gets both at once, and its sibling
  // hears nothing again.
  EXPECT_EQ(ev, (std::vector<std::string>{"late.enter", "late.finish"}));
  ev.clear();
  parent->removeFromParent();
  EXPECT_EQ(ev, (std::vector<std::string>{"p.exitStart", "c.exitStart", "late.exitStart", "p.exit", "c.exit",
                                          "late.exit"}));
  EXPECT_FALSE(child->isRunning());
}

TEST_F(NodeTest, OpacityAndColourCascadeOnlyFromNodesThatOptIn) {
  auto parent = Node::create();
  auto child = Node::create();
  parent->addChild(child);
  parent->setOpacity(128);
  parent->setColor(Color3B(255, 0, 0));
  child->setOpacity(128);
  // Without the opt-in the child shows its own 128, whatever the parent's value.
  EXPECT_EQ(child->getDisplayedOpacity(), 128);
  EXPECT_EQ(child->getDisplayedColor(), Color3B::white());
  parent->setCascadeOpacityEnabled(true);
  parent->setCascadeColorEnabled(true);
  // Turning the flag on must update children already present. The opacities multiply: 128 * 128 /
  // 255 is about 64.
  EXPECT_EQ(child->getDisplayedOpacity(), 64);
  EXPECT_EQ(child->getDisplayedColor(), Color3B(255, 0, 0));
}

TEST_F(NodeTest, TimersAndActionsWaitWhileOffStageAndStopOnCleanup) {
  auto scene = Scene::create();
  auto n = Node::create();
  int ticks = 0;
  // An interval of zero fires once per frame, so ticks counts the frames in which the timer ran.
  n->schedule([&](float) { ++ticks; }, 0.0f, "tick");
  n->runAction(MoveBy::create(1.0f, Vec2(60, 0)));
  Director& d = Director::instance();
  d.stepFrames(10);
  EXPECT_EQ(ticks, 0);
  EXPECT_EQ(n->getPosition(), Vec2(0, 0));
  scene->addChild(n);
  d.runWithScene(scene.get());
  d.stepFrames(30);
  EXPECT_EQ(ticks, 30);
  // Thirty frames cover half of the 60 units, as one frame is a sixtieth of a second. The ten
  // frames off stage added nothing.
  EXPECT_NEAR(n->getPositionX(), 30, 0.01);
  EXPECT_EQ(n->getNumberOfRunningActions(), 1u);
  n->removeFromParentAndCleanup(false);  // paused, kept
  d.stepFrames(5);
  EXPECT_EQ(ticks, 30);
  scene->addChild(n);
  d.stepFrames(1);
  // Going back on stage resumes the kept timer without making up for the five frames missed.
  EXPECT_EQ(ticks, 31);
  n->removeFromParent();  // cleanup drops both
  EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
  EXPECT_FALSE(n->isScheduled("tick"));
  // Coming back after a cleanup must not revive what was dropped, so the count stays at 31.
  scene->addChild(n);
  d.stepFrames(5);
  EXPECT_EQ(ticks, 31);
}

TEST_F(NodeTest, ActionsByTagAndStopAll) {
  auto scene = Scene::create();
  Director::instance().runWithScene(scene.get());
  auto n = Node::create();
  scene->addChild(n);
  auto move = MoveBy::create(1.0f, Vec2(10, 0));
  move->setTag(5);
  n->runAction(move);
  n->runAction(FadeTo::create(1.0f, 0));
  // The node runs the very object it was given, so the tag set beforehand finds that same pointer.
  EXPECT_EQ(n->getActionByTag(5), move.get());
  EXPECT_EQ(n->getNumberOfRunningActions(), 2u);
  n->stopActionByTag(5);
  EXPECT_EQ(n->getActionByTag(5), nullptr);
  n->stopAllActions();
  EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
}

TEST_F(NodeTest, NodeDestroyedWithPendingTimerAndActionIsForgotten) {
  auto scene = Scene::create();
  Director::instance().runWithScene(scene.get());
  {
    // The inner scope makes this handle the last one the test holds, so leaving it releases the
    // node.
    RefPtr<Node> n = Node::create();
    scene->addChild(n);
    n->schedule([](float) {}, 0.1f, "t");
    n->runAction(MoveBy::create(1.0f, Vec2(10, 0)));
    n->removeFromParentAndCleanup(false);
  }                                     // destroyed with a paused timer and action
  // Ten frames last about 0.17 seconds, longer than the 0.1 second interval, so a timer left
  // behind would have come due.
  Director::instance().stepFrames(10);  // must not touch the dead node
  SUCCEED();
}
