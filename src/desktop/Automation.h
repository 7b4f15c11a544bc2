// The JSON-lines automation protocol: one request per line in, one answer per line out.
#pragma once
#include <deque>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "desktop/DesktopHost.h"
#include "desktop/GameDriver.h"

namespace desktop {

// Keeps the engine's log lines until the "log" command takes them. Installs itself as the
// engine's log sink for its lifetime. Lines may arrive from any thread.
class LogCollector {
 public:
  static constexpr size_t kMaxLines = 20000;
  LogCollector();
  ~LogCollector();
  LogCollector(const LogCollector&) = delete;
  LogCollector& operator=(const LogCollector&) = delete;
  // The lines since the last take, oldest first; a note leads them if older ones were dropped.
  std::vector<std::string> take();
  void add(const std::string& line);

 private:
  std::mutex m_mutex;
  std::deque<std::string> m_lines;
  size_t m_dropped = 0;
};

// Resident set size of this process in kB (0 when /proc is not readable).
long ReadRssKb();

class Automation {
 public:
  static constexpr double kFrameSeconds = 1.0 / 60.0;
  // The longest "step"; longer absences go through "clock".
  static constexpr double kMaxStepSeconds = 3600.0;

  Automation(GameDriver& driver, DesktopHost& host, GameCallbacks callbacks, LogCollector* logs);

  // Answers one request line; the answer is one line of JSON without the newline.
  std::string handleLine(const std::string& line);
  nlohmann::json handle(const nlohmann::json& request);

  bool quitRequested() const { return m_quit; }
  bool started() const { return m_started; }
  // Virtual seconds since start.
  double time() const { return static_cast<double>(m_frames) * kFrameSeconds; }
  long long frames() const { return m_frames; }

  // Launches the game (as the "start" command); empty string on success.
  std::string start();
  // Runs frames of 1/60 s: the host's due callbacks, the wall clock, then the engine's frame.
  void runFrames(long long count);

  // Serialises an answer; text that is not UTF-8 is replaced rather than failing.
  static std::string Dump(const nlohmann::json& j);

 private:
  // One automation command: its name, its handler, whether it is accepted before "start".
  struct Command {
    const char* name;
    nlohmann::json (Automation::*handler)(const nlohmann::json& request);
    bool beforeStart;
  };
  static const Command* FindCommand(const std::string& name);

  nlohmann::json cmdStart(const nlohmann::json& r);
  nlohmann::json cmdStep(const nlohmann::json& r);
  nlohmann::json cmdTouch(const nlohmann::json& r);
  nlohmann::json cmdTap(const nlohmann::json& r);
  nlohmann::json cmdBack(const nlohmann::json& r);
  nlohmann::json cmdPause(const nlohmann::json& r);
  nlohmann::json cmdResume(const nlohmann::json& r);
  nlohmann::json cmdScene(const nlohmann::json& r);
  nlohmann::json cmdPrefs(const nlohmann::json& r);
  nlohmann::json cmdSetPref(const nlohmann::json& r);
  nlohmann::json cmdHost(const nlohmann::json& r);
  nlohmann::json cmdLog(const nlohmann::json& r);
  nlohmann::json cmdCallback(const nlohmann::json& r);
  nlohmann::json cmdHostConfig(const nlohmann::json& r);
  nlohmann::json cmdClock(const nlohmann::json& r);
  nlohmann::json cmdScreenshot(const nlohmann::json& r);
  nlohmann::json cmdStats(const nlohmann::json& r);
  nlohmann::json cmdQuit(const nlohmann::json& r);

  GameDriver& m_driver;
  DesktopHost& m_host;
  GameCallbacks m_callbacks;
  LogCollector* m_logs;
  bool m_started = false;
  bool m_quit = false;
  long long m_frames = 0;
};

nlohmann::json HostConfigJson(const HostConfig& config);

}  // namespace desktop
