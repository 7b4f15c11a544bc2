// Runs the actions of every node, tolerating changes made from inside action call-backs.
#include "engine/ActionManager.h"

#include <algorithm>

#include "engine/Log.h"

namespace engine {

// Steps the actions of each target and keeps its lists stable while callbacks change them. Entries
// own the actions in the order they were added, and a map finds a target's entry by raw pointer. A
// removal only empties a slot and asks for compaction, which the outermost Busy guard performs
// when it goes. Entries sit behind unique_ptr, so a pointer to one stays good when a callback adds
// another target and the vector grows.
struct ActionManager::Entry {
  Node* target = nullptr;               // null once the target was dropped
  std::vector<RefPtr<Action>> actions;  // null slots are removed actions awaiting compaction
  bool paused = false;
};

// Defers compaction while any iteration over entries or slots is in progress.
class ActionManager::Busy {
 public:
  explicit Busy(ActionManager& m) : m_manager(m) { ++m_manager.m_busy; }
  ~Busy() {
    // Guards nest: a removal made from a callback during update only lowers the count to 1, so the
    // indexes update is using stay valid.
    if (--m_manager.m_busy == 0 && m_manager.m_needsCompact) m_manager.compact();
  }
  Busy(const Busy&) = delete;
  Busy& operator=(const Busy&) = delete;

 private:
  ActionManager& m_manager;
};

ActionManager::ActionManager() = default;

// Nodes may already be gone when the manager is torn down: drop the actions without stop().
ActionManager::~ActionManager() = default;

ActionManager::Entry* ActionManager::find(Node* target) const {
  auto it = m_byTarget.find(target);
  return it == m_byTarget.end() ? nullptr : it->second;
}

bool ActionManager::hasActiveActions() const {
  for (const auto& entry : m_entries)
    if (!entry->paused)
      for (const auto& action : entry->actions)
        if (action) return true;
  return false;
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
  if (!action || !target) {
    log("ActionManager: addAction without %s ignored", action ? "target" : "action");
    return;
  }
  Entry* entry = find(target);
  if (!entry) {
    m_entries.push_back(std::make_unique<Entry>());
    entry = m_entries.back().get();
    entry->target = target;
    entry->paused = paused;
    m_byTarget[target] = entry;
  }
  for (const auto& a : entry->actions)
    if (a.get() == action) {
      log("ActionManager: action already running on its target, ignored");
      return;
    }
  entry->actions.emplace_back(action);
  action->startWithTarget(target);
}

void ActionManager::removeSlot(Entry& entry, size_t index, bool callStop) {
  // The local reference keeps the action alive through stop(). The slot is emptied before that
  // call, so a stop() that removes the same action again finds nothing and cannot stop it twice.
  RefPtr<Action> action = std::move(entry.actions[index]);
  entry.actions[index] = nullptr;
  m_needsCompact = true;
  if (callStop && action) action->stop();
}

void ActionManager::dropTarget(Node* target, bool callStop) {
  Entry* entry = find(target);
  if (!entry) return;
  Busy busy(*this);
  // Forget the target first, so a node created at the same address during a stop() starts afresh.
  m_byTarget.erase(target);
  entry->target = nullptr;
  for (size_t i = 0; i < entry->actions.size(); ++i)
    if (entry->actions[i]) removeSlot(*entry, i, callStop);
  // Asked for here as well because an entry whose slots were all empty already must still be
  // erased.
  m_needsCompact = true;
}

void ActionManager::removeAllActions() {
  Busy busy(*this);
  // The loop goes by index and rereads the size, because a stop() may add a target and grow the
  // vector.
  for (size_t i = 0; i < m_entries.size(); ++i)
    if (Node* target = m_entries[i]->target) dropTarget(target, true);
}

void ActionManager::removeAllActionsFromTarget(Node* target) { dropTarget(target, true); }

void ActionManager::forgetTarget(Node* target) { dropTarget(target, false); }

void ActionManager::removeAction(Action* action) {
  if (!action) return;
  Busy busy(*this);
  for (auto& entry : m_entries) {
    // A dropped target's actions are already being removed by dropTarget.
    if (!entry->target) continue;
    for (size_t i = 0; i < entry->actions.size(); ++i)
      if (entry->actions[i].get() == action) {
        removeSlot(*entry, i, true);
        return;
      }
  }
}

void ActionManager::removeActionByTag(int tag, Node* target) {
  Entry* entry = find(target);
  if (!entry) return;
  Busy busy(*this);
  for (size_t i = 0; i < entry->actions.size(); ++i)
    if (entry->actions[i] && entry->actions[i]->getTag() == tag) {
      removeSlot(*entry, i, true);
      return;
    }
}

void ActionManager::removeAllActionsByTag(int tag, Node* target) {
  Entry* entry = find(target);
  if (!entry) return;
  Busy busy(*this);
  for (size_t i = 0; i < entry->actions.size(); ++i)
    if (entry->actions[i] && entry->actions[i]->getTag() == tag) removeSlot(*entry, i, true);
}

Action* ActionManager::getActionByTag(int tag, Node* target) const {
  Entry* entry = find(target);
  if (!entry) return nullptr;
  for (const auto& a : entry->actions)
    if (a && a->getTag() == tag) return a.get();
  return nullptr;
}

int ActionManager::numberOfRunningActionsInTarget(Node* target) const {
  Entry* entry = find(target);
  if (!entry) return 0;
  // Emptied slots can remain until compaction, so the vector's size would count too many.
  return int(
      std::count_if(entry->actions.begin(), entry->actions.end(), [](const auto& a) { return bool(a); }));
}

void ActionManager::pauseTarget(Node* target) {
  if (Entry* entry = find(target)) entry->paused = true;
}

void ActionManager::resumeTarget(Node* target) {
  if (Entry* entry = find(target)) entry->paused = false;
}

bool ActionManager::isTargetPaused(Node* target) const {
  Entry* entry = find(target);
  return entry && entry->paused;
}

void ActionManager::update(float dt) {
  Busy busy(*this);
  // Both counts are taken before stepping, so targets and actions added by a callback wait for the
  // next update. Nothing is erased while the guard lives, so the indexes stay in range.
  const size_t entryCount = m_entries.size();
  for (size_t i = 0; i < entryCount; ++i) {
    Entry* entry = m_entries[i].get();
    const size_t actionCount = entry->actions.size();
    for (size_t j = 0; j < actionCount; ++j) {
      // Checked before each action, since the previous step may have paused or dropped the target;
      // its remaining actions are then skipped.
      if (!entry->target || entry->paused) break;
      // This reference keeps the action alive if its own callback removes it during step().
      RefPtr<Action> action = entry->actions[j];
      if (!action) continue;
      action->step(dt);
      // The step may have removed the action (or its whole target) through a call-back.
      if (entry->actions[j] == action && action->isDone()) removeSlot(*entry, j, true);
    }
  }
}

void ActionManager::compact() {
  m_needsCompact = false;
  for (auto& entry : m_entries) std::erase_if(entry->actions, [](const RefPtr<Action>& a) { return !a; });
  std::erase_if(m_entries, [this](const std::unique_ptr<Entry>& e) {
    // An entry lives only while it has actions, and the pause state goes with it: a paused target
    // that loses its last action takes the paused argument of the next addAction.
    if (e->target && !e->actions.empty()) return false;
    // An entry without a target must leave the map alone: dropTarget erased its key, and the same
    // address may now belong to a newer entry.
    if (e->target) m_byTarget.erase(e->target);
    return true;
  });
}

}  // namespace engine
