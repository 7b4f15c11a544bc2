// SQLite settings store: opening (with the move-aside of broken files), typed reads and writes.
#include "desktop/SettingsStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <charconv>
#include <climits>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <system_error>

#include "base/WallClock.h"
#include "engine/Log.h"

namespace fs = std::filesystem;

namespace desktop {
namespace {

// The kinds are checked by comparisons: SQLite evaluates an IN list of three or more values
// through a temporary index built for every statement run, which made each write allocate and
// free a page cache (and glibc return the heap top to the system).
const char* kSchema =
    "CREATE TABLE IF NOT EXISTS settings ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " kind TEXT NOT NULL CHECK (kind = 'string' OR kind = 'int' OR kind = 'bool'),"
    " value NOT NULL"
    ") WITHOUT ROWID";

// What the desktop keeps for the host's achievements and score boards, beside the settings: the
// best value submitted to each board and the first time each achievement was unlocked.
const char* kPlayRecordsSchema =
    "CREATE TABLE IF NOT EXISTS scores ("
    " board TEXT PRIMARY KEY NOT NULL, best INTEGER NOT NULL, at INTEGER NOT NULL"
    ") WITHOUT ROWID;"
    "CREATE TABLE IF NOT EXISTS achievements ("
    " name TEXT PRIMARY KEY NOT NULL, at INTEGER NOT NULL"
    ") WITHOUT ROWID";

// The table as earlier builds made it, as SQLite keeps its definition; same rows, same meaning.
const char* kSchemaWithInList =
    "CREATE TABLE settings ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " kind TEXT NOT NULL CHECK (kind IN ('string','int','bool')),"
    " value NOT NULL"
    ") WITHOUT ROWID";

// Another connection holds the file: the write may succeed later.
bool IsLockCode(int rc) {
  // Connections report extended codes, which keep the primary code in the low byte:
  // SQLITE_BUSY_SNAPSHOT is 517, and 517 & 0xff is 5, SQLITE_BUSY.
  int primary = rc & 0xff;
  return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

bool IsCorruptCode(int rc) {
  int primary = rc & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// An absent or unknown name gives no kind, which makes RowToSetting reject the row.
std::optional<SettingKind> KindFromName(const char* name) {
  if (!name) return std::nullopt;
  std::string s(name);
  if (s == "string") return SettingKind::String;
  if (s == "int") return SettingKind::Int;
  if (s == "bool") return SettingKind::Bool;
  return std::nullopt;
}

// The whole text must be a number. std::from_chars takes no leading plus, so it is skipped by
// hand: "+42" gives 42, while "42x", "" and a number too large for long long give nothing.
std::optional<long long> ParseWholeInt(const std::string& s) {
  long long v = 0;
  const char* begin = s.data();
  const char* end = s.data() + s.size();
  if (begin != end && *begin == '+') ++begin;
  auto [ptr, ec] = std::from_chars(begin, end, v);
  if (ec != std::errc() || ptr != end || begin == end) return std::nullopt;
  return v;
}

// "<path>.<why>-YYYYMMDD-HHMMSS", with "-N" added if that name is taken.
std::string AsideName(const std::string& path, const char* why = "corrupt") {
  // The stamp is in UTC, so the name does not depend on the machine's time zone.
  std::time_t now = WallClock::Now();
  std::tm tm{};
  gmtime_r(&now, &tm);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &tm);
  std::string base = path + "." + why + "-" + stamp;
  std::string name = base;
  std::error_code ec;
  // The first clash gets "-2", the next "-3". The search is bounded, so it ends even in a
  // directory full of such names.
  for (int n = 2; fs::exists(name, ec) && n < 1000; ++n) name = base + "-" + std::to_string(n);
  return name;
}

}  // namespace

// Returns the new name, or an empty string when nothing was moved: an in-memory store, no file at
// path, or a failed rename. It works on the path alone and closes no connection.
std::string MoveStoreAside(const std::string& path, const char* why) {
  std::error_code ec;
  if (path == ":memory:" || !fs::exists(path, ec)) return {};
  std::string aside = AsideName(path, why);
  fs::rename(path, aside, ec);
  if (ec) {
    engine::log("settings: cannot move %s aside: %s", path.c_str(), ec.message().c_str());
    return {};
  }
  // The journal files hold the store's latest writes: they go with it.
  for (const char* suffix : {"-wal", "-shm", "-journal"}) {
    std::error_code ignored;
    if (fs::exists(path + suffix, ignored)) fs::rename(path + suffix, aside + suffix, ignored);
  }
  return aside;
}

SqlStatement::~SqlStatement() { finalize(); }

// A statement handle has one owner. The source is set to null so that its destructor does not
// finalize the handle a second time.
SqlStatement::SqlStatement(SqlStatement&& other) noexcept : m_statement(other.m_statement) {
  other.m_statement = nullptr;
}

SqlStatement& SqlStatement::operator=(SqlStatement&& other) noexcept {
  // Without this test, moving an object onto itself would finalize the very statement it should
  // keep.
  if (this != &other) {
    finalize();
    m_statement = other.m_statement;
    other.m_statement = nullptr;
  }
  return *this;
}

// On failure the returned object is empty and rc tells why; a null db gives SQLITE_MISUSE without
// a call into SQLite. Callers test the object before they step it.
SqlStatement SqlStatement::Prepare(sqlite3* db, const char* sql, unsigned flags, int& rc) {
  SqlStatement st;
  rc = db ? sqlite3_prepare_v3(db, sql, -1, flags, &st.m_statement, nullptr) : SQLITE_MISUSE;
  if (rc != SQLITE_OK) st.finalize();
  return st;
}

void SqlStatement::finalize() {
  // SQLite accepts a null statement here, so finalizing twice or finalizing an empty object does
  // nothing.
  sqlite3_finalize(m_statement);
  m_statement = nullptr;
}

// These names are what the kind column stores. They must agree with KindFromName and with the
// CHECK in the schema, or writes are refused and rows read back as unknown.
const char* KindName(SettingKind kind) {
  switch (kind) {
    case SettingKind::String:
      return "string";
    case SettingKind::Int:
      return "int";
    case SettingKind::Bool:
      return "bool";
  }
  return "string";
}

// A relative or empty XDG_DATA_HOME is ignored. With "/data" the result is
// "/data/zentaro/settings.db"; with only HOME=/home/u it is
// "/home/u/.local/share/zentaro/settings.db". Without HOME the path is relative to the working
// directory.
std::string DefaultStorePath() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  fs::path base;
  if (xdg && *xdg && fs::path(xdg).is_absolute()) {
    base = xdg;
  } else {
    const char* home = std::getenv("HOME");
    base = fs::path(home && *home ? home : ".") / ".local" / "share";
  }
  return (base / "zentaro" / "settings.db").string();
}

SettingsStore::SettingsStore(const std::string& path) : SettingsStore(path, OpenOptions{}) {}

// Each way through leaves m_state set. A file that cannot be used leads to an in-memory store
// instead of an exception, so callers learn of it from the state and the log.
SettingsStore::SettingsStore(const std::string& path, OpenOptions options)
    : m_path(path), m_options(options) {
  if (path == ":memory:") {
    openMemory();
    m_state = StoreState::Memory;
    engine::log("settings: in memory, nothing is kept after this run");
    return;
  }
  std::error_code ec;
  fs::path parent = fs::path(path).parent_path();
  // The error is not looked at here: if the directory is missing, openAt fails and the store falls
  // back to memory.
  if (!parent.empty()) fs::create_directories(parent, ec);

  OpenResult result = openAt(path);
  if (result == OpenResult::Ok) {
    m_state = StoreState::Opened;
    engine::log("settings: %s", path.c_str());
    return;
  }
  // Checked apart from Corrupt because such a file must keep its name and content; only damaged
  // files are moved.
  if (result == OpenResult::Foreign) {
    openMemory();
    m_state = StoreState::MemoryFallback;
    engine::log(
        "settings: %s is another program's database (no settings table); left untouched, settings are "
        "kept in memory for this run only",
        path.c_str());
    return;
  }
  // The damaged file is renamed first, which frees the path for openAt to create a new one. If the
  // rename or the second opening fails, control falls through to the in-memory store below.
  if (result == OpenResult::Corrupt) {
    std::string aside = AsideName(path);
    fs::rename(path, aside, ec);
    if (!ec) {
      // A journal beside a broken file belongs to it, never to the fresh store.
      for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        std::error_code ignored;
        if (fs::exists(path + suffix, ignored)) fs::rename(path + suffix, aside + suffix, ignored);
      }
      m_movedAside = aside;
      if (openAt(path) == OpenResult::Ok) {
        m_state = StoreState::Recreated;
        engine::log("settings: %s is damaged or not a settings database; moved to %s, starting a fresh store",
                    path.c_str(), aside.c_str());
        return;
      }
    }
  }
  openMemory();
  m_state = StoreState::MemoryFallback;
  engine::log("settings: cannot use %s; settings are kept in memory for this run only", path.c_str());
}

SettingsStore::~SettingsStore() {
  // The last try may wait for the lock as long as a first write does: no frame waits on it.
  if (!m_unwritten.empty()) setWaitForLocks(true);
  // Must run before closeDb, which finalizes the upsert statement that the retry needs.
  retryUnwritten();
  if (!m_unwritten.empty()) engine::log("settings: %zu values could not be written", m_unwritten.size());
  closeDb();
}

// Statements go before the connection: sqlite3_close_v2 keeps a connection alive for as long as it
// has unfinalized statements.
void SettingsStore::closeDb() {
  m_select.finalize();
  m_upsert.finalize();
  if (m_db) sqlite3_close_v2(m_db);
  m_db = nullptr;
  // Matches the next connection, to which openAt gives the full busy timeout.
  m_waitsForLocks = true;
}

// A timeout of 0 makes SQLite report a held lock at once instead of waiting. m_waitsForLocks
// mirrors the connection's setting, so an unchanged wish costs no call.
void SettingsStore::setWaitForLocks(bool wait) {
  if (!m_db || wait == m_waitsForLocks) return;
  sqlite3_busy_timeout(m_db, wait ? m_options.busyTimeoutMs : 0);
  m_waitsForLocks = wait;
}

// Drops the current connection, then opens, checks, configures and prepares the new one. Steps
// that only read come before the first that writes. On a result other than Ok the connection is
// closed again and m_db is null.
SettingsStore::OpenResult SettingsStore::openAt(const std::string& file) {
  closeDb();
  int rc = sqlite3_open_v2(file.c_str(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  auto fail = [&](const char* what, int code) {
    // The connection's own message is used only if it recorded an error. The read-only and
    // mismatch cases are found by our own tests, so there the general text for the code is logged.
    bool dbKnows = m_db && sqlite3_errcode(m_db) != SQLITE_OK;
    engine::log("settings: %s %s: %s", what, file.c_str(),
                dbKnows ? sqlite3_errmsg(m_db) : sqlite3_errstr(code));
    // Comes after the log line because the text from sqlite3_errmsg belongs to the connection.
    closeDb();
    return IsCorruptCode(code) ? OpenResult::Corrupt : OpenResult::Failed;
  };
  if (rc != SQLITE_OK) return fail("open", rc);
  sqlite3_extended_result_codes(m_db, 1);
  sqlite3_busy_timeout(m_db, m_options.busyTimeoutMs);
  // SQLite may open a write-protected file read-only although read and write were asked for, so a
  // successful open does not prove that writes will work.
  if (sqlite3_db_readonly(m_db, "main") == 1) return fail("read-only", SQLITE_READONLY);

  // Read-only checks first: a file that is broken or not ours is left exactly as it was.
  bool healthy = false;
  {
    // A sound database answers with the single row "ok", a damaged one with descriptions of its
    // problems, so the first row decides. The block finalizes the statement before the later steps
    // change the database.
    SqlStatement st = SqlStatement::Prepare(m_db, "PRAGMA quick_check", 0, rc);
    if (st) {
      rc = sqlite3_step(st.get());
      if (rc == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(st.get(), 0);
        healthy = text && std::string(reinterpret_cast<const char*>(text)) == "ok";
      }
    }
  }
  // The code of the failed step decides what happens to the file: SQLITE_NOTADB makes it Corrupt
  // and it is moved aside, while a lock gives Failed and it stays in place.
  if (rc != SQLITE_ROW && rc != SQLITE_DONE) return fail("check of", rc);
  if (!healthy) return fail("integrity of", SQLITE_CORRUPT);

  // Another program's database with its own "settings" table is healthy but not ours: not corrupt.
  std::string columns;
  {
    // Without a settings table the aggregate still returns one row, holding null, so columns stays
    // empty. Other columns than ours are reported as SQLITE_MISMATCH, which is not a corrupt code:
    // the constructor then uses memory and does not move the file.
    SqlStatement st = SqlStatement::Prepare(
        m_db, "SELECT group_concat(name, ',') FROM pragma_table_info('settings')", 0, rc);
    if (st && (rc = sqlite3_step(st.get())) == SQLITE_ROW && sqlite3_column_text(st.get(), 0))
      columns = reinterpret_cast<const char*>(sqlite3_column_text(st.get(), 0));
  }
  if (rc != SQLITE_ROW && rc != SQLITE_DONE) return fail("schema of", rc);
  if (!columns.empty() && columns != "key,kind,value")
    return fail("foreign settings table in", SQLITE_MISMATCH);

  // Nor is one without a settings table but with tables (or views, indexes) of its own.
  if (columns.empty()) {
    // A newly created file has no schema objects and goes on to get our tables; a single one
    // without a settings table makes the file foreign.
    long long objects = 0;
    {
      SqlStatement st = SqlStatement::Prepare(m_db, "SELECT count(*) FROM sqlite_schema", 0, rc);
      if (st && (rc = sqlite3_step(st.get())) == SQLITE_ROW) objects = sqlite3_column_int64(st.get(), 0);
    }
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) return fail("schema of", rc);
    if (objects > 0) {
      closeDb();
      return OpenResult::Foreign;
    }
  }

  {
    SqlStatement st = SqlStatement::Prepare(m_db, "PRAGMA journal_mode=WAL", 0, rc);
    if (st) rc = sqlite3_step(st.get());
  }
  if (rc != SQLITE_ROW && rc != SQLITE_DONE) return fail("journal of", rc);

  // This setting belongs to the connection and is not stored in the file, so it is made at each
  // opening.
  rc = sqlite3_exec(m_db, m_options.fullSync ? "PRAGMA synchronous=FULL" : "PRAGMA synchronous=NORMAL",
                    nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) return fail("synchronous of", rc);

  // Must precede kSchema, whose IF NOT EXISTS leaves an existing table as it is. The result is not
  // needed, since the old table works too.
  if (!columns.empty()) upgradeSchema(file);
  rc = sqlite3_exec(m_db, kSchema, nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) return fail("schema of", rc);
  // The play records are extras: a store that cannot take them still keeps the settings.
  if (sqlite3_exec(m_db, kPlayRecordsSchema, nullptr, nullptr, nullptr) != SQLITE_OK)
    engine::log("settings: no score and achievement tables in %s: %s", file.c_str(), sqlite3_errmsg(m_db));
  // Comes last because preparing a statement needs the settings table to exist.
  if (!prepareStatements()) return fail("statements on", SQLITE_ERROR);
  return OpenResult::Ok;
}

// A store made by an earlier build gets the table of this one, rows copied in one transaction.
// When that fails (e.g. the file is busy) the old table stays in use: it works, only slower.
bool SettingsStore::upgradeSchema(const std::string& file) {
  std::string sql;
  int rc = SQLITE_OK;
  {
    // The block finalizes this read before the steps below, since a table cannot be dropped while
    // a statement on the connection is still reading.
    SqlStatement st = SqlStatement::Prepare(
        m_db, "SELECT sql FROM sqlite_schema WHERE type = 'table' AND name = 'settings'", 0, rc);
    if (st && sqlite3_step(st.get()) == SQLITE_ROW && sqlite3_column_text(st.get(), 0))
      sql = reinterpret_cast<const char*>(sqlite3_column_text(st.get(), 0));
  }
  // The definition is compared character by character, so only that exact table is rebuilt. The
  // new table has another text, hence the upgrade does not run again at the next opening.
  if (sql != kSchemaWithInList) return true;
  // BEGIN IMMEDIATE takes the write lock at the start, so a busy file fails before anything has
  // changed. The old table is renamed first to free the name that kSchema creates.
  std::string steps =
      std::string(
          "BEGIN IMMEDIATE;"
          "ALTER TABLE settings RENAME TO settings_before_upgrade;") +
      kSchema +
      ";"
      "INSERT INTO settings(key, kind, value) SELECT key, kind, value FROM settings_before_upgrade;"
      "DROP TABLE settings_before_upgrade;"
      "COMMIT";
  rc = sqlite3_exec(m_db, steps.c_str(), nullptr, nullptr, nullptr);
  if (rc == SQLITE_OK) return true;
  engine::log("settings: upgrading the table of %s failed (%s); keeping the old one", file.c_str(),
              sqlite3_errmsg(m_db));
  // sqlite3_exec stops at the first failing step and can leave the transaction open; later writes
  // would then join it and not be committed. If BEGIN itself failed there is nothing to roll back,
  // which the autocommit test tells.
  if (!sqlite3_get_autocommit(m_db)) sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
  return false;
}

bool SettingsStore::prepareStatements() {
  // Tells SQLite that these statements are kept for long and reused; get and upsert reset them
  // after each use.
  const unsigned flags = SQLITE_PREPARE_PERSISTENT;
  int rc = SQLITE_OK;
  m_select = SqlStatement::Prepare(m_db, "SELECT kind, value FROM settings WHERE key = ?1", flags, rc);
  if (!m_select) return false;
  m_upsert =
      SqlStatement::Prepare(m_db,
                            "INSERT INTO settings(key, kind, value) VALUES(?1, ?2, ?3) "
                            "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value",
                            flags, rc);
  return static_cast<bool>(m_upsert);
}

// If even this fails, both statements are empty: get finds only values in m_unwritten, and writes
// collect there.
void SettingsStore::openMemory() {
  if (openAt(":memory:") != OpenResult::Ok)
    engine::log("settings: even the in-memory store failed; reads give defaults");
}

namespace {
// A negative keyCol means that the query does not return the key, and the caller fills it in. ok
// is false for a row of unknown kind, whose other fields must then not be used.
Setting RowToSetting(sqlite3_stmt* st, int keyCol, int kindCol, int valueCol, bool& ok) {
  Setting s;
  ok = false;
  if (keyCol >= 0) {
    const unsigned char* k = sqlite3_column_text(st, keyCol);
    s.key = k ? reinterpret_cast<const char*>(k) : "";
  }
  auto kind = KindFromName(reinterpret_cast<const char*>(sqlite3_column_text(st, kindCol)));
  if (!kind) return s;
  s.kind = *kind;
  if (s.kind == SettingKind::String) {
    const unsigned char* v = sqlite3_column_text(st, valueCol);
    // Asked after sqlite3_column_text, because that call may convert the value and so change its
    // length. Using the length keeps zero bytes inside the text.
    int n = sqlite3_column_bytes(st, valueCol);
    s.text.assign(v ? reinterpret_cast<const char*>(v) : "", static_cast<size_t>(n));
  } else {
    s.number = sqlite3_column_int64(st, valueCol);
    // Brings any stored number to 0 or 1: a 7 becomes 1.
    if (s.kind == SettingKind::Bool) s.number = s.number != 0;
  }
  ok = true;
  return s;
}
}  // namespace

std::optional<Setting> SettingsStore::get(const std::string& key) {
  // Waiting values are newer than the file, so they win; a caller reads back what it set even when
  // the write was refused.
  if (auto it = m_unwritten.find(key); it != m_unwritten.end()) return it->second;
  sqlite3_stmt* select = m_select.get();
  if (!select) return std::nullopt;
  sqlite3_bind_text(select, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  std::optional<Setting> result;
  int rc = sqlite3_step(select);
  if (rc == SQLITE_ROW) {
    bool ok = false;
    Setting s = RowToSetting(select, -1, 0, 1, ok);
    if (ok) {
      s.key = key;
      result = std::move(s);
    }
  } else if (rc != SQLITE_DONE) {
    engine::log("settings: reading %s failed: %s", engine::echo(key).c_str(), sqlite3_errmsg(m_db));
  }
  // A statement left on its row would keep a read transaction open. Clearing the bindings frees
  // the copy of the key.
  sqlite3_reset(select);
  sqlite3_clear_bindings(select);
  return result;
}

// Prepared for each listing: only the automation lists the settings, now and then.
std::vector<Setting> SettingsStore::all() {
  std::vector<Setting> out;
  int rc = SQLITE_OK;
  SqlStatement st = SqlStatement::Prepare(m_db, "SELECT key, kind, value FROM settings ORDER BY key", 0, rc);
  if (!st) return out;
  while ((rc = sqlite3_step(st.get())) == SQLITE_ROW) {
    bool ok = false;
    Setting s = RowToSetting(st.get(), 0, 1, 2, ok);
    if (ok) out.push_back(std::move(s));
  }
  if (rc != SQLITE_DONE) engine::log("settings: listing failed: %s", sqlite3_errmsg(m_db));
  // Lays the waiting values over the rows: a known key is replaced, a new one is inserted in
  // order, so "b" goes between "a" and "c". Both SQLite's default collation and std::string
  // compare by bytes, so the rows are sorted as lower_bound needs.
  for (const auto& entry : m_unwritten) {
    const std::string& key = entry.first;
    auto at = std::find_if(out.begin(), out.end(), [&key](const Setting& s) { return s.key == key; });
    if (at != out.end())
      *at = entry.second;
    else
      out.insert(std::lower_bound(out.begin(), out.end(), key,
                                  [](const Setting& s, const std::string& k) { return s.key < k; }),
                 entry.second);
  }
  return out;
}

void SettingsStore::noteKindMismatch(const std::string& key, SettingKind stored, SettingKind asked) {
  // Logged once per key, since a setting may be read many times; write() forgets the key, so a
  // mismatch after a new value is logged again.
  if (!m_mismatchLogged.insert(key).second) return;
  engine::log("settings: %s holds a %s, read as %s", engine::echo(key).c_str(), KindName(stored),
              KindName(asked));
}

// A value of another kind is converted, not refused: the int 42 reads as "42" and a bool as "true"
// or "false". The stored row stays as it is.
std::string SettingsStore::getString(const std::string& key, const std::string& def) {
  auto s = get(key);
  if (!s) return def;
  switch (s->kind) {
    case SettingKind::String:
      return s->text;
    case SettingKind::Int:
      noteKindMismatch(key, s->kind, SettingKind::String);
      return std::to_string(s->number);
    case SettingKind::Bool:
      noteKindMismatch(key, s->kind, SettingKind::String);
      return s->number ? "true" : "false";
  }
  return def;
}

// A bool reads as 0 or 1, and a string only if all of it is a whole number.
int SettingsStore::getInt(const std::string& key, int def) {
  auto s = get(key);
  if (!s) return def;
  if (s->kind != SettingKind::Int) noteKindMismatch(key, s->kind, SettingKind::Int);
  long long v = s->number;
  if (s->kind == SettingKind::String) {
    auto parsed = ParseWholeInt(s->text);
    if (!parsed) return def;
    v = *parsed;
  }
  // A value that does not fit gives the default, not a truncated number: 3000000000 exceeds
  // INT_MAX for a 32-bit int.
  if (v < INT_MIN || v > INT_MAX) return def;
  return static_cast<int>(v);
}

bool SettingsStore::getBool(const std::string& key, bool def) {
  auto s = get(key);
  if (!s) return def;
  if (s->kind != SettingKind::Bool) noteKindMismatch(key, s->kind, SettingKind::Bool);
  // Only these four spellings count; "TRUE" or "yes" gives the default. A stored int is true for
  // any value but 0.
  if (s->kind == SettingKind::String) {
    if (s->text == "true" || s->text == "1") return true;
    if (s->text == "false" || s->text == "0") return false;
    return def;
  }
  return s->number != 0;
}

// Writes one setting to the database and does not touch m_unwritten; keeping a refused value is up
// to write().
bool SettingsStore::upsert(const Setting& s) {
  sqlite3_stmt* upsert = m_upsert.get();
  if (!upsert) return false;
  sqlite3_bind_text(upsert, 1, s.key.data(), static_cast<int>(s.key.size()), SQLITE_TRANSIENT);
  // SQLITE_STATIC is enough because KindName returns string literals, which outlive the statement.
  sqlite3_bind_text(upsert, 2, KindName(s.kind), -1, SQLITE_STATIC);
  if (s.kind == SettingKind::String)
    sqlite3_bind_text(upsert, 3, s.text.data(), static_cast<int>(s.text.size()), SQLITE_TRANSIENT);
  else
    sqlite3_bind_int64(upsert, 3, s.number);
  // A lock met while not waiting is left out of the log, because the same values are tried again
  // at each later write and would repeat the line.
  int rc = sqlite3_step(upsert);
  bool ok = rc == SQLITE_DONE;
  if (!ok && (!IsLockCode(rc) || m_waitsForLocks))
    engine::log("settings: writing %s failed: %s", engine::echo(s.key).c_str(), sqlite3_errmsg(m_db));
  sqlite3_reset(upsert);
  sqlite3_clear_bindings(upsert);
  return ok;
}

// Stops at the first refusal and keeps that value and the rest. This spares a locked file a try
// for each waiting value.
void SettingsStore::retryUnwritten() {
  for (auto it = m_unwritten.begin(); it != m_unwritten.end();) {
    if (!upsert(it->second)) return;
    it = m_unwritten.erase(it);
  }
  // Everything reached the file: a later write may wait for a lock again.
  setWaitForLocks(true);
}

// Returns true when nothing waits any more, also when nothing did before.
bool SettingsStore::flushUnwritten() {
  if (m_unwritten.empty()) return true;
  size_t before = m_unwritten.size();
  retryUnwritten();
  if (m_unwritten.empty()) engine::log("settings: %zu values kept in memory are written now", before);
  return m_unwritten.empty();
}

// Tries the waiting values first, then this one. False means that the value is not in the database
// yet; it is held in m_unwritten, where get finds it, and tried again by the next write,
// flushUnwritten or the destructor.
bool SettingsStore::write(const std::string& key, SettingKind kind, const std::string* text,
                          long long number) {
  Setting s;
  s.key = key;
  s.kind = kind;
  if (text) s.text = *text;
  s.number = number;
  m_mismatchLogged.erase(key);
  retryUnwritten();
  // While earlier writes still wait, this one waits behind them.
  if (m_unwritten.empty() && upsert(s)) return true;
  // Replaces an older waiting value of the same key, so only the newest is written later.
  m_unwritten[key] = s;
  engine::log("settings: %s kept in memory until the store takes writes again", engine::echo(key).c_str());
  // Once the file has refused a write, later tries do not wait for its lock: a frame must not.
  setWaitForLocks(false);
  return false;
}

bool SettingsStore::setString(const std::string& key, const std::string& value) {
  return write(key, SettingKind::String, &value, 0);
}
bool SettingsStore::setInt(const std::string& key, int value) {
  return write(key, SettingKind::Int, nullptr, value);
}
// Stored as the number 1 or 0, the form RowToSetting reads back.
bool SettingsStore::setBool(const std::string& key, bool value) {
  return write(key, SettingKind::Bool, nullptr, value ? 1 : 0);
}

// Only a higher value replaces the row: with 500 stored, 400 changes neither best nor time, yet
// the result is true because the statement ran. A failed write is not queued as settings are; the
// caller gets false.
bool SettingsStore::recordScore(const std::string& board, long long value, long long when) {
  int rc = SQLITE_OK;
  SqlStatement st = SqlStatement::Prepare(
      m_db,
      "INSERT INTO scores(board, best, at) VALUES(?1, ?2, ?3) "
      "ON CONFLICT(board) DO UPDATE SET best = excluded.best, at = excluded.at WHERE excluded.best > best",
      0, rc);
  if (!st) return false;
  sqlite3_bind_text(st.get(), 1, board.c_str(), static_cast<int>(board.size()), SQLITE_TRANSIENT);
  sqlite3_bind_int64(st.get(), 2, value);
  sqlite3_bind_int64(st.get(), 3, when);
  return sqlite3_step(st.get()) == SQLITE_DONE;
}

// True only for the first unlock. A repeat hits ON CONFLICT DO NOTHING and keeps the first time.
bool SettingsStore::recordAchievement(const std::string& name, long long when) {
  int rc = SQLITE_OK;
  SqlStatement st = SqlStatement::Prepare(
      m_db, "INSERT INTO achievements(name, at) VALUES(?1, ?2) ON CONFLICT(name) DO NOTHING", 0, rc);
  if (!st) return false;
  sqlite3_bind_text(st.get(), 1, name.c_str(), static_cast<int>(name.size()), SQLITE_TRANSIENT);
  sqlite3_bind_int64(st.get(), 2, when);
  // The count is asked only after success, since a failed insert would leave the count of an
  // earlier statement.
  return sqlite3_step(st.get()) == SQLITE_DONE && sqlite3_changes(m_db) > 0;
}

std::vector<PlayRecord> SettingsStore::scores() {
  return playRecords("SELECT board, best, at FROM scores ORDER BY board");
}

std::vector<PlayRecord> SettingsStore::achievements() {
  // The constant 0 fills the place of the best score, because playRecords reads its columns by
  // position.
  return playRecords("SELECT name, 0, at FROM achievements ORDER BY at, name");
}

// The query must return name, number and time in that order. An error during stepping ends the
// loop like the end of the rows, so the rows read so far are returned.
std::vector<PlayRecord> SettingsStore::playRecords(const char* sql) {
  std::vector<PlayRecord> out;
  int rc = SQLITE_OK;
  SqlStatement st = SqlStatement::Prepare(m_db, sql, 0, rc);
  if (!st) return out;
  while (sqlite3_step(st.get()) == SQLITE_ROW) {
    const unsigned char* name = sqlite3_column_text(st.get(), 0);
    out.push_back({name ? reinterpret_cast<const char*>(name) : "", sqlite3_column_int64(st.get(), 1),
                   sqlite3_column_int64(st.get(), 2)});
  }
  return out;
}

}  // namespace desktop
