// Keeping the settings store's files in IndexedDB: SQLite writes are noticed and the folder is synced after
// them.
#pragma once
#include <string>
#include <vector>

namespace web {

// The IndexedDB-backed folder the settings store lives in (mounted and loaded before main runs).
constexpr const char* kSaveFolder = "/save";

// Makes a SQLite VFS that notes every file written, truncated or deleted the default one. Call once,
// before the first database is opened; false (with a log line) when SQLite refused it.
bool InstallWriteWatch();

// The files changed since the last call, each named once, in order of their first change.
std::vector<std::string> TakeChangedFiles();

// Starts copying the save folder to IndexedDB when a file changed since the last flush; a flush
// asked for while one is running follows it. Returns at once: the copy completes in the browser.
void FlushChanges();

}  // namespace web
