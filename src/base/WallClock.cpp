// Wall-clock seam: the system clock unless a fixed clock was set.
#include "base/WallClock.h"

#include <atomic>
#include <chrono>
#include <cmath>

namespace {
std::atomic<bool> fixedClock{false};
std::atomic<double> fixedSeconds{0.0};
}  // namespace

namespace WallClock {

// Floor rounds down for times before 1970 as well, so -0.5 becomes -1 where a plain cast would
// give 0.
std::time_t Now() { return static_cast<std::time_t>(std::floor(NowPrecise())); }

double NowPrecise() {
  if (fixedClock.load()) return fixedSeconds.load();
  using namespace std::chrono;
  return duration<double>(system_clock::now().time_since_epoch()).count();
}

void Set(double unixSeconds) {
  // The value is stored before the flag, so a thread that sees the clock as fixed does not read an
  // older time.
  fixedSeconds.store(unixSeconds);
  fixedClock.store(true);
}

void Advance(double seconds) {
  if (!fixedClock.load()) return;
  double cur = fixedSeconds.load();
  // A failed exchange reloads cur, so advances made at once by several threads all add up.
  while (!fixedSeconds.compare_exchange_weak(cur, cur + seconds)) {
  }
}

void UseRealTime() { fixedClock.store(false); }

bool IsFixed() { return fixedClock.load(); }

}  // namespace WallClock
