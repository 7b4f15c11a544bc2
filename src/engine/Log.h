// The engine's log: plain lines without levels, to standard error and to an optional sink.
#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace engine {

// Writes one printf-style line (no trailing newline needed). Thread-safe.
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Receives every line as well (the desktop's automation keeps them for its "log" command).
// Called under the log's lock, from whatever thread logged.
void setLogSink(std::function<void(const std::string&)> sink);

// Decides, per line, whether the standard-error copy is written (the sink always gets every
// line); an empty function writes them all. Called under the log's lock.
void setStderrFilter(std::function<bool(const std::string&)> keep);

// Outside text (a stored value, a file's field, a network reply) as a log line may echo it: control
// bytes shown as "?", and past kEchoCap bytes cut, with its length: "abc... (1048576 bytes)".
inline constexpr size_t kEchoCap = 200;
std::string echo(std::string_view text);

// Turns the standard-error copy on or off (tests keep it on; benchmarks may turn it off).
void setLogToStderr(bool on);

}  // namespace engine
