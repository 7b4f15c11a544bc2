// A pass-through SQLite VFS that records changed files, and the hand-over of those files to IndexedDB.
#include "web/StoreSync.h"

#include <emscripten.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstring>

#include "engine/Log.h"

// EM_ASM's JavaScript names its arguments $0, $1...
#pragma clang diagnostic ignored "-Wdollar-in-identifier-extension"

namespace web {
namespace {

// Sits between SQLite and its default file system: calls on an open file go on to the base VFS,
// and writes, truncations and deletions also put the file's path in one shared list.
// InstallWriteWatch must run before a database is opened, because only files opened through the
// registered VFS carry the watching methods. Open ties a file to its base record, which the
// forwarding functions then reach through Real. FlushChanges empties the list and hands the paths
// to the page for the copy to IndexedDB.
sqlite3_vfs* s_base = nullptr;
sqlite3_vfs s_watch;
sqlite3_io_methods s_methods;
std::vector<std::string> s_changed;

// Our file record; the base VFS's own record follows it in the same allocation.
struct alignas(8) WatchedFile {
  // Must stay the first member: SQLite holds a sqlite3_file pointer, and the casts back to
  // WatchedFile rely on both having the same address.
  sqlite3_file file;
  sqlite3_file* real;
  char path[512];
};

// Adds a path once, at the place of its first change; a null or empty path, as a temporary file
// has, is left out.
void Note(const char* path) {
  if (!path || !*path) return;
  std::string p(path);
  if (std::find(s_changed.begin(), s_changed.end(), p) == s_changed.end()) s_changed.push_back(std::move(p));
}

sqlite3_file* Real(sqlite3_file* f) { return reinterpret_cast<WatchedFile*>(f)->real; }

int Close(sqlite3_file* f) {
  int rc = Real(f)->pMethods ? Real(f)->pMethods->xClose(Real(f)) : SQLITE_OK;
  f->pMethods = nullptr;
  return rc;
}
int Read(sqlite3_file* f, void* out, int n, sqlite3_int64 at) {
  return Real(f)->pMethods->xRead(Real(f), out, n, at);
}
int Write(sqlite3_file* f, const void* in, int n, sqlite3_int64 at) {
  int rc = Real(f)->pMethods->xWrite(Real(f), in, n, at);
  // Noted whatever the result, since a failed write may still have changed part of the file.
  Note(reinterpret_cast<WatchedFile*>(f)->path);
  return rc;
}
int Truncate(sqlite3_file* f, sqlite3_int64 size) {
  int rc = Real(f)->pMethods->xTruncate(Real(f), size);
  Note(reinterpret_cast<WatchedFile*>(f)->path);
  return rc;
}
int Sync(sqlite3_file* f, int flags) { return Real(f)->pMethods->xSync(Real(f), flags); }
int FileSize(sqlite3_file* f, sqlite3_int64* size) { return Real(f)->pMethods->xFileSize(Real(f), size); }
int Lock(sqlite3_file* f, int level) { return Real(f)->pMethods->xLock(Real(f), level); }
int Unlock(sqlite3_file* f, int level) { return Real(f)->pMethods->xUnlock(Real(f), level); }
int CheckReservedLock(sqlite3_file* f, int* out) {
  return Real(f)->pMethods->xCheckReservedLock(Real(f), out);
}
int FileControl(sqlite3_file* f, int op, void* arg) {
  return Real(f)->pMethods->xFileControl(Real(f), op, arg);
}
int SectorSize(sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); }
int DeviceCharacteristics(sqlite3_file* f) { return Real(f)->pMethods->xDeviceCharacteristics(Real(f)); }
int ShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
  return Real(f)->pMethods->xShmMap(Real(f), region, size, extend, out);
}
int ShmLock(sqlite3_file* f, int offset, int n, int flags) {
  return Real(f)->pMethods->xShmLock(Real(f), offset, n, flags);
}
void ShmBarrier(sqlite3_file* f) { Real(f)->pMethods->xShmBarrier(Real(f)); }
int ShmUnmap(sqlite3_file* f, int deleteFlag) { return Real(f)->pMethods->xShmUnmap(Real(f), deleteFlag); }

int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
  auto* w = reinterpret_cast<WatchedFile*>(f);
  // SQLite allocates szOsFile bytes, which InstallWriteWatch sets to our record plus the base's,
  // so the base record starts right behind ours.
  w->real = reinterpret_cast<sqlite3_file*>(w + 1);
  w->path[0] = '\0';
  if (name && std::strlen(name) < sizeof w->path) std::strcpy(w->path, name);
  int rc = s_base->xOpen(s_base, name, w->real, flags, outFlags);
  // Null methods tell SQLite that there is nothing to close, so xClose is not called for this
  // file.
  if (!w->real->pMethods) {
    f->pMethods = nullptr;
    return rc;
  }
  // Methods the base file lacks stay absent here too (shared memory, memory mapping).
  s_methods.iVersion = std::min(w->real->pMethods->iVersion, 2);
  // Version 3 would promise xFetch and xUnfetch, which the table does not fill, hence the cap at
  // 2.
  f->pMethods = &s_methods;
  return rc;
}

int Delete(sqlite3_vfs*, const char* name, int syncDir) {
  int rc = s_base->xDelete(s_base, name, syncDir);
  Note(name);
  return rc;
}

}  // namespace

bool InstallWriteWatch() {
  if (s_base) return true;
  sqlite3_initialize();
  // Looked up before registering: afterwards the default VFS is ours, and forwarding to it would
  // recurse without end. A non-null s_base also marks the watch as installed.
  s_base = sqlite3_vfs_find(nullptr);
  if (!s_base) {
    engine::log("settings: no SQLite file system to watch; changes will not reach IndexedDB");
    return false;
  }
  s_methods = sqlite3_io_methods{};
  s_methods.iVersion = 2;
  s_methods.xClose = Close;
  s_methods.xRead = Read;
  s_methods.xWrite = Write;
  s_methods.xTruncate = Truncate;
  s_methods.xSync = Sync;
  s_methods.xFileSize = FileSize;
  s_methods.xLock = Lock;
  s_methods.xUnlock = Unlock;
  s_methods.xCheckReservedLock = CheckReservedLock;
  s_methods.xFileControl = FileControl;
  s_methods.xSectorSize = SectorSize;
  s_methods.xDeviceCharacteristics = DeviceCharacteristics;
  s_methods.xShmMap = ShmMap;
  s_methods.xShmLock = ShmLock;
  s_methods.xShmBarrier = ShmBarrier;
  s_methods.xShmUnmap = ShmUnmap;

  // The copy keeps the base's pAppData and the entries not replaced below, so those calls run the
  // base's code directly.
  s_watch = *s_base;
  s_watch.zName = "zentaro-watch";
  s_watch.szOsFile = static_cast<int>(sizeof(WatchedFile)) + s_base->szOsFile;
  s_watch.pNext = nullptr;
  s_watch.xOpen = Open;
  s_watch.xDelete = Delete;
  int rc = sqlite3_vfs_register(&s_watch, 1);
  if (rc != SQLITE_OK) {
    engine::log("settings: cannot install the write watch: %s", sqlite3_errstr(rc));
    // Cleared so that a later call tries again instead of reporting success.
    s_base = nullptr;
    return false;
  }
  return true;
}

std::vector<std::string> TakeChangedFiles() {
  std::vector<std::string> out;
  out.swap(s_changed);
  return out;
}

void FlushChanges() {
  std::vector<std::string> changed = TakeChangedFiles();
  if (changed.empty()) return;
  std::string list;
  for (const auto& p : changed) {
    if (!list.empty()) list += '\n';
    list += p;
  }
  // The page's glue (web/pre.js) stamps the files and runs the IndexedDB sync.
  EM_ASM({ Module.zentaroSyncStore(UTF8ToString($0)); }, list.c_str());
}

}  // namespace web
