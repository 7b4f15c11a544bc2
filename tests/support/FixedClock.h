// The game clock of a test fixed in UTC from the 2013 epoch, with a set wall clock and seed, and put back.
#pragma once
#include <cstdlib>
#include <ctime>
#include <string>

#include "base/Globals.h"
#include "base/Random48.h"
#include "base/WallClock.h"

namespace testsupport {

// 1 January 2013 00:00 UTC, a Tuesday.
constexpr long kEpochUtc = 1356998400;

// TZ at UTC, the game's epoch at 1 January 2013, the wall clock at `now` and the random seed.
inline void FixClockUtc(double now, long seed) {
  setenv("TZ", "UTC0", 1);
  tzset();
  y2013 = std::tm{};
  y2013.tm_year = 113;
  y2013.tm_mday = 1;
  WallClock::Set(now);
  do_srand48(seed);
}

// A fixture's clock: Fix() sets it as FixClockUtc does and keeps the TZ it found the first time;
// Restore() (at the latest on destruction) puts back real time and that TZ.
class FixedClock {
 public:
  FixedClock() = default;
  FixedClock(const FixedClock&) = delete;
  FixedClock& operator=(const FixedClock&) = delete;
  ~FixedClock() { Restore(); }

  void Fix(double now, long seed) {
    if (!m_fixed) {
      const char* tz = std::getenv("TZ");
      m_hadTz = tz != nullptr;
      m_oldTz = tz ? tz : "";
      m_fixed = true;
    }
    FixClockUtc(now, seed);
  }
  void Restore() {
    if (!m_fixed) return;
    m_fixed = false;
    WallClock::UseRealTime();
    if (m_hadTz)
      setenv("TZ", m_oldTz.c_str(), 1);
    else
      unsetenv("TZ");
    tzset();
  }

 private:
  bool m_fixed = false;
  bool m_hadTz = false;
  std::string m_oldTz;
};

}  // namespace testsupport
