// Cost of one settings write through the desktop's SQLite store, with synchronous NORMAL and FULL.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "desktop/SettingsStore.h"
#include "engine/Log.h"

namespace {

// A store file in a fresh folder under the working directory (a real disk, not a RAM folder).
class BenchStore {
 public:
  explicit BenchStore(bool fullSync) {
    std::string tmpl = (std::filesystem::current_path() / "bench-store-XXXXXX").string();
    m_dir = mkdtemp(tmpl.data()) ? tmpl : std::string(".");
    desktop::SettingsStore::OpenOptions options;
    options.fullSync = fullSync;
    m_store = std::make_unique<desktop::SettingsStore>(m_dir + "/settings.db", options);
  }
  ~BenchStore() {
    m_store.reset();
    std::error_code ec;
    if (m_dir != ".") std::filesystem::remove_all(m_dir, ec);
  }
  desktop::SettingsStore& store() { return *m_store; }

 private:
  std::string m_dir;
  std::unique_ptr<desktop::SettingsStore> m_store;
};

// One write = one committed transaction (an upsert of an integer key, as the game's counters do).
void WriteOne(benchmark::State& state, bool fullSync) {
  engine::setLogToStderr(false);
  BenchStore bench(fullSync);
  int i = 0;
  for (auto _ : state) {
    bool ok = bench.store().setInt("LevelNo", ++i);
    benchmark::DoNotOptimize(ok);
  }
  state.counters["persistent"] = bench.store().persistent() ? 1 : 0;
}

void BM_SettingWrite_Normal(benchmark::State& state) { WriteOne(state, false); }
void BM_SettingWrite_FullSync(benchmark::State& state) { WriteOne(state, true); }

// A read of the same key, for comparison: the game reads settings on demand.
void BM_SettingRead(benchmark::State& state) {
  engine::setLogToStderr(false);
  BenchStore bench(false);
  bench.store().setString("no_hints", "3,2");
  for (auto _ : state) benchmark::DoNotOptimize(bench.store().getString("no_hints", ""));
}

}  // namespace

// Disk waits are what a write costs, so wall time, not CPU time; medians over repetitions.
BENCHMARK(BM_SettingWrite_Normal)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_SettingWrite_FullSync)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_SettingRead)->Repetitions(5)->ReportAggregatesOnly(true);
