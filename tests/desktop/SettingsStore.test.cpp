// Tests of the SQLite settings store: kinds, persistence, broken and unusable files, a killed writer.
#include "desktop/SettingsStore.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <vector>

#include "desktop/Automation.h"
#include "desktop/DesktopHost.h"
#include "engine/Log.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;
using desktop::SettingsStore;
using desktop::StoreState;
using testsupport::TempDir;

namespace {

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteAll(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

std::vector<std::string> FilesIn(const std::string& dir) {
  std::vector<std::string> names;
  for (auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

bool AnyLineContains(const std::vector<std::string>& lines, const std::string& needle) {
  for (auto& l : lines)
    if (l.find(needle) != std::string::npos) return true;
  return false;
}

void Exec(sqlite3* db, const char* sql) {
  ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql;
}

// A second connection, as another process would hold it: an exclusive lock on the store in the
// middle of a write of its own ("other" = 1), until Release commits it.
class LockHolder {
 public:
  explicit LockHolder(const std::string& path) {
    if (sqlite3_open(path.c_str(), &m_db) != SQLITE_OK) {
      ADD_FAILURE() << "cannot open " << path;
      return;
    }
    Exec(m_db, "BEGIN EXCLUSIVE");
    Exec(m_db, "INSERT INTO settings VALUES ('other', 'int', 1)");
  }
  ~LockHolder() { Release(); }
  LockHolder(const LockHolder&) = delete;
  LockHolder& operator=(const LockHolder&) = delete;
  void Release() {
    if (!m_db) return;
    Exec(m_db, "COMMIT");
    sqlite3_close(m_db);
    m_db = nullptr;
  }

 private:
  sqlite3* m_db = nullptr;
};

}  // namespace

TEST(SettingsStore, KindsRoundTripAndDefaults) {
  SettingsStore store(":memory:");
  EXPECT_EQ(store.state(), StoreState::Memory);
  EXPECT_EQ(store.getString("absent", "dflt"), "dflt");
  EXPECT_EQ(store.getInt("absent", -7), -7);
  EXPECT_TRUE(store.getBool("absent", true));

  // Stored lists keep their separators; text is kept byte for byte, NUL and UTF-8 included.
  const std::string list = "3,1,4|1,5^9`2\n6";
  const std::string bytes = std::string("a\0b\xc3\xa9", 5);
  EXPECT_TRUE(store.setString("list", list));
  EXPECT_TRUE(store.setString("bytes", bytes));
  EXPECT_TRUE(store.setString("empty", ""));
  EXPECT_TRUE(store.setInt("min", INT_MIN));
  EXPECT_TRUE(store.setInt("max", INT_MAX));
  EXPECT_TRUE(store.setBool("off", false));
  EXPECT_EQ(store.getString("list", "x"), list);
  EXPECT_EQ(store.getString("bytes", "x"), bytes);
  EXPECT_EQ(store.getString("empty", "x"), "");
  EXPECT_EQ(store.getInt("min", 0), INT_MIN);
  EXPECT_EQ(store.getInt("max", 0), INT_MAX);
  EXPECT_FALSE(store.getBool("off", true));

  // A write replaces both kind and value.
  EXPECT_TRUE(store.setInt("list", 12));
  EXPECT_EQ(store.get("list")->kind, desktop::SettingKind::Int);
  EXPECT_EQ(store.getInt("list", 0), 12);

  auto all = store.all();
  ASSERT_EQ(all.size(), 6u);
  EXPECT_EQ(all.front().key, "bytes");  // ordered by key
}

TEST(SettingsStore, ReadsOfAnotherKindConvertOnlyExactValues) {
  SettingsStore store(":memory:");
  store.setInt("i", 42);
  store.setInt("zero", 0);
  store.setBool("t", true);
  store.setString("num", "-17");
  store.setString("numsp", " 17");
  store.setString("big", "4294967296");
  store.setString("word", "yes");
  store.setString("strue", "true");
  store.setString("s0", "0");

  struct Case {
    const char* key;
    std::string asString;
    int asInt;
    int asBool;  // -1: the default (true here) is expected because there is no exact meaning
  };
  const Case cases[] = {
      {"i", "42", 42, 1},       {"zero", "0", 0, 0},       {"t", "true", 1, 1},
      {"num", "-17", -17, -1},  {"numsp", " 17", 999, -1}, {"big", "4294967296", 999, -1},
      {"word", "yes", 999, -1}, {"strue", "true", 999, 1}, {"s0", "0", 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(store.getString(c.key, "dflt"), c.asString);
    EXPECT_EQ(store.getInt(c.key, 999), c.asInt);
    if (c.asBool == -1) {
      EXPECT_TRUE(store.getBool(c.key, true));
      EXPECT_FALSE(store.getBool(c.key, false));
    } else {
      EXPECT_EQ(store.getBool(c.key, c.asBool == 0), c.asBool == 1);
    }
  }
}

TEST(SettingsStore, KindMismatchIsLoggedOncePerKey) {
  desktop::LogCollector logs;
  SettingsStore store(":memory:");
  store.setBool("flag", true);
  logs.take();
  store.getInt("flag", 0);
  store.getInt("flag", 0);
  store.getString("flag", "");
  auto lines = logs.take();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("flag holds a bool, read as int"), std::string::npos);
}

TEST(SettingsStore, GoodStoreIsKeptAcrossReopen) {
  TempDir dir;
  const std::string path = dir.file("sub/settings.db");  // the folder is created
  {
    SettingsStore store(path);
    EXPECT_EQ(store.state(), StoreState::Opened);
    store.setString("PicNo", "57");
    store.setInt("LevelNo", 6);
    store.setBool("play_sfx", false);
  }
  SettingsStore again(path);
  EXPECT_EQ(again.state(), StoreState::Opened);
  EXPECT_EQ(again.getString("PicNo", ""), "57");
  EXPECT_EQ(again.getInt("LevelNo", 1), 6);
  EXPECT_FALSE(again.getBool("play_sfx", true));
  for (const auto& name : FilesIn(dir.path() + "/sub"))
    EXPECT_EQ(name.find("corrupt"), std::string::npos) << name;
}

TEST(SettingsStore, FileThatIsNotADatabaseIsMovedAsideAndReplaced) {
  TempDir dir;
  const std::string path = dir.file("settings.db");
  const std::string junk = "this is a text file, not a database\n" + std::string(5000, 'z');
  WriteAll(path, junk);
  desktop::LogCollector logs;

  SettingsStore store(path);
  EXPECT_EQ(store.state(), StoreState::Recreated);
  ASSERT_FALSE(store.movedAsidePath().empty());
  EXPECT_TRUE(ReadAll(store.movedAsidePath()) == junk);  // nothing of the old file is lost
  EXPECT_EQ(store.getInt("LevelNo", 1), 1);
  EXPECT_TRUE(store.setInt("LevelNo", 3));
  EXPECT_TRUE(AnyLineContains(logs.take(), "moved to " + store.movedAsidePath()));

  SettingsStore again(path);  // the fresh store is a good one now
  EXPECT_EQ(again.state(), StoreState::Opened);
  EXPECT_EQ(again.getInt("LevelNo", 1), 3);
}

TEST(SettingsStore, DamagedDatabasesAreMovedAsideAndReplaced) {
  // Ways a good store gets damaged: a page scribbled over, the file cut short, its header wiped.
  struct Case {
    const char* name;
    void (*damage)(std::string& bytes);
  };
  const Case cases[] = {
      {"root page scribbled",
       [](std::string& b) { std::fill(b.begin() + 4096, b.begin() + 4096 + 64, '\xff'); }},
      {"cut short", [](std::string& b) { b.resize(2 * 4096); }},
      {"header wiped", [](std::string& b) { std::fill(b.begin(), b.begin() + 100, '\0'); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const std::string path = dir.file("settings.db");
    {
      SettingsStore store(path);
      for (int i = 0; i < 300; ++i) store.setString("key" + std::to_string(i), std::string(100, 'v'));
    }
    ASSERT_FALSE(fs::exists(path + "-wal"));  // checkpointed on close
    std::string bytes = ReadAll(path);
    ASSERT_GT(bytes.size(), 4 * 4096u);
    c.damage(bytes);
    WriteAll(path, bytes);

    SettingsStore store(path);
    EXPECT_EQ(store.state(), StoreState::Recreated);
    EXPECT_TRUE(ReadAll(store.movedAsidePath()) == bytes);
    EXPECT_EQ(store.getString("key1", "none"), "none");
    EXPECT_TRUE(store.setString("key1", "fresh"));
    EXPECT_EQ(store.getString("key1", ""), "fresh");
  }
}

TEST(SettingsStore, SecondBrokenFileGetsItsOwnAsideName) {
  TempDir dir;
  const std::string path = dir.file("settings.db");
  WriteAll(path, std::string(4096, 'a'));
  std::string first;
  {
    SettingsStore store(path);
    first = store.movedAsidePath();
  }
  WriteAll(path, std::string(4096, 'b'));
  SettingsStore store(path);
  EXPECT_EQ(store.state(), StoreState::Recreated);
  EXPECT_NE(store.movedAsidePath(), first);
  EXPECT_EQ(ReadAll(first), std::string(4096, 'a'));
  EXPECT_EQ(ReadAll(store.movedAsidePath()), std::string(4096, 'b'));
}

TEST(SettingsStore, BusyStoreFallsBackToMemoryAndIsNotMoved) {
  TempDir dir;
  const std::string path = dir.file("settings.db");
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
  // Another process's store in rollback-journal mode, holding an exclusive lock mid-write.
  Exec(other,
       "CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL, value NOT NULL) WITHOUT "
       "ROWID");
  Exec(other, "INSERT INTO settings VALUES ('LevelNo', 'int', 9)");
  Exec(other, "BEGIN EXCLUSIVE");
  Exec(other, "INSERT INTO settings VALUES ('PicNo', 'string', '12')");

  desktop::LogCollector logs;
  SettingsStore::OpenOptions quick;
  quick.busyTimeoutMs = 20;
  {
    SettingsStore store(path, quick);
    EXPECT_EQ(store.state(), StoreState::MemoryFallback);
    EXPECT_FALSE(store.persistent());
    EXPECT_TRUE(store.setInt("x", 1));  // still usable, in memory
    EXPECT_EQ(store.getInt("x", 0), 1);
  }
  EXPECT_TRUE(AnyLineContains(logs.take(), "kept in memory"));
  Exec(other, "COMMIT");
  sqlite3_close(other);

  for (const auto& name : FilesIn(dir.path())) EXPECT_EQ(name.find("corrupt"), std::string::npos) << name;
  SettingsStore store(path);
  EXPECT_EQ(store.state(), StoreState::Opened);
  EXPECT_EQ(store.getInt("LevelNo", 0), 9);
  EXPECT_EQ(store.getString("PicNo", ""), "12");
}

TEST(SettingsStore, UnusableButHealthyFilesAreNeverMoved) {
  TempDir dir;
  // A folder where the file should be, and another program's database with its own "settings".
  const std::string folder = dir.file("folder.db");
  fs::create_directories(folder + "/inside");
  const std::string foreign = dir.file("foreign.db");
  {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(foreign.c_str(), &db), SQLITE_OK);
    Exec(db, "CREATE TABLE settings (name TEXT, payload BLOB)");
    Exec(db, "INSERT INTO settings VALUES ('theirs', x'00ff')");
    sqlite3_close(db);
  }
  const std::string foreignBytes = ReadAll(foreign);
  for (const std::string& path : {folder, foreign}) {
    SCOPED_TRACE(path);
    SettingsStore store(path);
    EXPECT_EQ(store.state(), StoreState::MemoryFallback);
    EXPECT_TRUE(store.movedAsidePath().empty());
  }
  EXPECT_TRUE(fs::is_directory(folder + "/inside"));
  EXPECT_TRUE(ReadAll(foreign) == foreignBytes);  // not even switched to WAL
  for (const auto& name : FilesIn(dir.path())) EXPECT_EQ(name.find("corrupt"), std::string::npos) << name;
}

TEST(SettingsStore, KilledWriterKeepsEveryCommittedWrite) {
  TempDir dir;
  const std::string path = dir.file("settings.db");
  int pipeFds[2];
  ASSERT_EQ(pipe(pipeFds), 0);
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(pipeFds[0]);
    engine::setLogToStderr(false);
    SettingsStore store(path);
    for (int i = 0; i < 1000000; ++i) {
      if (!store.setInt("k" + std::to_string(i), i)) _exit(3);
      char c = 'w';
      if (write(pipeFds[1], &c, 1) != 1) _exit(4);
    }
    _exit(0);
  }
  close(pipeFds[1]);
  const int acknowledged = 500;
  int got = 0;
  char buf[64];
  while (got < acknowledged) {
    ssize_t n = read(pipeFds[0], buf, std::min<size_t>(sizeof buf, acknowledged - got));
    ASSERT_GT(n, 0) << "writer stopped early";
    got += static_cast<int>(n);
  }
  kill(child, SIGKILL);
  int status = 0;
  waitpid(child, &status, 0);
  close(pipeFds[0]);
  ASSERT_TRUE(WIFSIGNALED(status));

  SettingsStore store(path);
  ASSERT_EQ(store.state(), StoreState::Opened);  // consistent, not moved aside
  for (int i = 0; i < acknowledged; ++i) ASSERT_EQ(store.getInt("k" + std::to_string(i), -1), i) << i;
  EXPECT_GE(store.all().size(), static_cast<size_t>(acknowledged));
}

TEST(SettingsStore, DefaultLocationFollowsXdgDataHome) {
  const char* oldXdg = std::getenv("XDG_DATA_HOME");
  const char* oldHome = std::getenv("HOME");
  std::string savedXdg = oldXdg ? oldXdg : "", savedHome = oldHome ? oldHome : "";
  struct Case {
    const char* xdg;  // nullptr: unset
    const char* want;
  };
  // A relative XDG_DATA_HOME is not valid and falls back like an unset one.
  const Case cases[] = {{"/data/xdg", "/data/xdg/zentaro/settings.db"},
                        {nullptr, "/home/player/.local/share/zentaro/settings.db"},
                        {"", "/home/player/.local/share/zentaro/settings.db"},
                        {"relative/dir", "/home/player/.local/share/zentaro/settings.db"}};
  setenv("HOME", "/home/player", 1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.xdg ? c.xdg : "(unset)");
    if (c.xdg)
      setenv("XDG_DATA_HOME", c.xdg, 1);
    else
      unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(desktop::DefaultStorePath(), c.want);
  }
  auto restore = [](const char* name, const char* old, const std::string& saved) {
    if (old)
      setenv(name, saved.c_str(), 1);
    else
      unsetenv(name);
  };
  restore("XDG_DATA_HOME", oldXdg, savedXdg);
  restore("HOME", oldHome, savedHome);
}

// A write the file refuses (another process holds it) is still read back in this run and reaches
// the file with the next write once the lock is gone.
TEST(SettingsStore, RefusedWriteIsKeptAndWrittenLater) {
  TempDir dir;
  const std::string path = dir.file("settings.db");
  desktop::LogCollector logs;
  SettingsStore::OpenOptions quick;
  quick.busyTimeoutMs = 20;
  SettingsStore store(path, quick);
  ASSERT_EQ(store.state(), StoreState::Opened);
  ASSERT_TRUE(store.setInt("LevelNo", 3));

  LockHolder other(path);
  EXPECT_FALSE(store.setInt("LevelNo", 4));
  EXPECT_FALSE(store.setString("PicNo", "17"));
  EXPECT_EQ(store.getInt("LevelNo", 0), 4);
  EXPECT_EQ(store.getString("PicNo", ""), "17");
  bool listed = false;
  for (const auto& s : store.all()) listed |= s.key == "PicNo" && s.text == "17";
  EXPECT_TRUE(listed);
  EXPECT_TRUE(AnyLineContains(logs.take(), "kept in memory until the store takes writes again"));
  other.Release();

  EXPECT_TRUE(store.setBool("play_sfx", false));
  SettingsStore reopened(path);
  EXPECT_EQ(reopened.getInt("LevelNo", 0), 4);
  EXPECT_EQ(reopened.getString("PicNo", ""), "17");
  EXPECT_FALSE(reopened.getBool("play_sfx", true));
  EXPECT_EQ(reopened.getInt("other", 0), 1);
}

// After the first refused write, later writes of the run do not wait for the lock (five writes
// used to hold start-up for five busy timeouts); every value reaches the file once it is free,
// through the host's frames without any further write, and nothing is lost.
TEST(SettingsStore, BusyFileStopsBlockingAfterTheFirstRefusalAndLosesNothing) {
  TempDir dir;
  const std::string path = dir.file("settings.db");
  desktop::LogCollector logs;
  SettingsStore::OpenOptions slow;
  slow.busyTimeoutMs = 1000;
  SettingsStore store(path, slow);
  ASSERT_EQ(store.state(), StoreState::Opened);
  desktop::DesktopHost host(store, {});

  LockHolder other(path);
  using clock = std::chrono::steady_clock;
  EXPECT_FALSE(store.setInt("LevelNo", 4));  // waits its busy timeout once
  auto start = clock::now();
  for (int i = 0; i < 4; ++i) EXPECT_FALSE(store.setInt("k" + std::to_string(i), i));
  for (int i = 0; i < 120; ++i) host.advance(1.0 / 60.0);  // tries again, still refused
  // Far below one busy timeout, let alone four.
  EXPECT_LT(std::chrono::duration_cast<std::chrono::milliseconds>(clock::now() - start).count(), 500);
  EXPECT_EQ(store.unwrittenCount(), 5u);
  EXPECT_EQ(store.getInt("k3", -1), 3);

  other.Release();
  for (int i = 0; i < 60; ++i) host.advance(1.0 / 60.0);
  EXPECT_EQ(store.unwrittenCount(), 0u);
  EXPECT_TRUE(AnyLineContains(logs.take(), "5 values kept in memory are written now"));
  {
    SettingsStore reopened(path);
    EXPECT_EQ(reopened.getInt("LevelNo", 0), 4);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(reopened.getInt("k" + std::to_string(i), -1), i);
    EXPECT_EQ(reopened.getInt("other", 0), 1);
  }
  // The file takes writes again.
  EXPECT_TRUE(store.setInt("LevelNo", 5));
}

// A healthy database of another program (tables of its own, none called settings) is not
// taken over: not a byte changes, no journal appears, one log line, the run's settings in memory.
TEST(SettingsStore, AnotherProgramsDatabaseIsLeftUntouched) {
  TempDir dir;
  const std::string path = dir.file("theirs.db");
  {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    Exec(db, "CREATE TABLE scores (name TEXT, points INTEGER)");
    Exec(db, "INSERT INTO scores VALUES ('ann', 12)");
    Exec(db, "CREATE INDEX by_points ON scores(points)");
    sqlite3_close(db);
  }
  const std::string bytes = ReadAll(path);
  desktop::LogCollector logs;
  {
    SettingsStore store(path);
    EXPECT_EQ(store.state(), StoreState::MemoryFallback);
    EXPECT_FALSE(store.persistent());
    EXPECT_TRUE(store.movedAsidePath().empty());
    EXPECT_TRUE(store.setString("PicNo", "12"));
    EXPECT_EQ(store.getString("PicNo", ""), "12");
  }
  std::vector<std::string> lines = logs.take();
  ASSERT_EQ(lines.size(), 1u) << lines.front();
  EXPECT_NE(lines[0].find(path + " is another program's database"), std::string::npos) << lines[0];
  EXPECT_TRUE(ReadAll(path) == bytes);
  EXPECT_EQ(FilesIn(dir.path()), std::vector<std::string>{"theirs.db"});

  // An empty database file is no one's: it becomes the store.
  const std::string empty = dir.file("empty.db");
  WriteAll(empty, "");
  SettingsStore store(empty);
  EXPECT_EQ(store.state(), StoreState::Opened);
}

// A store made by an earlier build (its kind check written as an IN list) keeps every row and
// gets this build's table.
TEST(SettingsStore, StoreOfAnEarlierBuildKeepsItsRows) {
  TempDir dir;
  const std::string path = dir.file("settings.db");
  {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    Exec(db, "PRAGMA journal_mode=WAL");
    Exec(db,
         "CREATE TABLE IF NOT EXISTS settings ( key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL CHECK "
         "(kind IN "
         "('string','int','bool')), value NOT NULL) WITHOUT ROWID");
    Exec(db,
         "INSERT INTO settings VALUES ('LevelNo', 'int', 6), ('PicNo', 'string', '57'), ('play_sfx', 'bool', "
         "0)");
    sqlite3_close(db);
  }
  {
    SettingsStore store(path);
    EXPECT_EQ(store.state(), StoreState::Opened);
    EXPECT_EQ(store.getInt("LevelNo", 0), 6);
    EXPECT_EQ(store.getString("PicNo", ""), "57");
    EXPECT_FALSE(store.getBool("play_sfx", true));
    EXPECT_TRUE(store.setInt("LevelNo", 7));
    EXPECT_EQ(store.all().size(), 3u);
  }
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  sqlite3_stmt* st = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT group_concat(name) FROM sqlite_schema", -1, &st, nullptr),
            SQLITE_OK);
  ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
  // The old table is gone; beside the settings only the play records remain.
  EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), "settings,scores,achievements");
  sqlite3_finalize(st);
  // The kind check still holds.
  EXPECT_NE(sqlite3_exec(db, "INSERT INTO settings VALUES ('x', 'float', 1)", nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(db);
}

TEST(SettingsStore, PlayRecordsKeepTheBestScoreAndTheFirstUnlockAcrossReopen) {
  TempDir dir;
  const std::string path = dir.file("settings.db");
  {
    SettingsStore store(path);
    EXPECT_TRUE(store.recordScore("puzzles_solved", 10, 1000));
    EXPECT_TRUE(store.recordScore("puzzles_solved", 7, 2000));  // lower: the best stays
    EXPECT_TRUE(store.recordScore("puzzles_solved", 12, 3000));
    EXPECT_TRUE(store.recordScore("daily_solved", 1, 1500));
    EXPECT_TRUE(store.recordAchievement("10 pictures painted", 3000));
    EXPECT_FALSE(store.recordAchievement("10 pictures painted", 4000));  // already unlocked
    EXPECT_TRUE(store.recordAchievement("First picture painted", 100));
    store.setInt("LevelNo", 13);
  }
  SettingsStore again(path);
  auto scores = again.scores();
  ASSERT_EQ(scores.size(), 2u);
  EXPECT_EQ(scores[0].name, "daily_solved");
  EXPECT_EQ(scores[1].name, "puzzles_solved");
  EXPECT_EQ(scores[1].value, 12);
  EXPECT_EQ(scores[1].at, 3000);
  auto unlocked = again.achievements();
  ASSERT_EQ(unlocked.size(), 2u);
  EXPECT_EQ(unlocked[0].name, "First picture painted");  // oldest first
  EXPECT_EQ(unlocked[1].at, 3000);
  // The records are beside the settings, not among them.
  EXPECT_EQ(again.all().size(), 1u);
}
