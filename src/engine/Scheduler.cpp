// Per-frame updates by priority and timers in order of scheduling, with catch-up and safe changes
// from inside call-backs.
#include "engine/Scheduler.h"

#include <algorithm>
#include <limits>

#include "engine/Log.h"
#include "engine/TimeTolerance.h"

namespace engine {

// One target's per-frame call-back. Entries are held through shared_ptr, so the lists and a
// running update() refer to the same object, and a change to `paused` or `dead` takes effect at
// once even in the middle of a pass.
struct Scheduler::UpdateEntry {
  void* target;
  int priority;
  SchedulerFunc callback;
  bool paused;
  bool dead = false;
};

// A timer is identified by target and key together. schedule() fills it by position, so the order
// of the fields up to `inDelay` has to match the initialiser there.
struct Scheduler::Timer {
  void* target;
  std::string key;
  SchedulerFunc callback;
  float interval;
  // Runs after the first one: 0 gives a single run, 2 gives three, and kRepeatForever is never
  // counted down.
  unsigned repeat;
  float delay;
  bool paused;
  bool dead = false;
  bool inDelay;       // the first run waits for the delay rather than the interval
  float elapsed = 0;  // time since the previous run (or since scheduling)
  unsigned runs = 0;
};

Scheduler::Scheduler() = default;
Scheduler::~Scheduler() = default;

// upper_bound finds the first entry with a greater priority, so lower numbers run first and equal
// priorities keep their order of insertion.
void Scheduler::insertUpdate(std::shared_ptr<UpdateEntry> entry) {
  auto pos = std::upper_bound(m_updates.begin(), m_updates.end(), entry->priority,
                              [](int p, const std::shared_ptr<UpdateEntry>& e) { return p < e->priority; });
  m_updates.insert(pos, std::move(entry));
}

void Scheduler::scheduleUpdate(void* target, int priority, SchedulerFunc callback, bool paused) {
  if (!callback) {
    log("Scheduler: per-frame update without a call-back ignored");
    return;
  }
  // A target has at most one live update, so scheduling again replaces the earlier call-back and
  // priority.
  unscheduleUpdate(target);
  auto entry = std::make_shared<UpdateEntry>(
      UpdateEntry{target, priority, std::move(callback), paused || m_pausedTargets.contains(target)});
  // Inserting into m_updates during a pass would shift the entries under update()'s index, so the
  // new one waits in the pending list until the pass ends.
  if (m_updating)
    m_pendingUpdates.push_back(std::move(entry));
  else
    insertUpdate(std::move(entry));
}

// Entries are only marked here. Erasing is left to compact(), which has to wait while update() is
// walking the lists by index.
void Scheduler::unscheduleUpdate(void* target) {
  for (auto* list : {&m_updates, &m_pendingUpdates})
    for (auto& e : *list)
      if (!e->dead && e->target == target) {
        e->dead = true;
        m_needsCompact = true;
      }
  if (!m_updating) compact();
}

bool Scheduler::isUpdateScheduled(void* target) const {
  for (const auto* list : {&m_updates, &m_pendingUpdates})
    for (const auto& e : *list)
      if (!e->dead && e->target == target) return true;
  return false;
}

void Scheduler::schedule(SchedulerFunc callback, void* target, float interval, unsigned repeat, float delay,
                         bool paused, const std::string& key) {
  if (!callback) {
    log("Scheduler: timer \"%s\" without a call-back ignored", key.c_str());
    return;
  }
  // The same key on the same target replaces the old timer, and its elapsed time and run count
  // start again from zero.
  unschedule(key, target);
  interval = std::max(0.0f, interval);
  delay = std::max(0.0f, delay);
  // A target paused through pauseTarget() gets its new timers paused too, whatever the caller
  // passed. The last value sets `inDelay`, so without a delay the first run waits for a full
  // interval.
  auto timer = std::make_shared<Timer>(Timer{target, key, std::move(callback), interval, repeat, delay,
                                             paused || m_pausedTargets.contains(target), false, delay > 0});
  (m_updating ? m_pendingTimers : m_timers).push_back(std::move(timer));
}

void Scheduler::schedule(SchedulerFunc callback, void* target, float interval, bool paused,
                         const std::string& key) {
  schedule(std::move(callback), target, interval, kRepeatForever, 0.0f, paused, key);
}

// Repeat 0 ends the timer after its first run. With a delay of 0 that run comes in the next
// update(), or in the one after the current pass when called from a call-back.
void Scheduler::scheduleOnce(SchedulerFunc callback, void* target, float delay, const std::string& key) {
  schedule(std::move(callback), target, 0.0f, 0, delay, false, key);
}

void Scheduler::unschedule(const std::string& key, void* target) {
  for (auto* list : {&m_timers, &m_pendingTimers})
    for (auto& t : *list)
      if (!t->dead && t->target == target && t->key == key) {
        t->dead = true;
        m_needsCompact = true;
      }
  if (!m_updating) compact();
}

void Scheduler::unscheduleAllForTarget(void* target) {
  for (auto* list : {&m_timers, &m_pendingTimers})
    for (auto& t : *list)
      if (t->target == target) t->dead = true;
  for (auto* list : {&m_updates, &m_pendingUpdates})
    for (auto& e : *list)
      if (e->target == target) e->dead = true;
  // The pause mark goes as well, so whatever is scheduled for this target later starts unpaused
  // unless the caller asks otherwise.
  m_pausedTargets.erase(target);
  m_needsCompact = true;
  if (!m_updating) compact();
}

void Scheduler::unscheduleAll() {
  for (auto* list : {&m_timers, &m_pendingTimers})
    for (auto& t : *list) t->dead = true;
  for (auto* list : {&m_updates, &m_pendingUpdates})
    for (auto& e : *list) e->dead = true;
  m_pausedTargets.clear();
  m_needsCompact = true;
  if (!m_updating) compact();
}

bool Scheduler::isScheduled(const std::string& key, void* target) const {
  for (const auto* list : {&m_timers, &m_pendingTimers})
    for (const auto& t : *list)
      if (!t->dead && t->target == target && t->key == key) return true;
  return false;
}

void Scheduler::pauseTarget(void* target) {
  // Remembering the target, besides flagging its present entries, makes entries scheduled later
  // start paused as well.
  m_pausedTargets.insert(target);
  for (auto* list : {&m_timers, &m_pendingTimers})
    for (auto& t : *list)
      if (t->target == target) t->paused = true;
  for (auto* list : {&m_updates, &m_pendingUpdates})
    for (auto& e : *list)
      if (e->target == target) e->paused = true;
}

// This also starts entries that were individually scheduled with `paused` set, not just those
// stopped by pauseTarget().
void Scheduler::resumeTarget(void* target) {
  m_pausedTargets.erase(target);
  for (auto* list : {&m_timers, &m_pendingTimers})
    for (auto& t : *list)
      if (t->target == target) t->paused = false;
  for (auto* list : {&m_updates, &m_pendingUpdates})
    for (auto& e : *list)
      if (e->target == target) e->paused = false;
}

// Reports the target-wide mark only; an entry scheduled with `paused` set does not count.
bool Scheduler::isTargetPaused(void* target) const { return m_pausedTargets.contains(target); }

// Unscaled time until update() next has something to run: 0 means the next frame, infinity means
// nothing is waiting. Per-frame updates of `except` are ignored, but its timers still count.
double Scheduler::secondsUntilDue(const void* except) const {
  constexpr double kNever = std::numeric_limits<double>::infinity();
  if (!m_pendingUpdates.empty() || !m_pendingTimers.empty()) return 0;
  for (const auto& e : m_updates)
    if (!e->dead && !e->paused && e->target != except) return 0;
  if (m_timeScale <= 0) return kNever;
  double soonest = kNever;
  for (const auto& t : m_timers) {
    if (t->dead || t->paused) continue;
    const float due = t->inDelay ? t->delay : t->interval;
    if (due <= 0) return 0;
    // Dividing by the time scale turns timer time back into caller time: interval 1, elapsed 0.5
    // and scale 2 give 0.25 s, less the tolerance. The tolerance matches the one update() applies
    // when it decides that a timer is due.
    soonest = std::min(soonest, std::max(0.0, double(due - kTimeEpsilon - t->elapsed)) / m_timeScale);
  }
  return soonest;
}

void Scheduler::update(float dt) {
  dt *= m_timeScale;
  m_updating = true;

  // New entries go to the pending lists while updating, so these vectors keep their size;
  // each entry is held by a copy so its call-back survives being unscheduled while it runs.
  for (size_t i = 0; i < m_updates.size(); ++i) {
    std::shared_ptr<UpdateEntry> e = m_updates[i];
    if (!e->dead && !e->paused) e->callback(dt);
  }

  for (size_t i = 0; i < m_timers.size(); ++i) {
    std::shared_ptr<Timer> t = m_timers[i];
    if (t->dead || t->paused) continue;
    // Paused timers are skipped before this line, so time spent paused is never made up later.
    t->elapsed += dt;
    // Catches up on missed runs: interval 0.5 with 1.2 s elapsed runs twice, passing 0.5 each
    // time, and keeps 0.2 for the next update. The flags are tested again each round because the
    // call-back may pause or unschedule its own timer.
    while (!t->dead && !t->paused) {
      const float due = t->inDelay ? t->delay : t->interval;
      float passed = due;
      if (due <= 0) {
        passed = dt;  // every frame: once per update
      } else if (t->elapsed + kTimeEpsilon < due) {
        break;
      } else {
        // Keeping the remainder stops the timer from drifting. The tolerance can let a run happen
        // slightly early, which would leave a negative remainder, hence the floor at 0.
        t->elapsed = std::max(0.0f, t->elapsed - due);
      }
      const bool afterDelay = t->inDelay;
      // Cleared before the call-back, so the next round of the loop already measures against the
      // interval.
      t->inDelay = false;
      t->callback(passed);
      if (t->dead) break;  // unscheduled (or replaced) by its own call-back
      // The count is compared before it is raised: with repeat 2 the runs see 0, 1 and 2, and the
      // third ends the timer.
      if (t->repeat != kRepeatForever && t->runs++ >= t->repeat) {
        t->dead = true;
        m_needsCompact = true;
        break;
      }
      // An every-frame timer runs again next frame, also right after its delay.
      if (due <= 0 || (afterDelay && t->interval <= 0)) {
        // Without leaving the loop here, an interval of 0 would be due again at once and the loop
        // would not end by itself.
        t->elapsed = 0;
        break;
      }
    }
  }

  m_updating = false;
  // Merged by priority, so updates added during the pass take their proper place from the next
  // frame on. Entries that died while pending are moved too and then removed by compact().
  for (auto& e : m_pendingUpdates) insertUpdate(std::move(e));
  m_pendingUpdates.clear();
  for (auto& t : m_pendingTimers) m_timers.push_back(std::move(t));
  m_pendingTimers.clear();
  if (m_needsCompact) compact();
}

void Scheduler::compact() {
  m_needsCompact = false;
  std::erase_if(m_updates, [](const auto& e) { return e->dead; });
  std::erase_if(m_timers, [](const auto& t) { return t->dead; });
  std::erase_if(m_pendingUpdates, [](const auto& e) { return e->dead; });
  std::erase_if(m_pendingTimers, [](const auto& t) { return t->dead; });
}

}  // namespace engine
