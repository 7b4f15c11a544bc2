// Start-up arithmetic: the random seed and the screen metrics and borders.
#include "base/Startup.h"

#include <algorithm>
#include <cstdint>

#include "base/Globals.h"
#include "base/Random48.h"
#include "base/WallClock.h"
#include "engine/Log.h"

namespace Startup {

long SeedFromClock(std::time_t secondsSince1970) {
  // The product wraps like a 32-bit multiplication would.
  uint32_t product = static_cast<uint32_t>(static_cast<uint64_t>(secondsSince1970) * 1000u);
  // Large products turn negative: 1700000000 seconds gives 1700000000000, which wraps to
  // 3487918080 and is read as -807049216.
  return static_cast<int32_t>(product);
}

long StartSeed() {
  if (auto fixed = Random48::FixedSeed()) return *fixed;
  return SeedFromClock(WallClock::Now());
}

// DeviceSize must be set before this call, since it selects the scale branch.
void ComputeMetrics(float width, float height) {
  Width = width;
  Height = height;
  engine::log("size = %f x %f", Width, Height);
  DimensionSmall = std::min(Width, Height);
  DimensionBig = std::max(Width, Height);
  // A square window counts as landscape.
  IsPortrait = Width < Height;
  // Layouts are designed for a smaller side of 1536. With 768 points base is 0.5: a DeviceSize of
  // 8 gives MyScale about 0.385 and MyScaleFull 0.5, while one below 5.5 gives 0.575 for both.
  float base = DimensionSmall / 1536;
  if (DeviceSize >= 8.0f) {
    SizeAdjust = 1.3f;
    MyScale = static_cast<float>(base / 1.3);
    MyScaleFull = base;
  } else if (DeviceSize >= 5.5f) {
    SizeAdjust = 1.15f;
    MyScale = static_cast<float>(base / 1.15);
    MyScaleFull = base;
  } else {
    SizeAdjust = 1.0f;
    MyScale = MyScaleFull = static_cast<float>(base * 1.15);
  }
  // Buttons follow MyScaleFull, so the division by SizeAdjust on larger devices does not shrink
  // them.
  ButtonWidth = MyScaleFull * 450;
  ButtonHeight = MyScaleFull * 200;
}

void ComputeBorders(float width) {
  // Both limits are exclusive: a width of exactly 1000 takes the middle set and 500 the thinnest.
  if (width > 1000) {
    BorderBig = 7.0f;
    BorderMedium = 6.0f;
    BorderSmall = 2.5f;
  } else if (width > 500) {
    BorderBig = 5.0f;
    BorderMedium = 4.0f;
    BorderSmall = 1.5f;
  } else {
    BorderBig = 4.0f;
    BorderMedium = 3.0f;
    BorderSmall = 1.0f;
  }
}

}  // namespace Startup
