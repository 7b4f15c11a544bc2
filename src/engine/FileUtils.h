// Asset lookup under the asset search roots, file reading, and the writable folder.
#pragma once
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

// Names are relative to the search roots ("gfx/button.png"); the first root holding the file wins.
// A name may not leave the roots: ".." that climbs out and absolute paths are refused, except a full
// path that already lies under a search root or the writable folder (as returned by
// fullPathForFilename or getWritablePath). A refused or missing name gives "" and one log line.
class FileUtils {
 public:
  static FileUtils& instance();

  FileUtils() = default;
  FileUtils(const FileUtils&) = delete;
  FileUtils& operator=(const FileUtils&) = delete;

  // Replaces all search roots with this one.
  void setAssetRoot(const std::string& dir);
  // Adds a root searched after the ones already set.
  void addSearchRoot(const std::string& dir);
  std::vector<std::string> getSearchRoots() const;

  // Asked for a relative name that no root holds, before it counts as missing: a source may place
  // the file under the first root and answer true (the web page fetches its pictures this way).
  // Called without the lock held, at most once per lookup; none by default.
  using MissingFileSource = std::function<bool(const std::string& name)>;
  void setMissingFileSource(MissingFileSource source);

  // Full path of an existing file, or "" (with one log line).
  std::string fullPathForFilename(const std::string& name) const;
  // Like fullPathForFilename, without logging.
  bool fileExists(const std::string& name) const;
  // Whole file contents; empty when missing or refused.
  std::string readText(const std::string& name) const;
  std::vector<uint8_t> readBytes(const std::string& name) const;

  // Folder where the game may write (ends with '/'; "" until set).
  void setWritablePath(const std::string& dir);
  std::string getWritablePath() const;
  // Full path for name inside the writable folder, "" when name would leave it or none is set.
  std::string writablePathFor(const std::string& name) const;
  // Writes (replaces) a file inside the writable folder; false on failure (logged).
  bool writeBytes(const std::string& name, const std::vector<uint8_t>& data) const;

 private:
  std::string resolve(const std::string& name, bool* refused = nullptr) const;
  std::string resolveLocked(const std::string& name, bool& refused) const;
  mutable std::mutex m_mutex;
  std::vector<std::string> m_roots;  // normalised, ending with '/'
  std::string m_writable;            // normalised, ending with '/'
  MissingFileSource m_missingSource;
};

}  // namespace engine
