// Runs the actions of every node: one list of actions per target, stepped once per frame.
#pragma once
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/Action.h"

namespace engine {

// Targets are held by raw pointer: a node calls removeAllActionsFromTarget (or forgetTarget from
// its destructor) before it goes away. Targets and their actions run in the order they were added.
// Adding, removing, pausing and destroying nodes from inside an action's callback is safe; an action
// added during update() gets its first step in the next update().
class ActionManager {
 public:
  ActionManager();
  ~ActionManager();
  ActionManager(const ActionManager&) = delete;
  ActionManager& operator=(const ActionManager&) = delete;

  // Retains the action and starts it on target. paused applies when the target has no actions yet
  // (a target already known keeps its pause state). Adding an action that is already running is ignored.
  void addAction(Action* action, Node* target, bool paused);

  // Each removal stops the removed actions (their stop() runs, e.g. to restore a position).
  void removeAllActions();
  void removeAllActionsFromTarget(Node* target);
  void removeAction(Action* action);
  void removeActionByTag(int tag, Node* target);  // the first action with the tag
  void removeAllActionsByTag(int tag, Node* target);
  // Drops a target's actions without calling stop(): for a node's destructor, where stop() must
  // not touch the node any more.
  void forgetTarget(Node* target);

  Action* getActionByTag(int tag, Node* target) const;
  int numberOfRunningActionsInTarget(Node* target) const;

  void pauseTarget(Node* target);
  void resumeTarget(Node* target);
  bool isTargetPaused(Node* target) const;

  // Steps every running action of every unpaused target by dt; finished actions are stopped
  // and removed.
  void update(float dt);
  // True when an update would step an action (some target not paused has one).
  bool hasActiveActions() const;

 private:
  struct Entry;
  Entry* find(Node* target) const;
  void removeSlot(Entry& entry, size_t index, bool callStop);
  void dropTarget(Node* target, bool callStop);
  void compact();

  class Busy;

  std::vector<std::unique_ptr<Entry>> m_entries;  // in order of first action
  std::unordered_map<Node*, Entry*> m_byTarget;
  int m_busy = 0;  // > 0 while iterating: removals only null their slots until it drops to 0
  bool m_needsCompact = false;
};

}  // namespace engine
