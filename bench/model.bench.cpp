// Benchmarks of the puzzle model: reading a large catalogue, building a puzzle in play.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "CatalogueText.h"
#include "base/MyLevel.h"
#include "base/Random48.h"
#include "engine/Log.h"
#include "model/MyGame.h"
#include "model/MyPics.h"
#include "support/FakeHost.h"

namespace {

using benchtext::MakeCatalogue;
using benchtext::RawSplit;

// The text is made before the loop, so the time is that of ParseLevels alone.
void BM_ParseCatalogue(benchmark::State& state) {
  engine::setLogToStderr(false);
  const std::string text = MakeCatalogue(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    MyLevel::ParseLevels(text, 15, 6, 2026);
    benchmark::DoNotOptimize(AllPics.data());
  }
  // The text's size times the number of passes lets the library report bytes per second; 64-bit
  // factors keep the product from overflowing an int.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
  state.counters["lines"] = static_cast<double>(state.range(0));
  // The parsed puzzles sit in globals that outlive this function, so they are dropped here to keep
  // them out of the benchmarks that follow.
  AllPics.clear();
  SpecialPics.clear();
  engine::setLogToStderr(true);
}
BENCHMARK(BM_ParseCatalogue)->Arg(10000)->Unit(benchmark::kMillisecond);

// The catalogue written to a file of its own in the working directory, removed at the end.
class CatalogueFile {
 public:
  // The process id keeps two simultaneous runs apart: process 4321 writes
  // bench-catalogue-4321.txt. The unnamed stream is destroyed at the end of its statement, which
  // flushes and closes the file before read() can be called.
  explicit CatalogueFile(int lines) : m_path("bench-catalogue-" + std::to_string(getpid()) + ".txt") {
    std::ofstream(m_path, std::ios::binary) << MakeCatalogue(lines);
  }
  ~CatalogueFile() { std::remove(m_path.c_str()); }
  // A copy would hold the same path, and its destructor would delete the file while the first
  // object still needs it.
  CatalogueFile(const CatalogueFile&) = delete;
  CatalogueFile& operator=(const CatalogueFile&) = delete;
  // The whole file, as the game's asset reading gives it.
  std::string read() const {
    std::ifstream in(m_path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
  }

 private:
  std::string m_path;
};

// The game's reading of the catalogue: the file read, then every record built.
void BM_ParseCatalogueFile(benchmark::State& state) {
  engine::setLogToStderr(false);
  CatalogueFile file(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    MyLevel::ParseLevels(file.read(), 15, 6, 2026);
    benchmark::DoNotOptimize(AllPics.data());
  }
  state.counters["lines"] = static_cast<double>(state.range(0));
  AllPics.clear();
  SpecialPics.clear();
  engine::setLogToStderr(true);
}
BENCHMARK(BM_ParseCatalogueFile)->Arg(10000)->Unit(benchmark::kMillisecond);

// The baseline for BM_ParseCatalogue: the same text is split into rows of strings, with no puzzles
// built, so the difference between the two is the cost of the records.
void BM_RawSplitCatalogue(benchmark::State& state) {
  const std::string text = MakeCatalogue(static_cast<int>(state.range(0)));
  std::vector<std::vector<std::string>> rows;
  for (auto _ : state) {
    RawSplit(text, rows);
    benchmark::DoNotOptimize(rows.data());
  }
  state.counters["lines"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_RawSplitCatalogue)->Arg(10000)->Unit(benchmark::kMillisecond);

// The baseline with the file read.
void BM_RawSplitCatalogueFile(benchmark::State& state) {
  CatalogueFile file(static_cast<int>(state.range(0)));
  std::vector<std::vector<std::string>> rows;
  for (auto _ : state) {
    RawSplit(file.read(), rows);
    benchmark::DoNotOptimize(rows.data());
  }
  state.counters["lines"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_RawSplitCatalogueFile)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_NewOrdinaryGame(benchmark::State& state) {
  engine::setLogToStderr(false);
  testsupport::ScopedFakeHost host;
  MyPics pics("1", 1, "One", {{1, 0, 0}, {2, 0, 0}, {3, 0, 0}},
              {{0, 1, 0}, {0, 2, 0}, {0, 3, 0}, {0, 4, 0}, {0, 5, 0}}, {"a", "b", "c"});
  // A fixed seed gives each run the same random sequence. It is set once, so later games continue
  // the sequence instead of repeating the first one.
  do_srand48(1);
  for (auto _ : state) {
    // Strings that one game may have left in the fake host must not reach the next constructor.
    // The clearing is inside the timing, as is the game's destruction.
    host->m_strings.clear();
    MyGame game(pics, 0);
    benchmark::DoNotOptimize(game.m_tiles.data());
  }
  engine::setLogToStderr(true);
}
BENCHMARK(BM_NewOrdinaryGame);

}  // namespace
