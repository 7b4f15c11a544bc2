// Test helper: collects the engine's log lines while it lives.
#pragma once
#include <algorithm>
#include <string>
#include <vector>

#include "engine/Log.h"

namespace testsupport {

// Installs a sink that appends to its own list and takes the sink out again when destroyed. The
// sink holds this object's address, so copying is deleted, which also rules out moving.
class LogCapture {
 public:
  LogCapture() {
    engine::setLogSink([this](const std::string& line) { m_lines.push_back(line); });
  }
  ~LogCapture() { engine::setLogSink(nullptr); }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<std::string>& lines() const { return m_lines; }
  void clear() { m_lines.clear(); }
  bool has(const std::string& line) const { return std::find(m_lines.begin(), m_lines.end(), line) != m_lines.end(); }
  // Counts lines, not occurrences: a line holding the part twice counts once.
  int countContaining(const std::string& part) const {
    return static_cast<int>(std::count_if(m_lines.begin(), m_lines.end(),
                                          [&](const std::string& l) { return l.find(part) != std::string::npos; }));
  }

 private:
  std::vector<std::string> m_lines;
};

}  // namespace testsupport
