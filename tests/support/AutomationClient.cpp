// AutomationClient: the child process and its pipes, one request and one answer at a time, and
// readers of the scene tree and the catalogue.
#include "support/AutomationClient.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>

namespace automation {

// Runs the game as a child process and talks to it over two pipes, one request line and then one
// answer line, so an answer belongs to its request by order alone. Commands go through Send, which
// turns a broken pipe or an unreadable answer into an object with ok false, and the readers then
// fall back to empty values. The puzzle helpers match the id in the scene tree to a catalogue
// entry and tap tiles by colour. Quit and the destructor close the child's input before they wait
// for it.
AutomationClient::AutomationClient(const std::string& executable, const std::vector<std::string>& args,
                                   const std::vector<std::string>& environment) {
  int in[2], out[2];
  if (pipe(in) != 0) return;
  if (pipe(out) != 0) {
    close(in[0]);
    close(in[1]);
    return;
  }
  m_pid = fork();
  if (m_pid == 0) {
    dup2(in[0], STDIN_FILENO);
    dup2(out[1], STDOUT_FILENO);
    // After dup2 the originals must go: a write end of the input pipe kept here would stop the
    // child from ever seeing end of file.
    close(in[0]);
    close(in[1]);
    close(out[0]);
    close(out[1]);
    for (const std::string& e : environment) putenv(const_cast<char*>(e.c_str()));
    std::vector<std::string> copy = args;
    std::string exe = executable;
    std::vector<char*> argv{exe.data()};
    for (std::string& a : copy) argv.push_back(a.data());
    argv.push_back(nullptr);
    execv(exe.c_str(), argv.data());
    // Reached only when execv fails. _exit skips the exit handlers and stdio buffers copied from
    // the parent, and Quit then returns 127.
    _exit(127);
  }
  close(in[0]);
  // With this write end still open, ReadLine would block after the child's death instead of
  // getting end of file.
  close(out[1]);
  m_in = in[1];
  m_out = out[0];
  // Makes a write to a dead child return an error, which WriteLine reports as false, instead of
  // killing the test process. The setting holds for the whole process.
  signal(SIGPIPE, SIG_IGN);
}

AutomationClient::~AutomationClient() {
  if (m_in >= 0) close(m_in);
  m_in = -1;
  if (m_pid > 0 && !m_waited) {
    int status = 0;
    waitpid(m_pid, &status, 0);
  }
  if (m_out >= 0) close(m_out);
}

bool AutomationClient::WriteLine(const std::string& line) {
  if (m_in < 0) return false;
  std::string text = line + "\n";
  size_t done = 0;
  while (done < text.size()) {
    // A pipe may accept only part of the text, so the loop continues from the bytes already
    // written.
    ssize_t n = write(m_in, text.data() + done, text.size() - done);
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

bool AutomationClient::ReadLine(std::string& line) {
  for (;;) {
    // One read may bring half a line or more than one; what follows the newline stays in m_buffer
    // for the next call.
    size_t eol = m_buffer.find('\n');
    if (eol != std::string::npos) {
      line = m_buffer.substr(0, eol);
      m_buffer.erase(0, eol + 1);
      return true;
    }
    if (m_out < 0) return false;
    char buf[65536];
    ssize_t n = read(m_out, buf, sizeof buf);
    if (n <= 0) return false;
    m_buffer.append(buf, static_cast<size_t>(n));
  }
}

json AutomationClient::Send(const json& request) {
  std::string line;
  if (!WriteLine(request.dump()) || !ReadLine(line))
    return {{"ok", false}, {"error", "the game is not running"}};
  // The false argument turns exceptions off, so bad text comes back as a discarded value.
  json answer = json::parse(line, nullptr, false);
  if (answer.is_discarded()) return {{"ok", false}, {"error", "not JSON: " + line}};
  return answer;
}

json AutomationClient::TapNode(const json& node) {
  if (node.is_null()) return {{"ok", false}, {"error", "no node to tap"}};
  auto [x, y] = Centre(node);
  return Tap(x, y);
}

json AutomationClient::Scene() {
  json a = Send({{"cmd", "scene"}});
  return a.value("ok", false) ? a["scene"] : json();
}

json AutomationClient::Prefs() {
  json a = Send({{"cmd", "prefs"}});
  return a.value("ok", false) ? a["prefs"] : json::object();
}

std::vector<json> AutomationClient::HostCalls() {
  json a = Send({{"cmd", "host"}});
  std::vector<json> calls;
  if (a.value("ok", false))
    for (const json& c : a["calls"]) calls.push_back(c);
  m_allCalls.insert(m_allCalls.end(), calls.begin(), calls.end());
  return calls;
}

std::vector<std::string> AutomationClient::Log() {
  json a = Send({{"cmd", "log"}});
  std::vector<std::string> lines;
  if (a.value("ok", false))
    for (const json& l : a["lines"]) lines.push_back(l.get<std::string>());
  m_allLog.insert(m_allLog.end(), lines.begin(), lines.end());
  return lines;
}

int AutomationClient::Quit() {
  if (m_waited) return m_exit;
  Send({{"cmd", "quit"}});
  // Closed even if the quit request failed, so that the wait below does not depend on an answer.
  if (m_in >= 0) close(m_in);
  m_in = -1;
  int status = 0;
  if (m_pid > 0) waitpid(m_pid, &status, 0);
  m_waited = true;
  m_exit = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return m_exit;
}

std::optional<CatalogueEntry> AutomationClient::OpenPuzzle(const std::vector<CatalogueEntry>& catalogue) {
  std::string id = PuzzleId(Scene());
  for (const CatalogueEntry& e : catalogue)
    if (e.id == id) return e;
  return std::nullopt;
}

int AutomationClient::TapDecoys(const std::vector<CatalogueEntry>& catalogue, int n, double pause) {
  json tree = Scene();
  std::string id = PuzzleId(tree);
  auto it =
      std::find_if(catalogue.begin(), catalogue.end(), [&](const CatalogueEntry& e) { return e.id == id; });
  if (it == catalogue.end()) return 0;
  int tapped = 0;
  for (const Tile& t : GameTiles(tree)) {
    if (tapped >= n) break;
    if (!t.shown || t.width <= 0 || IsAnswer(*it, t.colour)) continue;
    Tap(t.x, t.y);
    Step(pause);
    ++tapped;
  }
  return tapped;
}

bool AutomationClient::SolvePuzzle(const std::vector<CatalogueEntry>& catalogue, int wrongTaps,
                                   double pause) {
  if (wrongTaps > 0) TapDecoys(catalogue, wrongTaps);
  // Read after the decoy taps, so the tiles and slots include their effect.
  json tree = Scene();
  std::string id = PuzzleId(tree);
  auto it =
      std::find_if(catalogue.begin(), catalogue.end(), [&](const CatalogueEntry& e) { return e.id == id; });
  if (it == catalogue.end()) return false;
  std::vector<Tile> slots = GameTiles(tree, true);
  int tapped = 0;
  for (const Tile& t : GameTiles(tree)) {
    if (!t.shown || !IsAnswer(*it, t.colour)) continue;
    // A tile already sitting on a slot was played before.
    bool placed = std::any_of(slots.begin(), slots.end(), [&](const Tile& s) {
      // Less than 1 apart on both axes counts as placed: a tile at x 100.4 matches a slot at 100,
      // one at 101 does not.
      return std::abs(s.x - t.x) < 1 && std::abs(s.y - t.y) < 1;
    });
    if (placed) continue;
    Tap(t.x, t.y);
    Step(pause);
    ++tapped;
  }
  // With nothing left to tap, the presence of slots still counts as success.
  return tapped > 0 || !slots.empty();
}

}  // namespace automation
