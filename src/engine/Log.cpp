// The engine's log: formats a line, writes it to standard error and hands it to the sink.
#include "engine/Log.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <vector>

namespace engine {
namespace {
// Formats each line before taking the lock, then delivers it to standard error and the sink while
// holding it. The same mutex guards the sink, filter and switch, which the setters replace. It is
// not recursive, so a sink or filter must not call log() or these setters.
std::mutex logMutex;
std::function<void(const std::string&)> logSink;
std::function<bool(const std::string&)> stderrFilter;
bool logToStderr = true;
}  // namespace

void log(const char* format, ...) {
  va_list args;
  va_start(args, format);
  va_list copy;
  // Measuring uses up an argument list, so it works on a copy and leaves args for the real
  // formatting.
  va_copy(copy, args);
  int n = std::vsnprintf(nullptr, 0, format, copy);
  va_end(copy);
  std::string line;
  if (n > 0) {
    std::vector<char> buf(static_cast<size_t>(n) + 1);
    std::vsnprintf(buf.data(), buf.size(), format, args);
    line.assign(buf.data(), static_cast<size_t>(n));
  }
  va_end(args);
  if (!line.empty() && line.back() == '\n') line.pop_back();

  std::lock_guard<std::mutex> lock(logMutex);
  if (logToStderr && (!stderrFilter || stderrFilter(line))) std::fprintf(stderr, "%s\n", line.c_str());
  if (logSink) logSink(line);
}

std::string echo(std::string_view text) {
  std::string out(text.substr(0, kEchoCap));
  // The unsigned cast keeps bytes from 0x80 up, as in UTF-8 text; as negative chars they would
  // count as control bytes.
  for (char& c : out)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
  // 250 bytes give the first 200 and "... (250 bytes)".
  if (text.size() > kEchoCap) out += "... (" + std::to_string(text.size()) + " bytes)";
  return out;
}

void setLogSink(std::function<void(const std::string&)> sink) {
  std::lock_guard<std::mutex> lock(logMutex);
  logSink = std::move(sink);
}

void setStderrFilter(std::function<bool(const std::string&)> keep) {
  std::lock_guard<std::mutex> lock(logMutex);
  stderrFilter = std::move(keep);
}

void setLogToStderr(bool on) {
  std::lock_guard<std::mutex> lock(logMutex);
  logToStderr = on;
}

}  // namespace engine
