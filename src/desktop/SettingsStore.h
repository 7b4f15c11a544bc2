// The desktop host's settings store: string, integer and boolean values under string keys in SQLite.
#pragma once
#include <map>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace desktop {

enum class SettingKind { String, Int, Bool };

const char* KindName(SettingKind kind);

struct Setting {
  std::string key;
  SettingKind kind = SettingKind::String;
  std::string text;      // the value when kind is String
  long long number = 0;  // the value when kind is Int or Bool (0 or 1)
};

// A prepared SQLite statement, finalized when it goes.
class SqlStatement {
 public:
  SqlStatement() = default;
  ~SqlStatement();
  SqlStatement(SqlStatement&& other) noexcept;
  SqlStatement& operator=(SqlStatement&& other) noexcept;
  SqlStatement(const SqlStatement&) = delete;
  SqlStatement& operator=(const SqlStatement&) = delete;

  // The statement, or an empty one with rc set to SQLite's error code (SQLITE_OK otherwise).
  static SqlStatement Prepare(sqlite3* db, const char* sql, unsigned flags, int& rc);
  sqlite3_stmt* get() const { return m_statement; }
  explicit operator bool() const { return m_statement != nullptr; }
  void finalize();

 private:
  sqlite3_stmt* m_statement = nullptr;
};

// One row of the play records: a score board's best value, or an unlocked achievement (value 0);
// at is when it was set, in unix seconds.
struct PlayRecord {
  std::string name;
  long long value = 0;
  long long at = 0;
};

// How opening went, for the log and the tests.
enum class StoreState {
  Opened,         // the file was opened (or created) and is in use
  Memory,         // ":memory:" was asked for
  Recreated,      // the file was corrupt or not a database: moved aside, a fresh store replaces it
  MemoryFallback  // the file could not be used (busy, permissions, no folder, another program's
                  // database): nothing kept this run, the file left as it was
};

// One table, one row per key:
//   settings(key TEXT PRIMARY KEY, kind TEXT 'string'|'int'|'bool', value) WITHOUT ROWID
// WAL journal, synchronous=NORMAL, every write its own committed transaction, so a killed
// process keeps every write that returned. Reads with another kind than the stored one
// convert only where the value has one exact meaning in the kind asked for (see Get*).
// A write the file refuses (another process holds it) is kept in memory, served to reads and
// written later; from then on no write waits for the lock until the file takes writes again.
class SettingsStore {
 public:
  struct OpenOptions {
    int busyTimeoutMs = 2000;
    bool fullSync = false;  // synchronous=FULL instead of NORMAL (survives power loss)
  };

  // Never fails: a corrupt file is moved aside and replaced; a file that cannot be used
  // for another reason leaves the store in memory. One log line says which.
  explicit SettingsStore(const std::string& path);
  SettingsStore(const std::string& path, OpenOptions options);
  ~SettingsStore();
  SettingsStore(const SettingsStore&) = delete;
  SettingsStore& operator=(const SettingsStore&) = delete;

  StoreState state() const { return m_state; }
  const std::string& path() const { return m_path; }
  // Where a broken file was moved, when state() is Recreated.
  const std::string& movedAsidePath() const { return m_movedAside; }
  bool persistent() const { return m_state == StoreState::Opened || m_state == StoreState::Recreated; }

  // The stored value, else def. Another kind converts when exact: int -> string gives its
  // decimal text, bool -> string "true"/"false", a whole decimal string -> int, bool -> int 0/1,
  // int -> bool non-zero, "true"/"false"/"1"/"0" -> bool; anything else gives def.
  std::string getString(const std::string& key, const std::string& def);
  int getInt(const std::string& key, int def);
  bool getBool(const std::string& key, bool def);

  // Each write replaces key's kind and value in one committed transaction; false on failure.
  bool setString(const std::string& key, const std::string& value);
  bool setInt(const std::string& key, int value);
  bool setBool(const std::string& key, bool value);

  std::optional<Setting> get(const std::string& key);
  // Every setting, ordered by key.
  std::vector<Setting> all();

  // Play records kept for the host's score boards and achievements (tables scores and
  // achievements). A score is kept when it beats the board's best; an achievement keeps the time
  // it was first unlocked (true when this call unlocked it).
  bool recordScore(const std::string& board, long long value, long long when);
  bool recordAchievement(const std::string& name, long long when);
  std::vector<PlayRecord> scores();        // by board name
  std::vector<PlayRecord> achievements();  // oldest first

  // Writes the values the file refused, without waiting for its lock; true when none is left.
  bool flushUnwritten();
  size_t unwrittenCount() const { return m_unwritten.size(); }

 private:
  enum class OpenResult { Ok, Corrupt, Foreign, Failed };
  OpenResult openAt(const std::string& file);
  bool upgradeSchema(const std::string& file);
  bool prepareStatements();
  void closeDb();
  void openMemory();
  bool write(const std::string& key, SettingKind kind, const std::string* text, long long number);
  bool upsert(const Setting& s);
  void retryUnwritten();
  void setWaitForLocks(bool wait);
  std::vector<PlayRecord> playRecords(const char* sql);
  void noteKindMismatch(const std::string& key, SettingKind stored, SettingKind asked);

  std::string m_path;
  OpenOptions m_options;
  StoreState m_state = StoreState::Memory;
  std::string m_movedAside;
  sqlite3* m_db = nullptr;
  SqlStatement m_select;
  SqlStatement m_upsert;
  bool m_waitsForLocks = true;
  std::unordered_set<std::string> m_mismatchLogged;
  // Writes the file refused (held busy by another process): served to reads and written again
  // with the next write, so a value the game has shown is not lost for the rest of the run.
  std::map<std::string, Setting> m_unwritten;
};

// Moves the store file (and its journal files) to "<path>.<why>-YYYYMMDD-HHMMSS"; the new name,
// or empty when there was no file (or ":memory:") or it could not be moved (with a log line).
std::string MoveStoreAside(const std::string& path, const char* why);

// $XDG_DATA_HOME/zentaro/settings.db, else ~/.local/share/zentaro/settings.db.
std::string DefaultStorePath();

}  // namespace desktop
