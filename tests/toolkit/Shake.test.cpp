// Tests of Shake and fgRangeRand: bounded jitter, return to the start, independence from Random48.
#include "toolkit/Shake.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "base/Random48.h"
#include "engine/ActionManager.h"
#include "engine/Director.h"
#include "engine/Node.h"
#include "engine/Scene.h"

namespace {

// Checks the random range helper by itself, then the shake action on a node. The range tests seed
// VisualRandom to get a fixed sequence. Most shake tests step the action by hand through Run,
// which measures how far the node strays from (100, 200), and then call stop themselves; one test
// hands the action to a running director instead.
TEST(FgRangeRandTest, StaysInsideTheHalfOpenRange) {
  VisualRandom::Seed(1);
  float lo = 1e9f, hi = -1e9f;
  for (int i = 0; i < 20000; ++i) {
    float v = fgRangeRand(-12.0f, 12.0f);
    ASSERT_GE(v, -12.0f);
    ASSERT_LT(v, 12.0f);
    lo = std::min(lo, v);
    hi = std::max(hi, v);
  }
  // With an even spread about 1 draw in 240 falls within 0.1 of a given end, so 20000 draws should
  // bring some 83 there.
  EXPECT_LT(lo, -11.9f);
  EXPECT_GT(hi, 11.9f);
  EXPECT_EQ(fgRangeRand(5.0f, 5.0f), 5.0f);
}

TEST(FgRangeRandTest, SeededSequenceRepeats) {
  VisualRandom::Seed(99);
  const float a = fgRangeRand(0, 1), b = fgRangeRand(0, 1);
  VisualRandom::Seed(99);
  EXPECT_EQ(fgRangeRand(0, 1), a);
  EXPECT_EQ(fgRangeRand(0, 1), b);
}

// Gives each test a new director and a node at (100, 200), the point Run measures from.
class ShakeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Director::resetInstance();
    m_node = engine::Node::create();
    m_node->setPosition(100, 200);
  }
  void TearDown() override {
    m_node.reset();
    engine::Director::resetInstance();
  }

  // Runs the shake by hand, one 1/60 s step at a time; returns the largest offsets seen.
  std::pair<float, float> Run(Shake& shake, int maxSteps) {
    // Run never calls stop, so the node may still be displaced on return; callers stop the shake
    // before checking its position.
    shake.startWithTarget(m_node.get());
    float mx = 0, my = 0;
    for (int i = 0; i < maxSteps && !shake.isDone(); ++i) {
      shake.step(1.0f / 60);
      mx = std::max(mx, std::fabs(m_node->getPositionX() - 100));
      my = std::max(my, std::fabs(m_node->getPositionY() - 200));
    }
    return {mx, my};
  }

  engine::RefPtr<engine::Node> m_node;
};

TEST_F(ShakeTest, JittersWithinStrengthAndEndsWhereItStarted) {
  VisualRandom::Seed(3);
  auto shake = Shake::actionWithDuration(0.3f, 12.0f);
  // 0.3 s takes about 18 steps of 1/60 s, so the limit of 100 only guards against a shake that
  // never finishes.
  auto [mx, my] = Run(*shake, 100);
  EXPECT_TRUE(shake->isDone());
  EXPECT_LE(mx, 12.0f);
  EXPECT_LE(my, 12.0f);
  EXPECT_GT(mx, 0.0f) << "it did move";
  shake->stop();
  EXPECT_EQ(m_node->getPositionX(), 100);
  EXPECT_EQ(m_node->getPositionY(), 200);
}

TEST_F(ShakeTest, SeparateStrengthsPerAxis) {
  auto shake = Shake::actionWithDuration(1.0f, 3.0f, 0.0f);
  auto [mx, my] = Run(*shake, 60);
  EXPECT_LE(mx, 3.0f);
  // Exact equality holds because a strength of 0 must leave y untouched, not just nearly so.
  EXPECT_EQ(my, 0.0f);
  shake->stop();
}

TEST_F(ShakeTest, StoppedEarlyGoesBack) {
  auto shake = Shake::actionWithDuration(5.0f, 12.0f);
  // Five steps are about 0.08 s of the 5 s.
  Run(*shake, 5);
  EXPECT_FALSE(shake->isDone());
  shake->stop();
  EXPECT_EQ(m_node->getPositionX(), 100);
  EXPECT_EQ(m_node->getPositionY(), 200);
}

// Through the director: the action manager stops it at the end of its duration.
TEST_F(ShakeTest, RunOnANodeByTheActionManager) {
  auto& director = engine::Director::instance();
  ASSERT_TRUE(director.createHeadlessView(64, 64));
  auto scene = engine::Scene::create();
  scene->addChild(m_node);
  director.runWithScene(scene.get());
  director.stepFrames(1);
  m_node->runAction(Shake::actionWithDuration(0.3f, 12.0f));
  director.stepFrames(5);
  EXPECT_EQ(m_node->getNumberOfRunningActions(), 1u);
  // Half a second outlasts the 0.3 s shake, so the manager must have removed it and put the node
  // back.
  director.stepSeconds(0.5);
  EXPECT_EQ(m_node->getNumberOfRunningActions(), 0u);
  EXPECT_EQ(m_node->getPositionX(), 100);
  EXPECT_EQ(m_node->getPositionY(), 200);
}

// Game draws after a shake do not depend on how long it ran.
TEST_F(ShakeTest, LeavesTheGameRandomSourceAlone) {
  long after[2];
  const int frames[2] = {3, 40};
  for (int i = 0; i < 2; ++i) {
    do_srand48(777);
    auto shake = Shake::actionWithDuration(1.0f, 12.0f);
    Run(*shake, frames[i]);
    shake->stop();
    after[i] = do_lrand48();
  }
  // Seeding again gives the first draw of an untouched sequence. Had the shake taken even one
  // number from this source, after[0] would be a later draw and differ.
  do_srand48(777);
  EXPECT_EQ(after[0], do_lrand48());
  EXPECT_EQ(after[1], after[0]);
}

}  // namespace
