// Benchmarks of the puzzle choice and the level-up with 10,000 finished puzzles.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "base/Globals.h"
#include "base/MyLevel.h"
#include "base/Random48.h"
#include "base/WallClock.h"
#include "engine/Log.h"
#include "model/MyPics.h"
#include "support/FakeHost.h"

namespace {

constexpr int kCatalogue = 12000;
constexpr int kFinished = 10000;

// A catalogue of 12,000 puzzles in pools 1-4 (3,000 each, in blocks) and the first 10,000 finished,
// so pools 1-3 are used up and pool 4 has 2,000 left.
struct World {
  testsupport::ScopedFakeHost fake;
  std::string finished;

  World() {
    engine::setLogToStderr(false);
    WallClock::Set(1700000000.0);
    do_srand48(1);
    AllPics.clear();
    for (int n = 1; n <= kCatalogue; ++n) {
      // Integer division makes the blocks: puzzle 3000 gives 2999 / 3000 + 1 = 1, puzzle 3001
      // gives 2, and puzzle 12000 gives 3 + 1 = 4.
      int pool = (n - 1) / (kCatalogue / 4) + 1;
      AllPics.push_back(std::make_unique<MyPics>("p" + std::to_string(n), pool, "t", std::vector<RgbColor>(2),
                                                 std::vector<RgbColor>(6),
                                                 std::vector<std::string>{"a", "b"}));
    }
    // A comma goes before each number but the first, giving 1,2,3 and so on up to 10000.
    for (int n = 1; n <= kFinished; ++n) finished += (n > 1 ? "," : "") + std::to_string(n);
    fake.host().m_strings["FinishedPics"] = finished;
    fake.host().m_bools["play_sfx"] = false;
  }
  ~World() {
    AllPics.clear();
    WallClock::UseRealTime();
  }
};

// Pool 1 is the case with no unfinished puzzle left; pool 4 still has puzzles 10001 to 12000.
void BM_GetPicNoFromPool(benchmark::State& state) {
  World world;
  const int pool = static_cast<int>(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(MyLevel::GetPicNoFromPool(pool));
}
BENCHMARK(BM_GetPicNoFromPool)->Arg(1)->Arg(4)->Unit(benchmark::kMicrosecond);

void BM_LevelUp(benchmark::State& state) {
  World world;
  for (auto _ : state) {
    state.PauseTiming();
    // The finished list, the recorded calls and the level are put back with the clock stopped, so
    // each timed LevelUp starts from the same 10,000 finished puzzles and not from the previous
    // pass's result.
    world.fake.host().m_strings["FinishedPics"] = world.finished;
    world.fake.host().ClearCalls();
    world.fake.host().ClearPrefWrites();
    LevelNo = kFinished + 1;
    // Puzzle 10001 is the first unfinished one, in pool 4.
    PicNoPlay = std::to_string(kFinished + 1);
    state.ResumeTiming();
    MyLevel::LevelUp(false);
  }
}
BENCHMARK(BM_LevelUp)->Unit(benchmark::kMicrosecond);

}  // namespace
