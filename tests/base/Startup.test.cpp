// Tests of the start-up arithmetic: screen metrics, border table and the random seed.
#include "base/Startup.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "base/Globals.h"
#include "base/KestuUtil.h"
#include "base/Random48.h"
#include "base/WallClock.h"
#include "engine/ProcessState.h"

namespace {

class MetricsTest : public ::testing::Test {
 protected:
  // ComputeMetrics takes DeviceSize from a global and leaves its results in globals, so each test
  // must hand back a reset process state or its values would leak into the next one.
  void TearDown() override { engine::resetProcessState(); }
};

TEST_F(MetricsTest, SmallDevicePortraitPhone) {
  DeviceSize = 5.0f;
  Startup::ComputeMetrics(1080, 1920);
  EXPECT_FLOAT_EQ(Width, 1080);
  EXPECT_FLOAT_EQ(Height, 1920);
  EXPECT_FLOAT_EQ(DimensionSmall, 1080);
  EXPECT_FLOAT_EQ(DimensionBig, 1920);
  EXPECT_TRUE(IsPortrait);
  EXPECT_FLOAT_EQ(SizeAdjust, 1.0f);
  // 0.703125 is 1080 / 1536, the short side over the design width; the small-device class enlarges
  // it by 1.15 to 0.80859375.
  EXPECT_FLOAT_EQ(MyScaleFull, static_cast<float>(0.703125 * 1.15));
  EXPECT_FLOAT_EQ(MyScale, MyScaleFull);
  EXPECT_NEAR(MyScale, 0.80859, 1e-5);
  // 450 * 0.80859 gives the width and 200 * 0.80859 the height.
  EXPECT_NEAR(ButtonWidth, 363.87, 0.01);
  EXPECT_NEAR(ButtonHeight, 161.72, 0.01);
}

TEST_F(MetricsTest, LargeDeviceDrawsTheDesignSmaller) {
  DeviceSize = 10.0f;
  Startup::ComputeMetrics(1080, 1920);
  EXPECT_FLOAT_EQ(MyScaleFull, 0.703125f);
  // 0.703125 / 1.3 = 0.54087: on a large device only MyScale is divided by SizeAdjust, MyScaleFull
  // keeps the plain ratio.
  EXPECT_NEAR(MyScale, 0.54087, 1e-5);
  EXPECT_FLOAT_EQ(SizeAdjust, 1.3f);
  // Buttons follow MyScaleFull, so they do not shrink along with MyScale.
  EXPECT_FLOAT_EQ(ButtonWidth, 0.703125f * 450);
}

// The class thresholds are inclusive; below 5.5 (and with no value from the host) the
// small-device formula applies.
TEST_F(MetricsTest, DeviceSizeClasses) {
  struct Case {
    float deviceSize;
    float sizeAdjust;
    double scale;
  };
  const double base = 1080.0 / 1536;
  const Case cases[] = {
      {8.0f, 1.3f, base / 1.3},   {7.99f, 1.15f, base / 1.15}, {5.5f, 1.15f, base / 1.15},
      {5.49f, 1.0f, base * 1.15}, {1.0f, 1.0f, base * 1.15},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.deviceSize);
    SizeAdjust = 42;  // proves every class sets it
    DeviceSize = c.deviceSize;
    // Landscape on purpose: the expected base is still 1080 / 1536, so the scale must come from
    // the shorter side and not from the width.
    Startup::ComputeMetrics(1920, 1080);
    EXPECT_FLOAT_EQ(SizeAdjust, c.sizeAdjust);
    EXPECT_FLOAT_EQ(MyScale, static_cast<float>(c.scale));
    // The two scales are equal only in the small class, recognised here by its SizeAdjust of 1.
    EXPECT_FLOAT_EQ(MyScaleFull,
                    c.sizeAdjust == 1.0f ? static_cast<float>(c.scale) : static_cast<float>(base));
  }
}

TEST_F(MetricsTest, OrientationAndSides) {
  Startup::ComputeMetrics(1920, 1080);
  EXPECT_FALSE(IsPortrait);
  EXPECT_FLOAT_EQ(DimensionSmall, 1080);
  EXPECT_FLOAT_EQ(DimensionBig, 1920);
  Startup::ComputeMetrics(800, 800);
  EXPECT_FALSE(IsPortrait) << "a square window counts as landscape";
  EXPECT_FLOAT_EQ(DimensionSmall, 800);
  EXPECT_FLOAT_EQ(DimensionBig, 800);
}

TEST(BorderTest, ThresholdsAreStrictOnWidth) {
  struct Case {
    float width;
    float big, medium, small;
  };
  // Exactly 1000 and exactly 500 belong to the lower tier; 1000.5 and 501 are already in the upper
  // one.
  const Case cases[] = {
      {1080, 7.0f, 6.0f, 2.5f}, {1000.5f, 7.0f, 6.0f, 2.5f}, {1000, 5.0f, 4.0f, 1.5f},
      {501, 5.0f, 4.0f, 1.5f},  {500, 4.0f, 3.0f, 1.0f},     {0, 4.0f, 3.0f, 1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.width);
    Width = c.width;
    Startup::ComputeBorders(Width);
    EXPECT_FLOAT_EQ(BorderBig, c.big);
    EXPECT_FLOAT_EQ(BorderMedium, c.medium);
    EXPECT_FLOAT_EQ(BorderSmall, c.small);
  }
}

TEST(SeedTest, ClockSeedWrapsTo32Bits) {
  EXPECT_EQ(Startup::SeedFromClock(0), 0);
  // The last second whose product fits: 2147483000 is just under INT32_MAX, 2147483647.
  EXPECT_EQ(Startup::SeedFromClock(2147483), 2147483000);
  // 2147484 * 1000 = 2^31 + 352: wraps to the most negative values.
  EXPECT_EQ(Startup::SeedFromClock(2147484), INT32_MIN + 352);
  // 1 Jan 2026 00:00 UTC.
  const int64_t t = 1767225600;
  // Going through uint32_t keeps the low 32 bits: 1767225600000 - 411 * 2^32 = 1994041344.
  EXPECT_EQ(Startup::SeedFromClock(t), static_cast<int32_t>(static_cast<uint32_t>(t * 1000)));
  EXPECT_EQ(Startup::SeedFromClock(t), 1994041344);
  // 14 Nov 2023: the product wraps to a negative seed.
  EXPECT_EQ(Startup::SeedFromClock(1700000000), -807049216);
}

TEST(SeedTest, FixedSeedWinsOverTheClock) {
  WallClock::Set(1767225600.7);
  Random48::SetFixedSeed(std::nullopt);
  // Counting the .7 as milliseconds would give a seed 700 higher.
  EXPECT_EQ(Startup::StartSeed(), 1994041344) << "whole seconds only";
  Random48::SetFixedSeed(12345);
  EXPECT_EQ(Startup::StartSeed(), 12345);
  // The fixed seed and the set clock outlive the test, and no fixture undoes them here.
  Random48::SetFixedSeed(std::nullopt);
  WallClock::UseRealTime();
}

}  // namespace
