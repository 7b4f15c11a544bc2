// Benchmarks of the puzzle model: reading a large catalogue, building a puzzle in play.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "engine/Log.h"
#include "base/Random48.h"
#include "model/MyGame.h"
#include "model/MyPics.h"
#include "base/MyLevel.h"
#include "support/FakeHost.h"

namespace {

// Ordinary lines with every tenth a special, in the catalogue's format.
std::string MakeCatalogue(int lines) {
  std::string text;
  char buf[256];
  for (int i = 1; i <= lines; ++i) {
    if (i % 10 == 0) {
      std::snprintf(buf, sizeof buf,
                    "s%d|4|Mystery %d|ff%04x,00ff00,0000ff|111111,222222,333333,444444,555555|RED,GREEN,BLUE|"
                    "1,1,31,12|31 December\n",
                    i, i, i & 0xffff);
    } else {
      std::snprintf(buf, sizeof buf,
                    "%d|%d|Picture number %d|%06x,00ff00,0000ff|111111,222222,333333,444444,%06x|RED,GREEN,BLUE\n",
                    i, 1 + i % 4, i, i & 0xffffff, (i * 7919) & 0xffffff);
    }
    text += buf;
  }
  return text;
}

void BM_ParseCatalogue(benchmark::State& state) {
  engine::setLogToStderr(false);
  const std::string text = MakeCatalogue(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    MyLevel::ParseLevels(text, 15, 6, 2026);
    benchmark::DoNotOptimize(AllPics.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
  state.counters["lines"] = static_cast<double>(state.range(0));
  AllPics.clear();
  SpecialPics.clear();
  engine::setLogToStderr(true);
}
BENCHMARK(BM_ParseCatalogue)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_NewOrdinaryGame(benchmark::State& state) {
  engine::setLogToStderr(false);
  testsupport::ScopedFakeHost host;
  MyPics pics("1", 1, "One", {{1, 0, 0}, {2, 0, 0}, {3, 0, 0}}, {{0, 1, 0}, {0, 2, 0}, {0, 3, 0}, {0, 4, 0}, {0, 5, 0}},
              {"a", "b", "c"});
  do_srand48(1);
  for (auto _ : state) {
    host->m_strings.clear();
    MyGame game(pics, 0);
    benchmark::DoNotOptimize(game.m_tiles.data());
  }
  engine::setLogToStderr(true);
}
BENCHMARK(BM_NewOrdinaryGame);

}  // namespace
