// KestuUtil's game clock (seconds since the 2013 epoch) and the countdown texts.
#include "base/KestuUtil.h"

#include <climits>
#include <cstdio>
#include <ctime>

#include "base/Globals.h"
#include "base/WallClock.h"

int KestuUtil::SecondsSince2013() {
  std::tm epoch = y2013;  // mktime normalises its argument: keep the global untouched
  std::time_t start = std::mktime(&epoch);
  // The clock is a signed 32-bit count: outside its range (before 1945, after 2081) it stops
  // at the nearest end instead of wrapping.
  const double seconds = std::difftime(WallClock::Now(), start);
  if (seconds >= static_cast<double>(INT_MAX)) return INT_MAX;
  if (seconds <= static_cast<double>(INT_MIN)) return INT_MIN;
  return static_cast<int>(seconds);
}

int KestuUtil::GetDayOfWeek() {
  std::time_t now = WallClock::Now();
  std::tm local{};
  localtime_r(&now, &local);
  return local.tm_wday;
}

std::string KestuUtil::GetTimeMinsSecs(long seconds) {
  char buf[48];
  std::snprintf(buf, sizeof buf, "%ld:%02ld", seconds / 60, seconds % 60);
  return buf;
}

std::string KestuUtil::GetTimeHoursMinsSecs(long seconds) {
  long h = seconds / 3600;
  long m = (seconds % 3600) / 60;
  long s = seconds % 60;
  return AddLeadingZero(h, false) + "h " + AddLeadingZero(m, true) + "m " + AddLeadingZero(s, true) + "s";
}

std::string KestuUtil::AddLeadingZero(long value, bool always) {
  long low = always ? 0 : 1;
  if (value >= low && value <= 9) return "0" + std::to_string(value);
  return std::to_string(value);
}
