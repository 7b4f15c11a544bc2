// The one seam for wall-clock time: real time, or a fixed clock that tests and headless runs move.
#pragma once
#include <ctime>

namespace WallClock {
// Seconds since 1970 (UTC), whole seconds.
std::time_t Now();
// Seconds since 1970 with the fraction, for the virtual clock.
double NowPrecise();
// Fixes the clock at t; from then on it moves only by Advance.
void Set(double unixSeconds);
// Moves a fixed clock forward (or back, with a negative value); no effect on the real clock.
void Advance(double seconds);
// Back to the system clock.
void UseRealTime();
bool IsFixed();
}  // namespace WallClock
