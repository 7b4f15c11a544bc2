// Tests of the frame's KestuUtil operations: launch count and the initialisation sequence.
#include "base/KestuUtil.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>

#include "base/Globals.h"
#include "base/Random48.h"
#include "base/WallClock.h"
#include "model/MyPics.h"
#include "promo/CrossPromo.h"
#include "support/ProgressFixture.h"
#include "support/StageTest.h"

namespace {

using frametest::EngineTest;

TEST_F(EngineTest, LaunchCountClimbsToFourAndStays) {
  const int expected[] = {1, 2, 3, 4, 4, 4};
  for (int want : expected) {
    KestuUtil::IncrNoLaunches();
    EXPECT_EQ(m_host->m_ints["no_launches"], want);
  }
  // Nothing is written once the count has reached 4.
  EXPECT_EQ(m_host->PrefWrites().size(), 4u);
}

TEST_F(EngineTest, LaunchCountKeepsAStoredValueAboveFour) {
  for (int stored : {9, 2147483647}) {
    m_host->m_ints["no_launches"] = stored;
    KestuUtil::IncrNoLaunches();
    EXPECT_EQ(m_host->m_ints["no_launches"], stored);
    EXPECT_TRUE(m_host->PrefWrites().empty()) << stored;
  }
}

TEST(StartSeedTest, FixedSeedGivesTheCLibrarySequence) {
  Random48::SetFixedSeed(42);
  do_srand48(Startup::StartSeed());
  srand48(42);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(do_lrand48(), lrand48()) << i;
  Random48::SetFixedSeed(std::nullopt);
}

class InitTest : public EngineTest {
 protected:
  void TearDown() override {
    Random48::SetFixedSeed(std::nullopt);
    WallClock::UseRealTime();
    EngineTest::TearDown();
  }
  // Init on a fresh store; returns the generator's next draw afterwards.
  long InitOnFreshStore() {
    m_host->Reset();
    KestuUtil::Init();
    return do_lrand48();
  }
};

TEST_F(InitTest, SetsEpochMetricsAndBorders) {
  y2013.tm_hour = 5;
  KestuUtil::Init();
  EXPECT_EQ(y2013.tm_year, 113);
  EXPECT_EQ(y2013.tm_mon, 0);
  EXPECT_EQ(y2013.tm_mday, 1);
  EXPECT_EQ(y2013.tm_hour, 0);
  EXPECT_EQ(y2013.tm_min, 0);
  EXPECT_EQ(y2013.tm_sec, 0);
  EXPECT_EQ(y2013.tm_isdst, 0);
  EXPECT_FLOAT_EQ(Width, 1080);
  EXPECT_FLOAT_EQ(DimensionSmall, 1080);
  EXPECT_TRUE(IsPortrait);
  EXPECT_FLOAT_EQ(BorderBig, 7.0f);
  EXPECT_TRUE(m_host->HasPref("PctUser"));
}

// With the same seed a fresh start makes the same draws (on the generated catalogue, the
// first puzzle too); the clock seed is the fixed seed of the same clock reading.
TEST_F(InitTest, SeedDecidesEveryDrawOfStartUp) {
  engine::FileUtils::instance().setAssetRoot(testsupport::AssetDir());
  engine::FileUtils::instance().addSearchRoot(testsupport::FixturePath("frame"));
  Random48::SetFixedSeed(1234);
  const long first = InitOnFreshStore();
  const int pct = m_host->GetPrefInt("PctUser", -1);
  const int picNo = PicNo;
  if (AllPics.empty()) std::cerr << "no generated catalogue: the puzzle draw is not covered\n";
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(InitOnFreshStore(), first);
    EXPECT_EQ(m_host->GetPrefInt("PctUser", -1), pct);
    EXPECT_EQ(PicNo, picNo);
  }

  Random48::SetFixedSeed(std::nullopt);
  WallClock::Set(1700000000.0);
  const long fromClock = InitOnFreshStore();
  Random48::SetFixedSeed(Startup::SeedFromClock(1700000000));
  EXPECT_EQ(InitOnFreshStore(), fromClock);
}

}  // namespace

namespace {

// The settings the start-up steps write on a first start, in the order they run.
class StartupWrites : public progresstest::ProgressTest {
 protected:
  void SetUp() override {
    ProgressTest::SetUp();
    SetCatalogue({1, 1, 1, 2, 2, 3, 4, 4, 5});
  }
  using HostCall = testsupport::HostCall;
};
using progresstest::Call;

TEST_F(StartupWrites, FirstStartWritesEveryStartingValueInOrder) {
  // Start-up, then the landing screen's first reading of the lives.
  MyLevel::CheckPicNo();
  MyLevel::GetNoHints();
  KestuUtil::CheckPcts();
  MyLevel::GetNoLives();
  std::vector<HostCall> expected{
      Call("SetPrefInt", {"LevelNo", "1"}), Call("SetPrefInt", {"PicNo", std::to_string(PicNo)}),
      Call("SetPrefString", {"no_hints", "2,2"}), Call("SetPrefInt", {"PctUser", std::to_string(PctUser)}),
      Call("SetPrefInt", {"no_lives", "3"})};
  EXPECT_EQ(host().PrefWrites(), expected);

  // A second start writes nothing.
  host().ClearPrefWrites();
  MyLevel::CheckPicNo();
  MyLevel::GetNoHints();
  KestuUtil::CheckPcts();
  MyLevel::GetNoLives();
  EXPECT_TRUE(host().PrefWrites().empty());
}

}  // namespace
