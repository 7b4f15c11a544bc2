// The pieces of start-up that depend on nothing but their inputs: seed and screen metrics.
#pragma once
#include <ctime>

namespace Startup {
// The clock-based seed: seconds since 1970 times 1000, wrapped to a 32-bit signed integer.
long SeedFromClock(std::time_t secondsSince1970);
// The fixed seed when one is set, else the clock-based seed of the wall clock.
long StartSeed();
// Fills the metric globals from a window of width x height points and DeviceSize.
void ComputeMetrics(float width, float height);
// Fills the border widths from Width.
void ComputeBorders(float width);
}  // namespace Startup
