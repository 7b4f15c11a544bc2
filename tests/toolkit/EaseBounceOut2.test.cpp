// Tests of the adjustable bounce-out ease: its tables, eased values and the action around it.
#include "toolkit/EaseBounceOut2.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/Actions.h"
#include "engine/Node.h"

namespace {

// Ends holds one entry more than there are rebounds, because the opening fall has an end too: 3
// rebounds give 4 ends.
TEST(BounceOut2CurveTest, SegmentCounts) {
  EXPECT_EQ(BounceOut2Curve(0.1f).SegmentCount(), 3);
  EXPECT_EQ(BounceOut2Curve(0.5f).SegmentCount(), 5);
  EXPECT_EQ(BounceOut2Curve(0.7f).SegmentCount(), 8);
  EXPECT_EQ(BounceOut2Curve(0.1f).Ends().size(), 4u);
}

TEST(BounceOut2CurveTest, WorkedValuesLowBounciness) {
  BounceOut2Curve c(0.1f);
  // The fall ends at 0.8183. The first rebound lasts 2 * 0.1 times as long, 0.1637, and each later
  // one a tenth of the one before.
  const float ends[] = {0.8183f, 0.9820f, 0.9984f, 1.0f};
  for (int k = 0; k < 4; ++k) EXPECT_NEAR(c.Ends()[k], ends[k], 5e-5) << k;
  // Still in the fall, the value is (t / 0.8183) squared: 0.25 gives 0.0933.
  EXPECT_NEAR(c.GetResult(0.25f), 0.0933f, 5e-5);
  EXPECT_NEAR(c.GetResult(0.5f), 0.3733f, 5e-5);
  // This is almost the middle of the first rebound, whose floor is 1 - 0.1^2 = 0.99.
  EXPECT_NEAR(c.GetResult(0.9f), 0.99f, 5e-5);
}

TEST(BounceOut2CurveTest, WorkedValuesHighBounciness) {
  BounceOut2Curve c(0.7f);
  EXPECT_NEAR(c.Ends()[0], 0.1853f, 5e-5);
  EXPECT_NEAR(c.Ends()[1], 0.4446f, 5e-5);
  EXPECT_NEAR(c.Ends()[2], 0.6262f, 5e-5);
  // At 0.7 the fall is already over by 0.1853, so 0.25 lies in the first rebound, above its floor
  // of 1 - 0.49 = 0.51.
  EXPECT_NEAR(c.GetResult(0.25f), 0.6329f, 5e-5);
  EXPECT_NEAR(c.GetResult(0.5f), 0.7964f, 5e-5);
  EXPECT_NEAR(c.GetResult(0.75f), 0.9881f, 5e-5);
}

// Each rebound touches 1 at both ends and dips to 1 - r^(2k) in its middle.
TEST(BounceOut2CurveTest, ReboundsTouchOneAndDipToTheirFloor) {
  BounceOut2Curve c(0.5f);
  for (int k = 1; k <= c.SegmentCount(); ++k) {
    SCOPED_TRACE(k);
    EXPECT_NEAR(c.GetResult(c.Ends()[k - 1]), 1.0f, 1e-5);
    // Index 0 of Centres belongs to the fall, so rebound k has centre k but starts at end k - 1.
    // With 0.5 the floors are 0.75, 0.9375 and so on.
    EXPECT_NEAR(c.GetResult(c.Centres()[k]), 1.0f - std::pow(0.5f, 2 * k), 1e-5);
  }
  EXPECT_NEAR(c.Ends().back(), 1.0f, 1e-6);
}

TEST(BounceOut2CurveTest, OutOfRangeBouncinessIsClamped) {
  // Values of 1 and above fall back to 0.5, not to the nearest allowed value, while negative ones
  // become 0.
  BounceOut2Curve high(1.5f), half(0.5f), one(1.0f);
  EXPECT_FLOAT_EQ(high.Bounciness(), 0.5f);
  EXPECT_FLOAT_EQ(one.Bounciness(), 0.5f);
  EXPECT_EQ(high.Ends(), half.Ends());
  EXPECT_EQ(high.Floors(), half.Floors());

  // Bounciness 0: one accelerating fall, t squared, ending at 1 with no rebound.
  BounceOut2Curve none(-1.0f);
  EXPECT_FLOAT_EQ(none.Bounciness(), 0.0f);
  for (float t : {0.0f, 0.1f, 0.5f, 0.9f, 0.999f}) EXPECT_FLOAT_EQ(none.GetResult(t), t * t) << t;
  EXPECT_FLOAT_EQ(none.GetResult(1.0f), 1.0f);
  // Rebounds without width could make a curvature infinite or NaN, so the coefficients are checked
  // directly.
  for (float a : none.Curvatures()) EXPECT_TRUE(std::isfinite(a));
}

TEST(BounceOut2CurveTest, StartsAtZeroEndsAtOneNeverAbove) {
  for (float r : {0.0f, 0.1f, 0.3f, 0.5f, 0.7f, 0.9f, 0.99f}) {
    SCOPED_TRACE(r);
    BounceOut2Curve c(r);
    EXPECT_FLOAT_EQ(c.GetResult(0.0f), 0.0f);
    // The end is compared exactly, so that an eased action finishes on its target.
    EXPECT_EQ(c.GetResult(1.0f), 1.0f);
    for (int i = 0; i <= 10000; ++i) {
      float v = c.GetResult(i / 10000.0f);
      // ASSERT stops at the first bad sample instead of reporting up to 10001 of them.
      ASSERT_LE(v, 1.0f) << i;
      ASSERT_GE(v, 0.0f) << i;
    }
    // Right at and beyond the segment ends.
    for (float e : c.Ends()) {
      EXPECT_LE(c.GetResult(e), 1.0f);
      // The largest float below an end falls in the segment before it, where rounding could lift
      // the value above 1.
      EXPECT_LE(c.GetResult(std::nextafter(e, 0.0f)), 1.0f);
    }
  }
}

}  // namespace

namespace {

TEST(EaseBounceOut2Test, WrapsOnlyAnInnerAction) {
  EXPECT_FALSE(EaseBounceOut2::create(nullptr, 0.5f));
  auto ease = EaseBounceOut2::create(engine::MoveBy::create(2.0f, engine::Vec2(0, 100)), 0.7f);
  ASSERT_TRUE(ease);
  EXPECT_FLOAT_EQ(ease->getDuration(), 2.0f);
}

// Each update hands the eased time to the inner action.
TEST(EaseBounceOut2Test, DrivesTheInnerActionWithEasedTime) {
  auto node = engine::Node::create();
  node->setPosition(10, 20);
  auto ease = EaseBounceOut2::create(engine::MoveBy::create(2.0f, engine::Vec2(0, 100)), 0.7f);
  ease->startWithTarget(node.get());
  for (float t : {0.1f, 0.25f, 0.5f, 0.75f, 1.0f}) {
    ease->update(t);
    // Update takes a fraction of the duration, not seconds: at 0.5 the eased value 0.7964 puts the
    // node at about 99.64.
    EXPECT_NEAR(node->getPositionY(), 20 + 100 * ease->GetResult(t), 1e-3) << t;
    EXPECT_FLOAT_EQ(node->getPositionX(), 10);
  }
  EXPECT_FLOAT_EQ(node->getPositionY(), 120);
}

TEST(EaseBounceOut2Test, CloneKeepsBouncinessAroundACopy) {
  auto ease = EaseBounceOut2::create(engine::MoveBy::create(0.2f, engine::Vec2(5, 0)), 0.1f);
  auto copy = ease->clone();
  auto* typed = dynamic_cast<EaseBounceOut2*>(copy.get());
  ASSERT_NE(typed, nullptr);
  EXPECT_FLOAT_EQ(typed->Curve().Bounciness(), 0.1f);
  // The copy needs its own inner action, since a shared one would be driven by both eases.
  EXPECT_NE(typed->getInnerAction(), ease->getInnerAction());
  EXPECT_FLOAT_EQ(typed->getDuration(), 0.2f);
}

TEST(EaseBounceOut2Test, ReverseIsThePlainBounceBaseOfTheInnerReverse) {
  auto ease = EaseBounceOut2::create(engine::MoveBy::create(1.0f, engine::Vec2(0, 50)), 0.7f);
  auto rev = ease->reverse();
  ASSERT_TRUE(rev);
  EXPECT_EQ(dynamic_cast<EaseBounceOut2*>(rev.get()), nullptr);
  auto* bounce = dynamic_cast<engine::EaseBounce*>(rev.get());
  ASSERT_NE(bounce, nullptr);
  EXPECT_FLOAT_EQ(bounce->easeTime(0.3f), 0.3f);

  auto node = engine::Node::create();
  // The reversed move runs from 50 down by 50, so half the time unchanged gives 25.
  node->setPosition(0, 50);
  bounce->startWithTarget(node.get());
  bounce->update(0.5f);
  EXPECT_FLOAT_EQ(node->getPositionY(), 25) << "time passes through unchanged";

  // An inner action without a reverse gives none.
  auto noReverse = EaseBounceOut2::create(engine::MoveTo::create(1.0f, engine::Vec2(0, 50)), 0.7f);
  EXPECT_FALSE(noReverse->reverse());
}

}  // namespace
