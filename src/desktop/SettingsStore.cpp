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

#include "engine/Log.h"
#include "frame/WallClock.h"

namespace fs = std::filesystem;

namespace desktop {
namespace {

const char* kSchema =
    "CREATE TABLE IF NOT EXISTS settings ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " kind TEXT NOT NULL CHECK (kind IN ('string','int','bool')),"
    " value NOT NULL"
    ") WITHOUT ROWID";

bool IsCorruptCode(int rc) {
  int primary = rc & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

std::optional<SettingKind> KindFromName(const char* name) {
  if (!name) return std::nullopt;
  std::string s(name);
  if (s == "string") return SettingKind::String;
  if (s == "int") return SettingKind::Int;
  if (s == "bool") return SettingKind::Bool;
  return std::nullopt;
}

std::optional<long long> ParseWholeInt(const std::string& s) {
  long long v = 0;
  const char* begin = s.data();
  const char* end = s.data() + s.size();
  if (begin != end && *begin == '+') ++begin;
  auto [ptr, ec] = std::from_chars(begin, end, v);
  if (ec != std::errc() || ptr != end || begin == end) return std::nullopt;
  return v;
}

// "<path>.corrupt-YYYYMMDD-HHMMSS", with "-N" added if that name is taken.
std::string AsideName(const std::string& path) {
  std::time_t now = WallClock::Now();
  std::tm tm{};
  gmtime_r(&now, &tm);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &tm);
  std::string base = path + ".corrupt-" + stamp;
  std::string name = base;
  std::error_code ec;
  for (int n = 2; fs::exists(name, ec) && n < 1000; ++n) name = base + "-" + std::to_string(n);
  return name;
}

}  // namespace

const char* KindName(SettingKind kind) {
  switch (kind) {
    case SettingKind::String: return "string";
    case SettingKind::Int: return "int";
    case SettingKind::Bool: return "bool";
  }
  return "string";
}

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
  if (!parent.empty()) fs::create_directories(parent, ec);

  bool corrupt = false;
  if (openAt(path, corrupt)) {
    m_state = StoreState::Opened;
    engine::log("settings: %s", path.c_str());
    return;
  }
  if (corrupt) {
    std::string aside = AsideName(path);
    fs::rename(path, aside, ec);
    if (!ec) {
      // A journal beside a broken file belongs to it, never to the fresh store.
      for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        std::error_code ignored;
        if (fs::exists(path + suffix, ignored)) fs::rename(path + suffix, aside + suffix, ignored);
      }
      m_movedAside = aside;
      if (openAt(path, corrupt)) {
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
  retryUnwritten();
  if (!m_unwritten.empty()) engine::log("settings: %zu values could not be written", m_unwritten.size());
  closeDb();
}

void SettingsStore::closeDb() {
  sqlite3_finalize(m_select);
  sqlite3_finalize(m_upsert);
  m_select = m_upsert = nullptr;
  if (m_db) sqlite3_close_v2(m_db);
  m_db = nullptr;
}

bool SettingsStore::openAt(const std::string& file, bool& corrupt) {
  corrupt = false;
  closeDb();
  int rc = sqlite3_open_v2(file.c_str(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  auto fail = [&](const char* what, int code) {
    bool dbKnows = m_db && sqlite3_errcode(m_db) != SQLITE_OK;
    engine::log("settings: %s %s: %s", what, file.c_str(), dbKnows ? sqlite3_errmsg(m_db) : sqlite3_errstr(code));
    corrupt = IsCorruptCode(code);
    closeDb();
    return false;
  };
  if (rc != SQLITE_OK) return fail("open", rc);
  sqlite3_extended_result_codes(m_db, 1);
  sqlite3_busy_timeout(m_db, m_options.busyTimeoutMs);
  if (sqlite3_db_readonly(m_db, "main") == 1) return fail("read-only", SQLITE_READONLY);

  // Read-only checks first: a file that is broken or not ours is left exactly as it was.
  sqlite3_stmt* st = nullptr;
  rc = sqlite3_prepare_v2(m_db, "PRAGMA quick_check", -1, &st, nullptr);
  bool healthy = false;
  if (rc == SQLITE_OK) {
    rc = sqlite3_step(st);
    if (rc == SQLITE_ROW) {
      const unsigned char* text = sqlite3_column_text(st, 0);
      healthy = text && std::string(reinterpret_cast<const char*>(text)) == "ok";
    }
  }
  sqlite3_finalize(st);
  if (rc != SQLITE_ROW && rc != SQLITE_DONE) return fail("check of", rc);
  if (!healthy) return fail("integrity of", SQLITE_CORRUPT);

  // Another program's database with its own "settings" table is healthy but not ours: not corrupt.
  st = nullptr;
  std::string columns;
  rc = sqlite3_prepare_v2(m_db, "SELECT group_concat(name, ',') FROM pragma_table_info('settings')", -1, &st,
                          nullptr);
  if (rc == SQLITE_OK && (rc = sqlite3_step(st)) == SQLITE_ROW && sqlite3_column_text(st, 0))
    columns = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
  sqlite3_finalize(st);
  if (rc != SQLITE_ROW && rc != SQLITE_DONE) return fail("schema of", rc);
  if (!columns.empty() && columns != "key,kind,value") return fail("foreign settings table in", SQLITE_MISMATCH);

  st = nullptr;
  rc = sqlite3_prepare_v2(m_db, "PRAGMA journal_mode=WAL", -1, &st, nullptr);
  if (rc == SQLITE_OK) rc = sqlite3_step(st);
  sqlite3_finalize(st);
  if (rc != SQLITE_ROW && rc != SQLITE_DONE) return fail("journal of", rc);

  rc = sqlite3_exec(m_db, m_options.fullSync ? "PRAGMA synchronous=FULL" : "PRAGMA synchronous=NORMAL",
                    nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) return fail("synchronous of", rc);

  rc = sqlite3_exec(m_db, kSchema, nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) return fail("schema of", rc);
  if (!prepareStatements()) return fail("statements on", SQLITE_ERROR);
  return true;
}

bool SettingsStore::prepareStatements() {
  const unsigned flags = SQLITE_PREPARE_PERSISTENT;
  return sqlite3_prepare_v3(m_db, "SELECT kind, value FROM settings WHERE key = ?1", -1, flags, &m_select,
                            nullptr) == SQLITE_OK &&
         sqlite3_prepare_v3(m_db,
                            "INSERT INTO settings(key, kind, value) VALUES(?1, ?2, ?3) "
                            "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value",
                            -1, flags, &m_upsert, nullptr) == SQLITE_OK;
}

void SettingsStore::openMemory() {
  bool corrupt = false;
  if (!openAt(":memory:", corrupt)) engine::log("settings: even the in-memory store failed; reads give defaults");
}

namespace {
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
    int n = sqlite3_column_bytes(st, valueCol);
    s.text.assign(v ? reinterpret_cast<const char*>(v) : "", static_cast<size_t>(n));
  } else {
    s.number = sqlite3_column_int64(st, valueCol);
    if (s.kind == SettingKind::Bool) s.number = s.number != 0;
  }
  ok = true;
  return s;
}
}  // namespace

std::optional<Setting> SettingsStore::get(const std::string& key) {
  if (auto it = m_unwritten.find(key); it != m_unwritten.end()) return it->second;
  if (!m_select) return std::nullopt;
  sqlite3_bind_text(m_select, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  std::optional<Setting> result;
  int rc = sqlite3_step(m_select);
  if (rc == SQLITE_ROW) {
    bool ok = false;
    Setting s = RowToSetting(m_select, -1, 0, 1, ok);
    if (ok) {
      s.key = key;
      result = std::move(s);
    }
  } else if (rc != SQLITE_DONE) {
    engine::log("settings: reading %s failed: %s", key.c_str(), sqlite3_errmsg(m_db));
  }
  sqlite3_reset(m_select);
  sqlite3_clear_bindings(m_select);
  return result;
}

// Prepared for each listing: only the automation lists the settings, now and then.
std::vector<Setting> SettingsStore::all() {
  std::vector<Setting> out;
  sqlite3_stmt* st = nullptr;
  if (!m_db || sqlite3_prepare_v2(m_db, "SELECT key, kind, value FROM settings ORDER BY key", -1, &st, nullptr) !=
                   SQLITE_OK) {
    sqlite3_finalize(st);
    return out;
  }
  int rc;
  while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
    bool ok = false;
    Setting s = RowToSetting(st, 0, 1, 2, ok);
    if (ok) out.push_back(std::move(s));
  }
  if (rc != SQLITE_DONE) engine::log("settings: listing failed: %s", sqlite3_errmsg(m_db));
  sqlite3_finalize(st);
  for (const auto& unwritten : m_unwritten) {
    // Named references, not a structured binding: clang 14 cannot capture one in the lambda.
    const std::string& key = unwritten.first;
    const Setting& pending = unwritten.second;
    auto at = std::find_if(out.begin(), out.end(), [&](const Setting& s) { return s.key == key; });
    if (at != out.end())
      *at = pending;
    else
      out.insert(std::lower_bound(out.begin(), out.end(), key,
                                  [](const Setting& s, const std::string& k) { return s.key < k; }),
                 pending);
  }
  return out;
}

void SettingsStore::noteKindMismatch(const std::string& key, SettingKind stored, SettingKind asked) {
  if (!m_mismatchLogged.insert(key).second) return;
  engine::log("settings: %s holds a %s, read as %s", key.c_str(), KindName(stored), KindName(asked));
}

std::string SettingsStore::getString(const std::string& key, const std::string& def) {
  auto s = get(key);
  if (!s) return def;
  switch (s->kind) {
    case SettingKind::String: return s->text;
    case SettingKind::Int: noteKindMismatch(key, s->kind, SettingKind::String); return std::to_string(s->number);
    case SettingKind::Bool:
      noteKindMismatch(key, s->kind, SettingKind::String);
      return s->number ? "true" : "false";
  }
  return def;
}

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
  if (v < INT_MIN || v > INT_MAX) return def;
  return static_cast<int>(v);
}

bool SettingsStore::getBool(const std::string& key, bool def) {
  auto s = get(key);
  if (!s) return def;
  if (s->kind != SettingKind::Bool) noteKindMismatch(key, s->kind, SettingKind::Bool);
  if (s->kind == SettingKind::String) {
    if (s->text == "true" || s->text == "1") return true;
    if (s->text == "false" || s->text == "0") return false;
    return def;
  }
  return s->number != 0;
}

bool SettingsStore::upsert(const Setting& s) {
  if (!m_upsert) return false;
  sqlite3_bind_text(m_upsert, 1, s.key.data(), static_cast<int>(s.key.size()), SQLITE_TRANSIENT);
  sqlite3_bind_text(m_upsert, 2, KindName(s.kind), -1, SQLITE_STATIC);
  if (s.kind == SettingKind::String)
    sqlite3_bind_text(m_upsert, 3, s.text.data(), static_cast<int>(s.text.size()), SQLITE_TRANSIENT);
  else
    sqlite3_bind_int64(m_upsert, 3, s.number);
  bool ok = sqlite3_step(m_upsert) == SQLITE_DONE;
  if (!ok) engine::log("settings: writing %s failed: %s", s.key.c_str(), sqlite3_errmsg(m_db));
  sqlite3_reset(m_upsert);
  sqlite3_clear_bindings(m_upsert);
  return ok;
}

void SettingsStore::retryUnwritten() {
  for (auto it = m_unwritten.begin(); it != m_unwritten.end();) {
    if (!upsert(it->second)) return;
    it = m_unwritten.erase(it);
  }
}

bool SettingsStore::write(const std::string& key, SettingKind kind, const std::string* text, long long number) {
  Setting s;
  s.key = key;
  s.kind = kind;
  if (text) s.text = *text;
  s.number = number;
  m_mismatchLogged.erase(key);
  retryUnwritten();
  // While earlier writes still wait, this one waits behind them.
  if (m_unwritten.empty() && upsert(s)) return true;
  m_unwritten[key] = s;
  engine::log("settings: %s kept in memory until the store takes writes again", key.c_str());
  return false;
}

bool SettingsStore::setString(const std::string& key, const std::string& value) {
  return write(key, SettingKind::String, &value, 0);
}
bool SettingsStore::setInt(const std::string& key, int value) { return write(key, SettingKind::Int, nullptr, value); }
bool SettingsStore::setBool(const std::string& key, bool value) {
  return write(key, SettingKind::Bool, nullptr, value ? 1 : 0);
}

}  // namespace desktop
