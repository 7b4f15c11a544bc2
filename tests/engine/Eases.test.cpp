// Easing curves against their known values, and eases driving an inner action.
#include "engine/Eases.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/ActionManager.h"
#include "engine/Actions.h"
#include "engine/Node.h"

using namespace engine;

namespace {

// Checks easing curves at single points and then inside a running action. The table test calls
// easeTime directly, the continuity test calls the static bounce curve, and the manager test steps
// a node so that the eased time shows up as its x position. The usual inner action is a fresh
// one-second move to x = 100, so a node starting at 0 has an x of 100 times the eased value.
RefPtr<ActionInterval> inner() { return MoveTo::create(1, Vec2(100, 0)); }

struct EaseCase {
  const char* name;
  // Holds a factory instead of an ease, so each case builds its own when the loop reaches it, and
  // different ease classes fit one table through their base.
  std::function<RefPtr<ActionEase>()> make;
  float t;
  float expected;
};

TEST(Eases, CurvesMatchKnownValues) {
  const EaseCase cases[] = {
      {"out rate 2", [] { return EaseOut::create(inner(), 2); }, 0.25f, 0.5f},
      {"out rate 3", [] { return EaseOut::create(inner(), 3); }, 0.125f, 0.5f},
      {"out rate 2 end", [] { return EaseOut::create(inner(), 2); }, 1.0f, 1.0f},
      {"back-out start", [] { return EaseBackOut::create(inner()); }, 0.0f, 0.0f},
      {"back-out middle", [] { return EaseBackOut::create(inner()); }, 0.5f, 1.0876975f},
      {"back-out end", [] { return EaseBackOut::create(inner()); }, 1.0f, 1.0f},
      {"elastic-out 0.25", [] { return EaseElasticOut::create(inner()); }, 0.25f, 0.9116117f},
      {"elastic-out 0.5", [] { return EaseElasticOut::create(inner()); }, 0.5f, 1.015625f},
      {"elastic-out start", [] { return EaseElasticOut::create(inner()); }, 0.0f, 0.0f},
      {"elastic-out end", [] { return EaseElasticOut::create(inner()); }, 1.0f, 1.0f},
      {"elastic-out period 0.5", [] { return EaseElasticOut::create(inner(), 0.5f); }, 0.5f, 0.96875f},
      {"bounce-out 0.2", [] { return EaseBounceOut::create(inner()); }, 0.2f, 0.3025f},
      {"bounce-out 0.5", [] { return EaseBounceOut::create(inner()); }, 0.5f, 0.765625f},
      {"bounce-out 0.8", [] { return EaseBounceOut::create(inner()); }, 0.8f, 0.94f},
      {"bounce-out 0.95", [] { return EaseBounceOut::create(inner()); }, 0.95f, 0.98453125f},
      {"bounce-out start", [] { return EaseBounceOut::create(inner()); }, 0.0f, 0.0f},
      {"bounce-out end", [] { return EaseBounceOut::create(inner()); }, 1.0f, 1.0f},
      {"bounce base passes time", [] { return EaseBounce::create(inner()); }, 0.3f, 0.3f},
  };
  for (const auto& c : cases) EXPECT_NEAR(c.make()->easeTime(c.t), c.expected, 2e-6) << c.name;
}

TEST(Eases, BounceOutIsContinuousAtItsArcJoins) {
  for (float join : {1 / 2.75f, 2 / 2.75f, 2.5f / 2.75f}) {
    // The steepest slope before a join is 5.5, so a step of 1e-4 moves the curve by about 0.00055,
    // well under the tolerance; a wrong arc offset would exceed it.
    EXPECT_NEAR(EaseBounce::bounceTime(join - 1e-4f), EaseBounce::bounceTime(join), 2e-3) << join;
  }
}

TEST(Eases, AnEaseDrivesItsInnerActionWithTheEasedTime) {
  ActionManager manager;
  RefPtr<Node> node = Node::create();
  node->setPosition(Vec2(0, 0));
  auto ease = EaseBounceOut::create(inner());
  EXPECT_FLOAT_EQ(ease->getDuration(), 1.0f);
  manager.addAction(ease.get(), node.get(), false);
  manager.update(0.5f);
  // Bounce-out at half time is 0.765625, and the move covers 100 points.
  EXPECT_NEAR(node->getPositionX(), 76.5625f, 1e-3);
  manager.update(0.5f);
  EXPECT_FLOAT_EQ(node->getPositionX(), 100);
  EXPECT_EQ(manager.numberOfRunningActionsInTarget(node.get()), 0);

  // Back-out overshoots the end on the way.
  node->setPosition(Vec2(0, 0));
  // The local pointer dies with this statement, so the updates below depend on the manager keeping
  // its own reference.
  manager.addAction(EaseBackOut::create(inner()).get(), node.get(), false);
  manager.update(0.5f);
  EXPECT_GT(node->getPositionX(), 100);
  manager.update(0.5f);
  EXPECT_FLOAT_EQ(node->getPositionX(), 100);
  manager.forgetTarget(node.get());
}

TEST(Eases, CopiesKeepTheirParametersAndReverseWrapsTheInnerReverse) {
  auto elastic = EaseElasticOut::create(inner(), 0.45f);
  auto copy = elastic->clone();
  auto* copied = dynamic_cast<EaseElasticOut*>(copy.get());
  ASSERT_NE(copied, nullptr);
  EXPECT_FLOAT_EQ(copied->getPeriod(), 0.45f);
  // A clone must own a separate inner action, since a running action carries progress that two
  // eases cannot share.
  EXPECT_NE(copied->getInnerAction(), elastic->getInnerAction());

  auto out = EaseOut::create(MoveBy::create(2, Vec2(3, 0)), 2.5f);
  auto outClone = out->clone();
  auto* outCopy = dynamic_cast<EaseOut*>(outClone.get());
  ASSERT_NE(outCopy, nullptr);
  EXPECT_FLOAT_EQ(outCopy->getRate(), 2.5f);

  auto back = EaseBounceOut::create(MoveBy::create(2, Vec2(3, 0)))->reverse();
  ASSERT_TRUE(back);
  EXPECT_FLOAT_EQ(back->getDuration(), 2);
  EXPECT_FALSE(EaseBounceOut::create(inner())->reverse());  // MoveTo cannot be reversed
}

}  // namespace
