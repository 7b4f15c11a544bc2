// The action manager: tags, pausing, and changes made from inside action call-backs.
#include "engine/ActionManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Actions.h"
#include "engine/Node.h"

using namespace engine;

namespace {

// Records its life cycle; restores nothing, but says when stop() ran.
class Probe : public ActionInterval {
 public:
  Probe(float duration, std::vector<std::string>* log, std::string name)
      : ActionInterval(duration), m_log(log), m_name(std::move(name)) {}
  void update(float t) override { m_log->push_back(m_name + " " + std::to_string(int(t * 100))); }
  void stop() override {
    m_log->push_back(m_name + " stop");
    ActionInterval::stop();
  }

 private:
  std::vector<std::string>* m_log;
  std::string m_name;
};

class ActionManagerTest : public ::testing::Test {
 protected:
  void TearDown() override {
    for (auto& n : nodes) manager.forgetTarget(n.get());
  }
  RefPtr<Probe> probe(float duration, const std::string& name) { return make<Probe>(duration, &log, name); }

  ActionManager manager;
  std::vector<RefPtr<Node>> nodes = {Node::create(), Node::create()};
  std::vector<std::string> log;
};

TEST_F(ActionManagerTest, RemovingByTagStopsOnlyTheFirstMatchOnThatTarget) {
  Node* a = nodes[0].get();
  Node* b = nodes[1].get();
  auto p1 = probe(1, "p1"), p2 = probe(1, "p2"), p3 = probe(1, "p3");
  p1->setTag(7);
  p2->setTag(7);
  p3->setTag(7);
  manager.addAction(p1.get(), a, false);
  manager.addAction(p2.get(), a, false);
  manager.addAction(p3.get(), b, false);
  EXPECT_EQ(manager.getActionByTag(7, a), p1.get());
  EXPECT_EQ(manager.getActionByTag(8, a), nullptr);

  manager.removeActionByTag(7, a);
  EXPECT_EQ(log, (std::vector<std::string>{"p1 stop"}));
  EXPECT_EQ(manager.numberOfRunningActionsInTarget(a), 1);
  EXPECT_EQ(manager.getActionByTag(7, a), p2.get());
  EXPECT_EQ(manager.numberOfRunningActionsInTarget(b), 1);

  manager.addAction(p2.get(), a, false);  // already running: ignored
  EXPECT_EQ(manager.numberOfRunningActionsInTarget(a), 1);
  manager.removeAllActionsFromTarget(a);
  EXPECT_EQ(manager.numberOfRunningActionsInTarget(a), 0);
  EXPECT_EQ(p1->refCount(), 1);  // the manager let go of its references
}

TEST_F(ActionManagerTest, APausedTargetDoesNotAdvanceUntilResumed) {
  Node* a = nodes[0].get();
  manager.addAction(probe(1, "p").get(), a, true);
  manager.update(0.5f);
  EXPECT_TRUE(log.empty());
  EXPECT_TRUE(manager.isTargetPaused(a));
  manager.resumeTarget(a);
  manager.update(0.5f);
  manager.pauseTarget(a);
  manager.update(0.5f);
  manager.resumeTarget(a);
  manager.update(0.5f);
  EXPECT_EQ(log, (std::vector<std::string>{"p 50", "p 100", "p stop"}));
}

TEST_F(ActionManagerTest, ForgetTargetDropsActionsWithoutStoppingThem) {
  Node* a = nodes[0].get();
  manager.addAction(probe(1, "p").get(), a, false);
  manager.forgetTarget(a);
  manager.update(0.5f);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(manager.numberOfRunningActionsInTarget(a), 0);
}

TEST_F(ActionManagerTest, CallbacksMayRemoveAndAddActionsDuringUpdate) {
  Node* a = nodes[0].get();
  Node* b = nodes[1].get();
  // On a: a call-back that stops b's actions and starts a new one on a.
  manager.addAction(CallFunc::create([&] {
                      log.push_back("cb");
                      manager.removeAllActionsFromTarget(b);
                      manager.addAction(probe(1, "late").get(), a, false);
                    }).get(),
                    a, false);
  manager.addAction(probe(1, "b").get(), b, false);
  manager.update(0.5f);
  // b was stopped before its turn; the new action waits for the next update.
  EXPECT_EQ(log, (std::vector<std::string>{"cb", "b stop"}));
  EXPECT_EQ(manager.numberOfRunningActionsInTarget(a), 1);
  EXPECT_EQ(manager.numberOfRunningActionsInTarget(b), 0);
  manager.update(0.5f);
  EXPECT_EQ(log.back(), "late 50");
}

TEST_F(ActionManagerTest, ANodeDestroyedByACallbackIsNotTouchedAgain) {
  // The second node is owned only here; the call-back drops it, and its destructor path
  // (forgetTarget) runs in the middle of the update.
  RefPtr<Node> doomed = Node::create();
  Node* raw = doomed.get();
  manager.addAction(CallFunc::create([&] {
                      manager.forgetTarget(raw);
                      doomed.reset();
                    }).get(),
                    nodes[0].get(), false);
  manager.addAction(MoveTo::create(1, Vec2(5, 5)).get(), raw, false);
  manager.update(0.5f);  // under ASan, touching the freed node would fail here
  manager.update(0.5f);
  EXPECT_EQ(manager.numberOfRunningActionsInTarget(nodes[0].get()), 0);
  // A new node reusing the address starts with no actions.
  RefPtr<Node> fresh = Node::create();
  EXPECT_EQ(manager.numberOfRunningActionsInTarget(fresh.get()), 0);
  manager.forgetTarget(fresh.get());
}

TEST_F(ActionManagerTest, TargetsRunInTheOrderTheyFirstGotAnAction) {
  manager.addAction(probe(1, "b1").get(), nodes[1].get(), false);
  manager.addAction(probe(1, "a1").get(), nodes[0].get(), false);
  manager.addAction(probe(1, "b2").get(), nodes[1].get(), false);
  manager.update(0.25f);
  EXPECT_EQ(log, (std::vector<std::string>{"b1 25", "b2 25", "a1 25"}));
}

}  // namespace
