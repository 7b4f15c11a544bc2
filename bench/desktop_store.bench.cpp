// Cost of one settings write through the desktop's SQLite store, with synchronous NORMAL and FULL.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "desktop/SettingsStore.h"
#include "engine/Log.h"

namespace {

// A fresh folder under the working directory (a real disk, not a RAM folder), removed at the end.
class BenchFolder {
 public:
  BenchFolder() {
    std::string tmpl = (std::filesystem::current_path() / "bench-store-XXXXXX").string();
    m_dir = mkdtemp(tmpl.data()) ? tmpl : std::string(".");
  }
  ~BenchFolder() {
    std::error_code ec;
    if (m_dir != ".") std::filesystem::remove_all(m_dir, ec);
  }
  BenchFolder(const BenchFolder&) = delete;
  BenchFolder& operator=(const BenchFolder&) = delete;
  std::string file(const char* name) const { return m_dir + "/" + name; }

 private:
  std::string m_dir;
};

// The store on a file of its own.
class BenchStore {
 public:
  explicit BenchStore(bool fullSync) {
    desktop::SettingsStore::OpenOptions options;
    options.fullSync = fullSync;
    m_store = std::make_unique<desktop::SettingsStore>(m_folder.file("settings.db"), options);
  }
  ~BenchStore() { m_store.reset(); }
  desktop::SettingsStore& store() { return *m_store; }

 private:
  BenchFolder m_folder;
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

// The baseline of the store's write: SQLite's C interface alone on the same table, WAL,
// synchronous=NORMAL, one prepared upsert, each write its own (autocommitted) transaction.
void BM_SettingWrite_RawSqlite(benchmark::State& state) {
  BenchFolder folder;
  sqlite3* db = nullptr;
  sqlite3_stmt* upsert = nullptr;
  const std::string path = folder.file("raw.db");
  bool ok =
      sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) == SQLITE_OK &&
      sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr) == SQLITE_OK &&
      sqlite3_exec(db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr) == SQLITE_OK &&
      sqlite3_exec(
          db,
          "CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL, value NOT NULL) "
          "WITHOUT ROWID",
          nullptr, nullptr, nullptr) == SQLITE_OK &&
      sqlite3_prepare_v3(db,
                         "INSERT INTO settings(key, kind, value) VALUES(?1, ?2, ?3) "
                         "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value",
                         -1, SQLITE_PREPARE_PERSISTENT, &upsert, nullptr) == SQLITE_OK;
  if (!ok) state.SkipWithError(sqlite3_errmsg(db));
  int i = 0;
  for (auto _ : state) {
    if (!ok) break;
    sqlite3_bind_text(upsert, 1, "LevelNo", -1, SQLITE_STATIC);
    sqlite3_bind_text(upsert, 2, "int", -1, SQLITE_STATIC);
    sqlite3_bind_int64(upsert, 3, ++i);
    benchmark::DoNotOptimize(sqlite3_step(upsert));
    sqlite3_reset(upsert);
  }
  sqlite3_finalize(upsert);
  sqlite3_close_v2(db);
}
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
BENCHMARK(BM_SettingWrite_RawSqlite)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_SettingWrite_FullSync)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_SettingRead)->Repetitions(5)->ReportAggregatesOnly(true);
