// Timing of the stock actions, sequences and spawns under exact virtual frame steps.
#include "engine/Actions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ActionManager.h"
#include "engine/Eases.h"
#include "engine/Node.h"

using namespace engine;

namespace {

// One manager and one node are driven by hand: run() hands an action to the manager, step()
// advances the manager, and running() counts what is still attached to the node. No director or
// real clock takes part, so elapsed time is exactly the sum of the steps. Callbacks leave their
// trace in calls, which lets a test check order as well as count.
class ActionsTest : public ::testing::Test {
 protected:
  // Members are destroyed in reverse order, so calls and node go before manager. Whatever still
  // runs, such as the endless repeat, is dropped here while the things it refers to exist.
  void TearDown() override { manager.forgetTarget(node.get()); }

  // Callers often pass a temporary RefPtr that dies with the statement, so the action lives on
  // only through the manager. The returned pointer owns nothing.
  template <class T>
  T* run(const RefPtr<T>& action) {
    manager.addAction(action.get(), node.get(), false);
    return action.get();
  }
  // Makes separate updates of dt each, which is not the same as one update of dt * times: actions
  // see every intermediate moment.
  void step(float dt, int times = 1) {
    for (int i = 0; i < times; ++i) manager.update(dt);
  }
  int running() { return manager.numberOfRunningActionsInTarget(node.get()); }

  ActionManager manager;
  RefPtr<Node> node = Node::create();
  std::vector<std::string> calls;
};

TEST_F(ActionsTest, MoveToAppliesEachStepAndFinishesOnTheStepThatReachesItsDuration) {
  node->setPosition(Vec2(0, 0));
  run(MoveTo::create(0.3f, Vec2(30, -60)));
  // A third of the way per step: 30 / 3 = 10 in x and -60 / 3 = -20 in y, hence y = -2 * x below.
  const float expectedX[] = {10, 20, 30};
  for (float x : expectedX) {
    // Checked before each step, so an action that ended after 0.2 s would fail on the third round.
    EXPECT_EQ(running(), 1);
    step(0.1f);
    EXPECT_NEAR(node->getPositionX(), x, 1e-4);
    EXPECT_NEAR(node->getPositionY(), -2 * x, 1e-4);
  }
  EXPECT_EQ(running(), 0);
  EXPECT_EQ(node->getPosition(), Vec2(30, -60));
}

TEST_F(ActionsTest, SixtyFramesFinishAOneSecondActionOnTheSixtiethStep) {
  run(MoveBy::create(1.0f, Vec2(60, 0)));
  // 1/60 has no exact float value, so sixty of them need not add up to exactly 1. The action must
  // still be running after 59 steps and gone after the 60th.
  step(1.0f / 60, 59);
  EXPECT_EQ(running(), 1);
  step(1.0f / 60);
  EXPECT_EQ(running(), 0);
  EXPECT_FLOAT_EQ(node->getPositionX(), 60);
}

TEST_F(ActionsTest, ZeroDurationActionsCompleteOnTheirFirstStep) {
  run(MoveTo::create(0, Vec2(5, 6)));
  run(ScaleTo::create(0, 3));
  // An empty sequence is valid and counts as an action of zero duration.
  run(Sequence::create({}));
  EXPECT_EQ(running(), 3);
  // Even a step of no time completes them, so progress cannot simply be elapsed time divided by
  // duration, which would be 0 / 0 here.
  step(0);
  EXPECT_EQ(running(), 0);
  EXPECT_EQ(node->getPosition(), Vec2(5, 6));
  EXPECT_EQ(node->getScaleX(), 3);
}

TEST_F(ActionsTest, PropertyActionsStartFromTheCurrentValue) {
  node->setScale(2, 4);
  node->setOpacity(100);
  // Different start and end values per axis: x goes 2 to 1 and y goes 4 to 0, so halfway they are
  // 1.5 and 2.
  run(ScaleTo::create(1, 1, 0));
  run(FadeTo::create(1, 200));
  step(0.5f);
  EXPECT_FLOAT_EQ(node->getScaleX(), 1.5f);
  EXPECT_FLOAT_EQ(node->getScaleY(), 2.0f);
  EXPECT_EQ(node->getOpacity(), 150);
}

TEST_F(ActionsTest, FadeInStartsTransparentAndFadeOutEndsTransparent) {
  node->setOpacity(200);
  // The opacity of 200 set above is ignored. Starting from it would give about 214 after a quarter
  // of the time instead of 64.
  run(FadeIn::create(1));
  step(0.25f);
  EXPECT_EQ(node->getOpacity(), 64);  // 255 / 4 rounded
  step(0.75f);
  EXPECT_EQ(node->getOpacity(), 255);
  run(FadeOut::create(0.5f));
  step(0.5f);
  EXPECT_EQ(node->getOpacity(), 0);
}

TEST_F(ActionsTest, RotateToTakesTheShorterWayRound) {
  // The halfway and end angles are those the node reports, which are not wrapped into 0 to 360.
  // From 350 to 10 the raw difference is -340; adding a whole turn gives +20, so the node ends at
  // 370.
  struct Case {
    float from, to, halfway, end;
  };
  const Case cases[] = {
      {350, 10, 360, 370},                                         // across 0 upwards: +20
      {10, 350, 0, -10},                                           // across 0 downwards: -20
      {0, 90, 45, 90},     {0, -90, -45, -90}, {720, 30, 15, 30},  // whole turns are dropped first
  };
  for (const auto& c : cases) {
    // Sets the start afresh for each case, since the previous one leaves the node at its own end
    // angle.
    node->setRotation(c.from);
    run(RotateTo::create(1, c.to));
    step(0.5f);
    EXPECT_NEAR(node->getRotation(), c.halfway, 1e-3) << c.from << " -> " << c.to;
    step(0.5f);
    EXPECT_NEAR(node->getRotation(), c.end, 1e-3) << c.from << " -> " << c.to;
  }
}

TEST_F(ActionsTest, SequenceDurationIsTheSumAndInstantsRunWhenTheirMomentIsReached) {
  // The name is captured by value because the callback runs long after record() has returned.
  auto record = [this](const std::string& s) { return CallFunc::create([this, s] { calls.push_back(s); }); };
  node->setPosition(Vec2(0, 0));
  auto seq = Sequence::create({record("start"), MoveTo::create(0.2f, Vec2(20, 0)), record("middle"),
                               DelayTime::create(0.1f), record("end1"), record("end2")});
  // Instants add nothing: 0.2 for the move plus 0.1 for the delay.
  EXPECT_FLOAT_EQ(seq->getDuration(), 0.3f);
  run(seq);

  step(0.1f);
  EXPECT_EQ(calls, (std::vector<std::string>{"start"}));
  EXPECT_NEAR(node->getPositionX(), 10, 1e-4);
  // The move ends exactly at 0.2 s, and the instant behind it runs in the same step rather than
  // waiting for the next one.
  step(0.1f);
  EXPECT_EQ(calls, (std::vector<std::string>{"start", "middle"}));
  EXPECT_FLOAT_EQ(node->getPositionX(), 20);
  EXPECT_EQ(running(), 1);
  step(0.1f);  // the step completing the delay also runs both trailing instants
  EXPECT_EQ(calls, (std::vector<std::string>{"start", "middle", "end1", "end2"}));
  EXPECT_EQ(running(), 0);
}

TEST_F(ActionsTest, OneLargeStepRunsTheWholeSequenceInOrder) {
  auto seq = Sequence::create(
      {MoveTo::create(0.5f, Vec2(5, 0)),
       CallFunc::create([this] { calls.push_back("at " + std::to_string(int(node->getPositionX()))); }),
       MoveTo::create(0.5f, Vec2(9, 0)),
       CallFunc::create([this] { calls.push_back("at " + std::to_string(int(node->getPositionX()))); })});
  run(seq);
  // Five seconds for a sequence of one: the surplus must neither skip an action nor run one twice.
  step(5.0f);
  EXPECT_EQ(calls, (std::vector<std::string>{"at 5", "at 9"}));
  EXPECT_EQ(running(), 0);
}

TEST_F(ActionsTest, SpawnLastsAsLongAsItsLongestActionAndFinishesEachAtItsEnd) {
  node->setPosition(Vec2(0, 0));
  node->setScale(1);
  auto spawn = Spawn::create({MoveTo::create(0.2f, Vec2(20, 0)), ScaleTo::create(0.4f, 3),
                              CallFunc::create([this] { calls.push_back("now"); })});
  EXPECT_FLOAT_EQ(spawn->getDuration(), 0.4f);
  run(spawn);
  step(0.1f);
  EXPECT_EQ(calls.size(), 1u);
  EXPECT_NEAR(node->getPositionX(), 10, 1e-4);
  // The scale grows by 2 over 0.4 s: 1 + 2 * 0.1 / 0.4 = 1.5 here, and 2.5 at 0.3 s.
  EXPECT_NEAR(node->getScaleX(), 1.5f, 1e-4);
  step(0.2f);
  // This step went from 0.1 to 0.3 s, past the move's end at 0.2 s, and the move still stops at
  // its target.
  EXPECT_FLOAT_EQ(node->getPositionX(), 20);
  EXPECT_NEAR(node->getScaleX(), 2.5f, 1e-4);
  node->setPosition(Vec2(-1, -1));  // the finished move no longer touches the node
  step(0.1f);
  EXPECT_EQ(node->getPosition(), Vec2(-1, -1));
  EXPECT_FLOAT_EQ(node->getScaleX(), 3);
  EXPECT_EQ(running(), 0);
  // The instant ran on the first step and must not run again when the spawn finishes.
  EXPECT_EQ(calls.size(), 1u);
}

TEST_F(ActionsTest, RepeatForeverCarriesTheTimePastEachRound) {
  node->setPosition(Vec2(0, 0));
  auto repeat = RepeatForever::create(Sequence::create(
      {MoveBy::create(0.5f, Vec2(10, 0)), CallFunc::create([this] { calls.push_back("lap"); })}));
  run(repeat);
  step(0.25f);
  EXPECT_NEAR(node->getPositionX(), 5, 1e-4);
  step(0.5f);  // round 1 ends at 0.5 s; 0.25 s into round 2
  EXPECT_EQ(calls.size(), 1u);
  // Round 1 contributes 10 and the carried 0.25 s another 5. Dropping the surplus at the end of a
  // round would leave the node at 10.
  EXPECT_NEAR(node->getPositionX(), 15, 1e-4);
  step(0.25f);
  // The total is now 1.0 s, exactly the end of round 2, so the second lap is counted in this step
  // and not in the next.
  EXPECT_EQ(calls.size(), 2u);
  EXPECT_NEAR(node->getPositionX(), 20, 1e-4);
  EXPECT_EQ(running(), 1);
  EXPECT_FALSE(repeat->isDone());
}

TEST_F(ActionsTest, CloneIsIndependentAndReverseUndoes) {
  node->setPosition(Vec2(0, 0));
  auto seq = Sequence::create({MoveBy::create(0.5f, Vec2(10, 0)), MoveBy::create(0.5f, Vec2(0, 4))});
  auto back = seq->reverse();
  ASSERT_TRUE(back);
  EXPECT_FLOAT_EQ(back->getDuration(), 1.0f);
  // Runs a copy, so seq and the reverse already made from it are not the objects being advanced.
  run(seq->clone());
  step(1.0f);
  EXPECT_EQ(node->getPosition(), Vec2(10, 4));
  // The reverse swaps the order and negates each move: first (0, -4), then (-10, 0).
  run(back);
  step(0.5f);
  EXPECT_EQ(node->getPosition(), Vec2(10, 0));  // the y move is undone first
  step(0.5f);
  EXPECT_EQ(node->getPosition(), Vec2(0, 0));
  // One member without a reverse is enough to make the whole sequence return null.
  EXPECT_FALSE(Sequence::create({MoveTo::create(1, Vec2(1, 1))})->reverse());  // MoveTo has no reverse
}

TEST_F(ActionsTest, ACallbackThatStopsItsOwnSequenceEndsItThere) {
  node->setPosition(Vec2(0, 0));
  // Removes the sequence from inside its own update. The local seq still holds a reference, so the
  // object outlives its removal.
  auto seq = Sequence::create({CallFunc::create([this] { manager.removeAllActionsFromTarget(node.get()); }),
                               CallFunc::create([this] { calls.push_back("after"); }),
                               MoveTo::create(1, Vec2(100, 0))});
  run(seq);
  step(0.5f);
  step(0.5f);
  EXPECT_TRUE(calls.empty());
  // Had the sequence gone on, the move would have brought the node well away from 0 within these
  // two steps.
  EXPECT_EQ(node->getPositionX(), 0);
  EXPECT_EQ(running(), 0);
}

}  // namespace
