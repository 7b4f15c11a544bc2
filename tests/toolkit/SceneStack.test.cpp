// Tests of the scene stack: pushes, steps back with their transitions, and the scene builders.
#include "toolkit/SceneStack.h"

#include <gtest/gtest.h>

#include <map>

#include "base/KestuUtil.h"
#include "support/StageTest.h"

namespace {

using frametest::EngineTest;

// Copies the global stack into plain pairs of scene number and transition, bottom entry first, so
// a whole stack can be compared in one check.
std::vector<std::pair<int, int>> Entries() {
  std::vector<std::pair<int, int>> out;
  for (const MyScene& s : Scenes) out.emplace_back(s.sceneNo, s.transition);
  return out;
}

// The tag stands in for the screen's content: it is how the tests tell which screen is running or
// coming in.
engine::RefPtr<engine::Scene> Tagged(int tag) {
  auto scene = engine::Scene::create();
  scene->setTag(tag);
  return scene;
}

// Builders that count the fresh screens they make.
class SceneStackTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    for (int no : {SceneLanding, ScenePack, SceneGame}) {
      // Only screens made through SceneBuilders are counted. A test that passes a Tagged scene
      // directly leaves m_built alone, so a later count of 1 means one rebuild.
      SceneBuilders::Register(no, [this, no] {
        ++m_built[no];
        return Tagged(no);
      });
    }
    // An untagged empty scene runs first, so the first screen a test shows has something to
    // replace.
    director().runWithScene(engine::Scene::create().get());
    director().stepFrames(1);
  }

  // Shows the scene, then lets any transition finish.
  void Settle() { director().stepSeconds(1.2); }

  // The transition now starting: its kind, duration and incoming screen.
  void ExpectTransition(engine::TransitionKind kind, float duration, int incomingTag) {
    // The transition is looked up after one frame, while even the shortest one of 0.2 s is still
    // under way. Its fields are all read before Settle runs it to the end, after which the
    // incoming screen itself must be running.
    director().stepFrames(1);
    engine::TransitionScene* t = transition();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->kind(), kind);
    EXPECT_FLOAT_EQ(t->duration(), duration);
    ASSERT_NE(t->incoming(), nullptr);
    EXPECT_EQ(t->incoming()->getTag(), incomingTag);
    Settle();
    EXPECT_EQ(director().getRunningScene()->getTag(), incomingTag);
  }

  // Landing, level list and game screen, each in from the right.
  void WalkToGame() {
    for (int no : {SceneLanding, ScenePack, SceneGame}) {
      KestuUtil::NextScene(SceneBuilders::Build(no).get(), TransitionMoveInRight);
      Settle();
    }
    // Forgets the screens built on the way in, so the counts that follow show only what the steps
    // back build.
    m_built.clear();
  }

  // Reading a number that was never built gives 0, so tests can check for no build without adding
  // an entry first.
  std::map<int, int> m_built;
};

TEST_F(SceneStackTest, ForwardMovesPushTheirNumberAndTransition) {
  WalkToGame();
  // Scene numbers 0, 1 and 2 are landing, level list and game; 4 is the move in from the right.
  EXPECT_EQ(Entries(), (std::vector<std::pair<int, int>>{{0, 4}, {1, 4}, {2, 4}}));
  EXPECT_EQ(director().getRunningScene()->getTag(), SceneGame);
}

// A step back drops the top entry and builds the screen of the entry below it. The dropped entry's
// transition is turned round, from right to left, but the remaining entry keeps its stored 4, so
// the next step back turns round in the same way.
TEST_F(SceneStackTest, BackFromGameRebuildsLevelListThenLandingFromTheLeft) {
  WalkToGame();
  KestuUtil::PrevScene(1);
  ExpectTransition(engine::TransitionKind::MoveInLeft, 0.2f, ScenePack);
  EXPECT_EQ(Entries(), (std::vector<std::pair<int, int>>{{0, 4}, {1, 4}}));
  EXPECT_EQ(m_built[ScenePack], 1) << "the level list is built afresh";

  KestuUtil::PrevScene(1);
  ExpectTransition(engine::TransitionKind::MoveInLeft, 0.2f, SceneLanding);
  EXPECT_EQ(Entries(), (std::vector<std::pair<int, int>>{{0, 4}}));
  EXPECT_EQ(m_built[SceneLanding], 1);
}

TEST_F(SceneStackTest, NextPuzzlesKeepOneGameEntryAndItsTransition) {
  WalkToGame();
  for (int i = 0; i < 3; ++i) {
    // Passing false replaces the screen without pushing an entry. The stored transition stays 4
    // even though the first replacement uses none.
    KestuUtil::ChangeScene(Tagged(SceneGame).get(), i == 0 ? TransitionNone : TransitionMoveInRight, false);
    Settle();
  }
  EXPECT_EQ(Entries(), (std::vector<std::pair<int, int>>{{0, 4}, {1, 4}, {2, 4}}));
  // The first game screen came in from the right, so the level list comes back from the left.
  KestuUtil::PrevScene(1);
  ExpectTransition(engine::TransitionKind::MoveInLeft, 0.2f, ScenePack);
}

// Both entries are dropped before anything is built, so the level list in between is never made
// and one transition leads straight to landing.
TEST_F(SceneStackTest, BackTwoFromGameGoesStraightToLanding) {
  WalkToGame();
  KestuUtil::PrevScene(2);
  ExpectTransition(engine::TransitionKind::MoveInLeft, 0.2f, SceneLanding);
  EXPECT_EQ(Entries(), (std::vector<std::pair<int, int>>{{0, 4}}));
  EXPECT_EQ(m_built[ScenePack], 0);
  EXPECT_EQ(m_built[SceneLanding], 1);
}

TEST_F(SceneStackTest, BottomEntryIsNeverRemoved) {
  KestuUtil::NextScene(Tagged(SceneLanding).get(), TransitionMoveInRight);
  Settle();
  KestuUtil::PrevScene(1);
  // With a single entry there is nothing below to return to, so that entry stays and its own
  // screen is built again, with its transition turned round.
  ExpectTransition(engine::TransitionKind::MoveInLeft, 0.2f, SceneLanding);
  EXPECT_EQ(Entries(), (std::vector<std::pair<int, int>>{{0, 4}}));
  EXPECT_EQ(m_built[SceneLanding], 1) << "the landing screen is rebuilt";
  // Asking for more steps than there are entries also stops at the bottom one.
  KestuUtil::PrevScene(5);
  Settle();
  EXPECT_EQ(Entries(), (std::vector<std::pair<int, int>>{{0, 4}}));
}

// Other transitions than "in from the right" come back unchanged.
TEST_F(SceneStackTest, BackReusesOtherTransitions) {
  KestuUtil::NextScene(Tagged(SceneLanding).get(), TransitionNone);
  Settle();
  // The two screens get different transitions on purpose: the step back shows the cross fade of
  // the screen being left, not landing's own lack of one.
  KestuUtil::NextScene(Tagged(ScenePack).get(), TransitionCrossFade);
  Settle();
  KestuUtil::PrevScene(1);
  ExpectTransition(engine::TransitionKind::CrossFade, 0.5f, SceneLanding);
}

TEST_F(SceneStackTest, TransitionTable) {
  struct Case {
    int transition;
    engine::TransitionKind kind;
    float duration;
  };
  const Case cases[] = {
      {TransitionCrossFade, engine::TransitionKind::CrossFade, 0.5f},
      {TransitionFade, engine::TransitionKind::Fade, 0.5f},
      {TransitionFadeSlow, engine::TransitionKind::Fade, 1.0f},
      {TransitionMoveInRight, engine::TransitionKind::MoveInRight, 0.2f},
      {TransitionMoveInLeft, engine::TransitionKind::MoveInLeft, 0.2f},
  };
  // Settling inside ExpectTransition matters here, since the longest transition takes 1 s and must
  // be over before the next case starts.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.transition);
    KestuUtil::ChangeScene(Tagged(SceneGame).get(), c.transition, false);
    ExpectTransition(c.kind, c.duration, SceneGame);
  }

  // Holding the reference here lets the running scene be compared by address.
  auto plain = Tagged(SceneLanding);
  KestuUtil::ChangeScene(plain.get(), TransitionNone, false);
  director().stepFrames(1);
  EXPECT_EQ(director().getRunningScene(), plain.get()) << "a plain replacement has no transition";
  EXPECT_FLOAT_EQ(TransitionDuration(TransitionNone), 0.0f);
}

TEST_F(SceneStackTest, UnknownTransitionKeepsTheRunningScene) {
  auto first = Tagged(SceneLanding);
  KestuUtil::NextScene(first.get(), TransitionNone);
  Settle();
  KestuUtil::NextScene(Tagged(ScenePack).get(), 9);
  Settle();
  EXPECT_EQ(director().getRunningScene(), first.get());
  // The entry is pushed with its unknown transition 9 although the screen did not change, so the
  // stack is one step ahead of what is shown.
  EXPECT_EQ(Entries(), (std::vector<std::pair<int, int>>{{0, 0}, {1, 9}}));
  EXPECT_FALSE(IsKnownTransition(9));
  EXPECT_FALSE(IsKnownTransition(-1));
}

TEST_F(SceneStackTest, MissingSceneChangesNothing) {
  KestuUtil::NextScene(nullptr, TransitionMoveInRight);
  // The missing scene is turned down before the push, so no entry is left without a screen.
  EXPECT_TRUE(Scenes.empty());
}

// Runs without the stage fixture and so empties the global stack itself. An empty stack has no top
// entry to read, and landing without a transition is returned in its place.
TEST(SceneStepBackTest, EmptyStackGivesLandingWithoutTransition) {
  Scenes.clear();
  MyScene top = SceneStack::StepBack(1);
  EXPECT_EQ(top.sceneNo, SceneLanding);
  EXPECT_EQ(top.transition, TransitionNone);
}

TEST_F(SceneStackTest, UnknownNumbersBuildTheLandingScreen) {
  // No builder is registered for 7, so the one for landing is used and its count goes up.
  auto scene = SceneBuilders::Build(7);
  ASSERT_TRUE(scene);
  EXPECT_EQ(scene->getTag(), SceneLanding);
  EXPECT_EQ(m_built[SceneLanding], 1);
}

// A game entry left at the bottom is never rebuilt as a game screen on the way back.
TEST_F(SceneStackTest, BackToAnythingButTheLevelListBuildsTheLandingScreen) {
  KestuUtil::NextScene(Tagged(SceneGame).get(), TransitionMoveInRight);
  Settle();
  m_built.clear();
  KestuUtil::PrevScene(1);
  // The bottom entry carries the game's number, yet the incoming screen must have landing's tag;
  // the entry's transition is still turned round as usual.
  ExpectTransition(engine::TransitionKind::MoveInLeft, 0.2f, SceneLanding);
  EXPECT_EQ(m_built[SceneGame], 0);
  EXPECT_EQ(m_built[SceneLanding], 1);
}

}  // namespace
