// The automation commands: parsing, checking fields, driving the game, composing the answers.
#include "desktop/Automation.h"

#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "base/WallClock.h"
#include "desktop/Options.h"
#include "engine/Log.h"

using nlohmann::json;

namespace desktop {
namespace {

// Turns a JSON request into a JSON answer: the line is parsed, its command is looked up in a
// table, refused if it needs a running game that has not started, and otherwise passed to its
// handler. Handlers check their fields before they act on the driver, the host or the clock, and
// report a failure as ok false with an error text. The step and tap commands move the game on
// through runFrames, which keeps the host, the wall clock and the engine in step. Log lines gather
// separately in LogCollector, under its own lock, until a command takes them.
json Ok() { return json{{"ok", true}}; }
json Error(const std::string& message) { return json{{"ok", false}, {"error", message}}; }

// A finite number field; error text when absent or of another type.
bool NumberField(const json& r, const char* name, double& out, std::string& error, const std::string& cmd) {
  auto it = r.find(name);
  if (it == r.end()) {
    error = cmd + ": missing \"" + name + "\"";
    return false;
  }
  // Integers pass too and are converted to double. The finite check covers requests handed
  // straight to handle, since JSON text cannot spell NaN or infinity.
  if (!it->is_number() || !std::isfinite(it->get<double>())) {
    error = cmd + ": \"" + name + "\" must be a number";
    return false;
  }
  out = it->get<double>();
  return true;
}

// Like NumberField, writes out only on success and error only on failure, so callers can chain the
// checks with || and answer with the first error.
bool StringField(const json& r, const char* name, std::string& out, std::string& error,
                 const std::string& cmd) {
  auto it = r.find(name);
  if (it == r.end()) {
    error = cmd + ": missing \"" + name + "\"";
    return false;
  }
  if (!it->is_string()) {
    error = cmd + ": \"" + name + "\" must be a string";
    return false;
  }
  out = it->get<std::string>();
  return true;
}

// Booleans are held in the number field, so any nonzero value reads as true. A kind outside the
// three cases becomes null.
json SettingValue(const Setting& s) {
  switch (s.kind) {
    case SettingKind::String:
      return s.text;
    case SettingKind::Int:
      return s.number;
    case SettingKind::Bool:
      return s.number != 0;
  }
  return nullptr;
}

// A JSON string may carry an escaped NUL, which std::string keeps but a reader of C strings would
// take as the end of the text.
bool HoldsNul(const std::string& text) { return text.find('\0') != std::string::npos; }

// The wall clock stays between 1970 and the end of the year 9999.
bool ClockInRange(double unixSeconds) { return unixSeconds >= 0 && unixSeconds <= kLatestClockSeconds; }

}  // namespace

LogCollector::LogCollector() {
  // The sink holds a bare pointer to this object, so the destructor has to unregister it before
  // the members go away.
  engine::setLogSink([this](const std::string& line) { add(line); });
}

LogCollector::~LogCollector() { engine::setLogSink(nullptr); }

void LogCollector::add(const std::string& line) {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_lines.push_back(line);
  // The buffer stays at kMaxLines: the 20001st line pushes out the oldest and raises m_dropped to
  // 1.
  if (m_lines.size() > kMaxLines) {
    m_lines.pop_front();
    ++m_dropped;
  }
}

std::vector<std::string> LogCollector::take() {
  // The lock covers both the copy and the reset, so a line added from another thread lands in this
  // batch or the next one, never in both or neither.
  std::lock_guard<std::mutex> lock(m_mutex);
  std::vector<std::string> out;
  // One extra slot for the note: after 20003 lines the result is "(3 older lines dropped)"
  // followed by 20000 lines.
  out.reserve(m_lines.size() + 1);
  if (m_dropped) out.push_back("(" + std::to_string(m_dropped) + " older lines dropped)");
  out.insert(out.end(), m_lines.begin(), m_lines.end());
  m_lines.clear();
  m_dropped = 0;
  return out;
}

long ReadRssKb() {
  std::FILE* in = std::fopen("/proc/self/status", "r");
  if (!in) return 0;
  long kb = 0;
  char line[256];
  while (std::fgets(line, sizeof line, in)) {
    if (std::string(line).rfind("VmRSS:", 0) == 0) {
      // Skips the six characters of "VmRSS:"; strtol then passes over the padding and stops at the
      // unit. If no such line is found, kb stays 0.
      kb = std::strtol(line + 6, nullptr, 10);
      break;
    }
  }
  std::fclose(in);
  return kb;
}

// Uses the same keys and value forms that cmdHostConfig reads, so the object can be sent back as
// the fields of a request.
json HostConfigJson(const HostConfig& c) {
  return json{{"installed", c.installed},
              {"storage", c.storage},
              {"upload", c.uploadOk ? "ok" : "fail"},
              {"autocomplete", c.autocomplete}};
}

Automation::Automation(GameDriver& driver, DesktopHost& host, GameCallbacks callbacks, LogCollector* logs)
    : m_driver(driver), m_host(host), m_callbacks(std::move(callbacks)), m_logs(logs) {}

// An indent of -1 selects the compact form without line breaks, which keeps an answer on one line.
std::string Automation::Dump(const json& j) { return j.dump(-1, ' ', false, json::error_handler_t::replace); }

std::string Automation::handleLine(const std::string& line) {
  // With exceptions turned off, a syntax error comes back as a discarded value, which must be
  // tested before the request is used.
  json request = json::parse(line, nullptr, false);
  if (request.is_discarded()) return Dump(Error("malformed line: not valid JSON"));
  return Dump(handle(request));
}

std::string Automation::start() {
  if (m_started) return "the game is already running";
  std::string error = m_driver.start();
  // Set only on success, so a failed start can be tried again and commands that need the game stay
  // refused until then.
  if (error.empty()) m_started = true;
  return error;
}

void Automation::runFrames(long long count) {
  for (long long i = 0; i < count; ++i) {
    // Host callbacks due in this frame run first, while WallClock still shows the time of the
    // previous frame. m_frames rises last, so time() read during a frame gives the moment that
    // frame began. A count of zero or less runs nothing.
    m_host.advance(kFrameSeconds);
    WallClock::Advance(kFrameSeconds);
    m_driver.frame(kFrameSeconds);
    ++m_frames;
  }
}

const Automation::Command* Automation::FindCommand(const std::string& name) {
  // The flag marks commands that work without a running game. A new handler is reachable only
  // through an entry here, and its flag must stay false if it uses the driver's game state.
  static const Command kCommands[] = {
      {"start", &Automation::cmdStart, true},        {"step", &Automation::cmdStep, false},
      {"touch", &Automation::cmdTouch, false},       {"tap", &Automation::cmdTap, false},
      {"back", &Automation::cmdBack, false},         {"pause", &Automation::cmdPause, false},
      {"resume", &Automation::cmdResume, false},     {"scene", &Automation::cmdScene, false},
      {"prefs", &Automation::cmdPrefs, true},        {"setpref", &Automation::cmdSetPref, true},
      {"host", &Automation::cmdHost, false},         {"log", &Automation::cmdLog, false},
      {"callback", &Automation::cmdCallback, false}, {"hostconfig", &Automation::cmdHostConfig, true},
      {"clock", &Automation::cmdClock, true},        {"screenshot", &Automation::cmdScreenshot, false},
      {"stats", &Automation::cmdStats, false},       {"quit", &Automation::cmdQuit, true},
  };
  // The returned pointer refers to the static table, so it stays valid for the life of the
  // program.
  for (const Command& c : kCommands) {
    if (name == c.name) return &c;
  }
  return nullptr;
}

json Automation::handle(const json& r) {
  if (!r.is_object()) return Error("malformed line: a request is a JSON object");
  auto it = r.find("cmd");
  if (it == r.end() || !it->is_string()) return Error("malformed line: missing \"cmd\" (a string)");
  const std::string cmd = it->get<std::string>();
  const Command* command = FindCommand(cmd);
  if (!command) return Error("unknown command '" + cmd + "'");
  // This gate spares the handlers of game commands their own check that the game is running. It
  // comes after the lookup, so an unknown name is reported as unknown even before the start.
  if (!m_started && !command->beforeStart) return Error(cmd + ": the game is not started yet");
  return (this->*command->handler)(r);
}

json Automation::cmdStart(const json&) {
  std::string error = start();
  return error.empty() ? Ok() : Error("start: " + error);
}

json Automation::cmdBack(const json&) {
  m_driver.backKey();
  return Ok();
}

json Automation::cmdPause(const json&) {
  m_driver.enterBackground();
  return Ok();
}

json Automation::cmdResume(const json&) {
  m_driver.enterForeground();
  return Ok();
}

json Automation::cmdScene(const json&) {
  json a = Ok();
  a["scene"] = m_driver.sceneTree();
  return a;
}

json Automation::cmdQuit(const json&) {
  // Only raises a flag: the answer is still returned, and the caller learns of the request through
  // quitRequested.
  m_quit = true;
  return Ok();
}

// Runs enough frames to cover the given seconds: 0.5 gives 30 frames, 0.51 is 30.6 frames and
// gives 31, and 0 runs none and just reports the state.
json Automation::cmdStep(const json& r) {
  std::string error;
  double seconds = 0;
  if (!NumberField(r, "seconds", seconds, error, "step")) return Error(error);
  // Both ends are allowed; the upper one, 3600 seconds, means 216000 frames run before the answer
  // is returned.
  if (seconds < 0 || seconds > kMaxStepSeconds)
    return Error("step: \"seconds\" must be between 0 and " +
                 std::to_string(static_cast<int>(kMaxStepSeconds)));
  // Whole frames, rounded up; a hair of float noise above a whole frame does not add one.
  long long n = static_cast<long long>(std::ceil(seconds / kFrameSeconds - 1e-6));
  if (n < 0) n = 0;
  runFrames(n);
  json a = Ok();
  a["time"] = time();
  // The frames of this step alone, whereas time and total_frames count from the start, including
  // frames run by taps.
  a["frames"] = n;
  a["total_frames"] = m_frames;
  a["ended"] = m_driver.ended();
  return a;
}

// Delivers one touch event and runs no frame, so a drag that should be spread over time needs step
// commands between its events.
json Automation::cmdTouch(const json& r) {
  std::string error, phaseName;
  double x = 0, y = 0;
  if (!StringField(r, "phase", phaseName, error, "touch") || !NumberField(r, "x", x, error, "touch") ||
      !NumberField(r, "y", y, error, "touch"))
    return Error(error);
  TouchPhase phase;
  if (phaseName == "began")
    phase = TouchPhase::Began;
  else if (phaseName == "moved")
    phase = TouchPhase::Moved;
  else if (phaseName == "ended")
    phase = TouchPhase::Ended;
  else if (phaseName == "cancelled")
    phase = TouchPhase::Cancelled;
  else
    return Error("touch: \"phase\" must be one of began, moved, ended, cancelled");
  m_driver.touch(phase, static_cast<float>(x), static_cast<float>(y));
  return Ok();
}

// Sends the press and the release at the same point before a single frame runs, so the engine's
// frame sees both. Unlike touch, it moves virtual time on by 1/60 s.
json Automation::cmdTap(const json& r) {
  std::string error;
  double x = 0, y = 0;
  if (!NumberField(r, "x", x, error, "tap") || !NumberField(r, "y", y, error, "tap")) return Error(error);
  m_driver.touch(TouchPhase::Began, static_cast<float>(x), static_cast<float>(y));
  m_driver.touch(TouchPhase::Ended, static_cast<float>(x), static_cast<float>(y));
  runFrames(1);
  return Ok();
}

// Reads the store through the host, not the game, and so works before the start. Each value keeps
// its JSON type: text, integer or boolean.
json Automation::cmdPrefs(const json&) {
  json prefs = json::object();
  for (const Setting& s : m_host.store().all()) prefs[s.key] = SettingValue(s);
  json a = Ok();
  a["prefs"] = std::move(prefs);
  return a;
}

json Automation::cmdSetPref(const json& r) {
  std::string error, key;
  if (!StringField(r, "key", key, error, "setpref")) return Error(error);
  if (key.empty()) return Error("setpref: \"key\" must not be empty");
  if (HoldsNul(key)) return Error("setpref: \"key\" must not hold a NUL character");
  auto v = r.find("value");
  if (v == r.end()) return Error("setpref: missing \"value\"");
  bool ok;
  // The JSON type of the value picks the type of the setting: "5" is stored as text, 5 as an
  // integer and true as a boolean, while 5.0 is refused.
  if (v->is_string()) {
    const std::string& text = v->get_ref<const std::string&>();
    if (HoldsNul(text)) return Error("setpref: \"value\" must not hold a NUL character");
    ok = m_host.store().setString(key, text);
  } else if (v->is_boolean()) {
    ok = m_host.store().setBool(key, v->get<bool>());
  } else if (v->is_number_integer()) {
    // Unsigned values need their own comparison: 18446744073709551615 read as a signed 64-bit
    // number would become -1 and pass. Here 2147483647 and -2147483648 are accepted and 2147483648
    // is refused.
    bool inRange = v->is_number_unsigned()
                       ? v->get<unsigned long long>() <= static_cast<unsigned long long>(INT_MAX)
                       : (v->get<long long>() >= INT_MIN && v->get<long long>() <= INT_MAX);
    if (!inRange) return Error("setpref: an integer \"value\" must fit in 32 bits");
    ok = m_host.store().setInt(key, static_cast<int>(v->get<long long>()));
  } else {
    return Error("setpref: \"value\" must be a string, an integer or a boolean");
  }
  return ok ? Ok() : Error("setpref: the store refused the write (see log)");
}

json Automation::cmdHost(const json&) {
  json calls = json::array();
  // Taking the calls empties the host's journal, so a call is reported by one host command and not
  // by the next.
  for (HostCall& c : m_host.takeCalls()) calls.push_back(json{{"call", c.call}, {"args", std::move(c.args)}});
  json a = Ok();
  a["calls"] = std::move(calls);
  return a;
}

json Automation::cmdLog(const json&) {
  json a = Ok();
  // Also empties its source. Without a collector the answer still has "lines", as an empty array.
  a["lines"] = m_logs ? json(m_logs->take()) : json::array();
  return a;
}

// Calls one of the game's callbacks at once, without waiting for a frame and independently of the
// completions that DesktopHost simulates. Missing "args" count as an empty array.
json Automation::cmdCallback(const json& r) {
  std::string error, name;
  if (!StringField(r, "name", name, error, "callback")) return Error(error);
  json args = json::array();
  if (auto it = r.find("args"); it != r.end()) {
    if (!it->is_array()) return Error("callback " + name + ": \"args\" must be an array");
    args = *it;
  }
  auto wantArgs = [&](std::initializer_list<json::value_t> types, const char* form) -> bool {
    // The size is compared first, so args[i] is never read out of range. Types must match exactly:
    // a number where text is wanted is refused, which lets the get calls below run without a type
    // error.
    bool good = args.size() == types.size();
    size_t i = 0;
    for (auto t : types) {
      if (!good) break;
      good = args[i].type() == t;
      ++i;
    }
    if (!good) error = "callback " + name + ": \"args\" must be " + form;
    return good;
  };
  auto missing = [&] { return Error("callback " + name + ": not available in this build"); };

  if (name == "CPlusOnResume" || name == "CPlusOnInstall" || name == "OnCompleteRewardedVideo") {
    if (!wantArgs({}, "empty")) return Error(error);
    // Binds to the stored function without copying it. It may be unset, and calling an empty
    // std::function throws, hence the test that follows.
    auto& fn = name == "CPlusOnResume"    ? m_callbacks.onResume
               : name == "CPlusOnInstall" ? m_callbacks.onInstall
                                          : m_callbacks.onCompleteRewardedVideo;
    if (!fn) return missing();
    fn();
    return Ok();
  }
  if (name == "FacebookCallback") {
    if (!wantArgs({json::value_t::string}, "[result text]")) return Error(error);
    if (!m_callbacks.facebookCallback) return missing();
    m_callbacks.facebookCallback(args[0].get<std::string>());
    return Ok();
  }
  if (name == "PostNotification") {
    if (!wantArgs({json::value_t::string, json::value_t::string, json::value_t::boolean},
                  "[name, text, main-thread flag]"))
      return Error(error);
    if (!m_callbacks.postNotification) return missing();
    m_callbacks.postNotification(args[0].get<std::string>(), args[1].get<std::string>(), args[2].get<bool>());
    return Ok();
  }
  return Error(
      "callback: unknown name '" + name +
      "' (CPlusOnResume, CPlusOnInstall, OnCompleteRewardedVideo, FacebookCallback, PostNotification)");
}

json Automation::cmdHostConfig(const json& r) {
  // Edits a copy and stores it only after all the fields have passed, so a bad field leaves the
  // configuration as it was. Absent fields keep their values, and a request with none of them just
  // reads the configuration.
  HostConfig next = m_host.config();
  if (auto it = r.find("installed"); it != r.end()) {
    if (!it->is_array()) return Error("hostconfig: \"installed\" must be an array of store ids");
    // The given list replaces the old one, so an empty array leaves no app installed.
    next.installed.clear();
    for (const json& id : *it) {
      if (!id.is_string()) return Error("hostconfig: \"installed\" must be an array of store ids");
      next.installed.push_back(id.get<std::string>());
    }
  }
  if (auto it = r.find("storage"); it != r.end()) {
    if (!it->is_boolean()) return Error("hostconfig: \"storage\" must be a boolean");
    next.storage = it->get<bool>();
  }
  if (auto it = r.find("upload"); it != r.end()) {
    if (!it->is_string() || (*it != "ok" && *it != "fail"))
      return Error("hostconfig: \"upload\" must be \"ok\" or \"fail\"");
    next.uploadOk = *it == "ok";
  }
  if (auto it = r.find("autocomplete"); it != r.end()) {
    if (!it->is_boolean()) return Error("hostconfig: \"autocomplete\" must be a boolean");
    next.autocomplete = it->get<bool>();
  }
  m_host.config() = next;
  json a = Ok();
  a["hostconfig"] = HostConfigJson(next);
  return a;
}

json Automation::cmdClock(const json& r) {
  bool hasAdvance = r.contains("advance"), hasSet = r.contains("set");
  // Equal flags mean that both fields are present or neither is.
  if (hasAdvance == hasSet) return Error("clock: give exactly one of \"advance\" or \"set\"");
  std::string error;
  double v = 0;
  if (!NumberField(r, hasAdvance ? "advance" : "set", v, error, "clock")) return Error(error);
  if (hasSet) {
    if (v < 0) return Error("clock: \"set\" must be unix seconds, not negative");
    if (!ClockInRange(v))
      return Error("clock: \"set\" must be at most " +
                   std::to_string(static_cast<long long>(kLatestClockSeconds)) +
                   " (the end of the year 9999)");
    WallClock::Set(v);
  } else {
    // The limit applies to the resulting time, so negative steps are allowed: from 100, an advance
    // of -40 gives 60 and one of -101 is refused.
    if (!ClockInRange(WallClock::NowPrecise() + v))
      return Error("clock: \"advance\" must keep the clock between 1970 and the end of the year 9999");
    // Advance does nothing to the real clock, so the clock is first fixed at its present reading.
    // After that it no longer follows the system and moves with runFrames and this command.
    if (!WallClock::IsFixed()) WallClock::Set(WallClock::NowPrecise());
    // Only the wall clock jumps: m_frames and the host's own time stay put, so callbacks queued in
    // the host come no nearer.
    WallClock::Advance(v);
  }
  json a = Ok();
  a["clock"] = WallClock::NowPrecise();
  return a;
}

json Automation::cmdScreenshot(const json& r) {
  std::string error, path;
  if (!StringField(r, "path", path, error, "screenshot")) return Error(error);
  if (path.empty()) return Error("screenshot: \"path\" must not be empty");
  if (HoldsNul(path)) return Error("screenshot: \"path\" must not hold a NUL character");
  // The driver answers with an error text, empty on success.
  error = m_driver.screenshot(path);
  if (!error.empty()) return Error("screenshot: " + error);
  json a = Ok();
  a["path"] = path;
  return a;
}

json Automation::cmdStats(const json&) {
  FrameStats s = m_driver.stats();
  json a = Ok();
  // These counts come from the driver, while "time" below is worked out from this class's own
  // m_frames.
  a["frames"] = s.framesTicked;
  a["drawn"] = s.framesDrawn;
  a["update_ms"] = s.meanUpdateMs;
  a["draw_ms"] = s.meanDrawMs;
  a["rss_kb"] = ReadRssKb();
  a["time"] = time();
  a["ended"] = m_started && m_driver.ended();
  return a;
}

}  // namespace desktop
