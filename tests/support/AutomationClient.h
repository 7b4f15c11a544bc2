// AutomationClient: drives the zentaro executable over its automation protocol (one JSON request a
// line on standard input, one answer a line on standard output) and reads the game from the scene
// tree, down to playing a puzzle by its tiles' colours.
#pragma once
#include <sys/types.h>

#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "desktop/SceneQuery.h"

namespace automation {

using nlohmann::json;

using desktop::CatalogueEntry;
using desktop::Centre;
using desktop::FindButton;
using desktop::FindClass;
using desktop::FindNode;
using desktop::ForEachNode;
using desktop::GameTiles;
using desktop::IsAnswer;
using desktop::PuzzleId;
using desktop::ReadCatalogue;
using desktop::Tile;

class AutomationClient {
 public:
  // Starts executable with args (e.g. --headless --automation --store PATH); environment entries
  // "NAME=value" are added to the child's.
  AutomationClient(const std::string& executable, const std::vector<std::string>& args,
                   const std::vector<std::string>& environment = {});
  // Closes standard input (the game ends cleanly) and waits for the process.
  ~AutomationClient();
  AutomationClient(const AutomationClient&) = delete;
  AutomationClient& operator=(const AutomationClient&) = delete;

  // Sends one request and returns its answer; {"ok":false,"error":...} when the process is gone.
  json Send(const json& request);
  bool Ok(const json& request) { return Send(request).value("ok", false); }

  json Start() { return Send({{"cmd", "start"}}); }
  json Step(double seconds) { return Send({{"cmd", "step"}, {"seconds", seconds}}); }
  json Tap(double x, double y) { return Send({{"cmd", "tap"}, {"x", x}, {"y", y}}); }
  json TapNode(const json& node);
  json Back() { return Send({{"cmd", "back"}}); }
  json Scene();                    // the tree ("scene" field), null json on failure
  json Prefs();                    // the settings object
  std::vector<json> HostCalls();   // since the last call
  std::vector<std::string> Log();  // since the last call; also kept in AllLog()
  json ClockAdvance(double seconds) { return Send({{"cmd", "clock"}, {"advance", seconds}}); }
  json Callback(const std::string& name, const json& args) {
    return Send({{"cmd", "callback"}, {"name", name}, {"args", args}});
  }
  // Quits and waits; the exit code (-1 when it did not exit normally).
  int Quit();

  // Taps every answer tile of the open puzzle (colours read from the catalogue) with frames in
  // between; false when no puzzle or no answer tile is found. Wrong taps: taps that many decoys first.
  bool SolvePuzzle(const std::vector<CatalogueEntry>& catalogue, int wrongTaps = 0, double pause = 0.25);
  // Taps up to n decoy tiles of the open puzzle (tiles whose colour is not an answer).
  int TapDecoys(const std::vector<CatalogueEntry>& catalogue, int n, double pause = 0.1);
  // The catalogue record of the puzzle shown, if any.
  std::optional<CatalogueEntry> OpenPuzzle(const std::vector<CatalogueEntry>& catalogue);

  const std::vector<std::string>& AllLog() const { return m_allLog; }
  const std::vector<json>& AllHostCalls() const { return m_allCalls; }

 private:
  bool WriteLine(const std::string& line);
  bool ReadLine(std::string& line);

  pid_t m_pid = -1;
  int m_in = -1, m_out = -1;
  std::string m_buffer;
  std::vector<std::string> m_allLog;
  std::vector<json> m_allCalls;
  int m_exit = -1;
  bool m_waited = false;
};

}  // namespace automation
