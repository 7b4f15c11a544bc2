// Asset lookup confined to the search roots, file reading, and writes inside the writable folder.
#include "engine/FileUtils.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "engine/Log.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// Absolute, without "." or "..", ending with '/'.
std::string normaliseDir(const std::string& dir) {
  // An empty folder stays empty instead of becoming the current directory; isUnder then matches
  // nothing against it.
  if (dir.empty()) return {};
  std::error_code ec;
  fs::path p = fs::absolute(fs::path(dir), ec);
  if (ec) p = fs::path(dir);
  std::string s = p.lexically_normal().string();
  // The closing slash keeps isUnder's prefix test on whole folder names: "/a/assets/" does not
  // match "/a/assets2/x".
  if (s.empty() || s.back() != '/') s += '/';
  return s;
}

// Compares text only, so both arguments must already be normalised. The folder itself does not
// count as being under it.
bool isUnder(const std::string& path, const std::string& dir) {
  return !dir.empty() && path.size() > dir.size() && path.compare(0, dir.size(), dir) == 0;
}

bool isRegularFile(const std::string& path) {
  // With an error code the query reports failure as false instead of throwing.
  std::error_code ec;
  return fs::is_regular_file(fs::path(path), ec);
}

// C stdio rather than file streams: the streams bring the whole locale library into the web build.
template <class Container>
bool readWhole(const std::string& path, Container& out) {
  std::FILE* in = std::fopen(path.c_str(), "rb");
  if (!in) return false;
  out.clear();
  char chunk[16384];
  size_t n = 0;
  while ((n = std::fread(chunk, 1, sizeof chunk, in)) > 0) out.insert(out.end(), chunk, chunk + n);
  // fread returns 0 both at the end and on an error; only ferror tells them apart. After a failure
  // out may hold part of the file, which the callers clear.
  const bool ok = std::ferror(in) == 0;
  std::fclose(in);
  return ok;
}

// Inside base: base + name normalised, or "" when name climbs out of base or is absolute elsewhere.
std::string confine(const std::string& base, const std::string& name) {
  // With base "/a/assets/", "img/../x.png" becomes "/a/assets/x.png", while "../x.png" becomes
  // "/a/x.png" and is turned down.
  fs::path p(name);
  std::string full =
      p.is_absolute() ? p.lexically_normal().string() : (fs::path(base) / p).lexically_normal().string();
  return isUnder(full, base) ? full : std::string();
}

}  // namespace

FileUtils& FileUtils::instance() {
  static FileUtils utils;
  return utils;
}

void FileUtils::setAssetRoot(const std::string& dir) {
  std::lock_guard lock(m_mutex);
  m_roots.clear();
  if (std::string root = normaliseDir(dir); !root.empty()) m_roots.push_back(root);
}

// Roots are searched in the order they were added, so a file in an earlier root hides one of the
// same name in a later root.
void FileUtils::addSearchRoot(const std::string& dir) {
  std::lock_guard lock(m_mutex);
  if (std::string root = normaliseDir(dir); !root.empty()) m_roots.push_back(root);
}

std::vector<std::string> FileUtils::getSearchRoots() const {
  std::lock_guard lock(m_mutex);
  return m_roots;
}

// "" when the file is missing or the name is refused (then *refused is set).
std::string FileUtils::resolve(const std::string& name, bool* refused) const {
  bool dummy = false;
  bool& refuse = refused ? *refused : dummy;
  refuse = false;
  // C file calls stop at a NUL, so a name holding one would open a different path from the one
  // checked.
  if (name.empty() || name.find('\0') != std::string::npos) return {};
  MissingFileSource source;
  {
    // The lock ends with this block, so the copied source below runs without it and may itself
    // call FileUtils.
    std::lock_guard lock(m_mutex);
    std::string full = resolveLocked(name, refuse);
    // The source is asked only for relative names that were not refused and that no root holds.
    if (!full.empty() || refuse || fs::path(name).is_absolute() || !m_missingSource) return full;
    source = m_missingSource;
  }
  // A true result is not taken as proof: the roots are searched again, and the file must now be
  // there.
  if (!source(name)) return {};
  std::lock_guard lock(m_mutex);
  return resolveLocked(name, refuse);
}

// The caller must hold m_mutex.
std::string FileUtils::resolveLocked(const std::string& name, bool& refuse) const {
  if (fs::path(name).is_absolute()) {
    const std::string full = fs::path(name).lexically_normal().string();
    // Absolute names may also point into the writable folder; relative ones are looked up in the
    // search roots only.
    bool allowed = isUnder(full, m_writable);
    for (const auto& root : m_roots) allowed = allowed || isUnder(full, root);
    refuse = !allowed;
    return allowed && isRegularFile(full) ? full : std::string();
  }
  for (const auto& root : m_roots) {
    std::string full = confine(root, name);
    if (full.empty()) {
      // Climbing out of one root refuses the name outright, without trying the roots after it.
      refuse = true;
      return {};
    }
    if (isRegularFile(full)) return full;
  }
  return {};
}

void FileUtils::setMissingFileSource(MissingFileSource source) {
  std::lock_guard lock(m_mutex);
  m_missingSource = std::move(source);
}

std::string FileUtils::fullPathForFilename(const std::string& name) const {
  bool refused = false;
  std::string full = resolve(name, &refused);
  if (refused)
    log("FileUtils: refused \"%s\": outside the asset folders", name.c_str());
  else if (full.empty())
    log("FileUtils: cannot find asset \"%s\"", name.c_str());
  return full;
}

// Goes straight to resolve, so a missing file is not logged, though the missing-file source may
// still be asked.
bool FileUtils::fileExists(const std::string& name) const { return !resolve(name).empty(); }

std::string FileUtils::readText(const std::string& name) const {
  std::string full = fullPathForFilename(name);
  std::string text;
  // An empty result can mean a missing, refused or unreadable file, or one that is really empty.
  if (!full.empty() && !readWhole(full, text)) {
    log("FileUtils: cannot read \"%s\"", full.c_str());
    text.clear();
  }
  return text;
}

std::vector<uint8_t> FileUtils::readBytes(const std::string& name) const {
  std::string full = fullPathForFilename(name);
  std::vector<uint8_t> bytes;
  if (!full.empty() && !readWhole(full, bytes)) {
    log("FileUtils: cannot read \"%s\"", full.c_str());
    bytes.clear();
  }
  return bytes;
}

void FileUtils::setWritablePath(const std::string& dir) {
  std::lock_guard lock(m_mutex);
  m_writable = normaliseDir(dir);
}

std::string FileUtils::getWritablePath() const {
  std::lock_guard lock(m_mutex);
  return m_writable;
}

// Only builds the path: the file need not exist. An empty result means a bad name, no writable
// folder, or a name leading out of it.
std::string FileUtils::writablePathFor(const std::string& name) const {
  if (name.empty() || name.find('\0') != std::string::npos) return {};
  std::lock_guard lock(m_mutex);
  if (m_writable.empty()) return {};
  return confine(m_writable, name);
}

bool FileUtils::writeBytes(const std::string& name, const std::vector<uint8_t>& data) const {
  const std::string full = writablePathFor(name);
  if (full.empty()) {
    log("FileUtils: refused to write \"%s\" outside the writable folder", name.c_str());
    return false;
  }
  std::error_code ec;
  // The error is not checked here; if the folder is absent, opening the temporary file fails and
  // is reported.
  fs::create_directories(fs::path(full).parent_path(), ec);
  // Written beside the target and renamed over it, so a failed write leaves the old file intact.
  const std::string temp = full + ".part";
  {
    std::FILE* out = std::fopen(temp.c_str(), "wb");
    bool written = out && std::fwrite(data.data(), 1, data.size(), out) == data.size();
    // Buffered bytes may reach the disk only on closing, so a failed close counts as a failed
    // write.
    if (out && std::fclose(out) != 0) written = false;
    if (!written) {
      log("FileUtils: cannot write \"%s\"", full.c_str());
      fs::remove(temp, ec);
      return false;
    }
  }
  fs::rename(temp, full, ec);
  if (ec) {
    // Logged before the removal, which overwrites ec.
    log("FileUtils: cannot write \"%s\": %s", full.c_str(), ec.message().c_str());
    fs::remove(temp, ec);
    return false;
  }
  return true;
}

}  // namespace engine
