// Per-frame updates and timers of every target, driven by the director's frame tick.
#pragma once
#include <climits>
#include <functional>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

namespace engine {

using SchedulerFunc = std::function<void(float dt)>;

// Targets are opaque keys (a node passes `this`); a target must unschedule all before it goes away.
//
// Order within update(dt):
//   1. per-frame updates by priority, lower first; equal priorities in order of scheduling.
//      The director registers its ActionManager as a per-frame update at kPrioritySystem, so
//      actions are stepped before any node update and any timer of the frame.
//   2. timers in order of scheduling (re-scheduling a key counts as new scheduling).
// dt is multiplied by the time scale first. Paused targets are skipped entirely.
//
// Scheduling and unscheduling from inside a callback is safe: an entry removed during update() does
// not run again (even later in the same frame), and an entry added during update() first runs in the
// next update(). A callback may unschedule itself or re-schedule its own key.
class Scheduler {
 public:
  static constexpr unsigned kRepeatForever = UINT_MAX;
  static constexpr int kPrioritySystem = INT_MIN;

  Scheduler();
  ~Scheduler();
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  // One per-frame update per target, called with the frame's dt. Scheduling again replaces it.
  void scheduleUpdate(void* target, int priority, SchedulerFunc callback, bool paused = false);
  void unscheduleUpdate(void* target);
  bool isUpdateScheduled(void* target) const;

  // A timer identified by (target, key); scheduling an existing key replaces that timer.
  // interval: seconds between runs, 0 = every frame. repeat: runs after the first one
  // (0 = once, kRepeatForever = until unscheduled). delay: seconds before the first run
  // (0 = the first run comes after one interval). When one dt spans several due runs the timer
  // catches up and runs that many times in the frame, each call receiving the interval
  // (the delay for the first run after a delay); an every-frame timer receives dt.
  void schedule(SchedulerFunc callback, void* target, float interval, unsigned repeat, float delay,
                bool paused, const std::string& key);
  // Runs every interval until unscheduled.
  void schedule(SchedulerFunc callback, void* target, float interval, bool paused, const std::string& key);
  // Runs once, delay seconds from now (0 = at the next update()).
  void scheduleOnce(SchedulerFunc callback, void* target, float delay, const std::string& key);

  void unschedule(const std::string& key, void* target);
  // Updates and timers of the target; also forgets its pause state.
  void unscheduleAllForTarget(void* target);
  void unscheduleAll();
  bool isScheduled(const std::string& key, void* target) const;

  // Pausing also applies to updates and timers scheduled for the target later, until resumed.
  void pauseTarget(void* target);
  void resumeTarget(void* target);
  bool isTargetPaused(void* target) const;

  void setTimeScale(float scale) { m_timeScale = scale < 0 ? 0 : scale; }
  float getTimeScale() const { return m_timeScale; }

  void update(float dt);
  // Seconds of unscaled time until an update of this scheduler would run a call-back: 0 when a
  // per-frame update (other than `except`'s) or an every-frame timer is live, infinity when nothing
  // could ever run. A loop with nothing else to do may sleep that long.
  double secondsUntilDue(const void* except = nullptr) const;

 private:
  struct UpdateEntry;
  struct Timer;
  void insertUpdate(std::shared_ptr<UpdateEntry> entry);
  void compact();

  std::vector<std::shared_ptr<UpdateEntry>> m_updates;  // sorted by priority, stable
  std::vector<std::shared_ptr<Timer>> m_timers;         // in order of scheduling
  std::vector<std::shared_ptr<UpdateEntry>> m_pendingUpdates;
  std::vector<std::shared_ptr<Timer>> m_pendingTimers;
  std::unordered_set<void*> m_pausedTargets;
  float m_timeScale = 1;
  bool m_updating = false;
  bool m_needsCompact = false;
};

}  // namespace engine
