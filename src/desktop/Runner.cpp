// The executable's modes on the session shell: the window loop, the headless runs and the automation loop.
#include "desktop/Runner.h"

#include <SDL.h>
#include <stdlib.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "desktop/Browser.h"
#include "desktop/LogFilter.h"
#include "desktop/SceneQuery.h"
#include "desktop/Shell.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Renderer.h"
#include "engine/StillCache.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace desktop {
namespace {

// The host's writable folder; a temporary one (removed at the end) for a store kept in memory.
class MainFolder {
 public:
  explicit MainFolder(const Options& o) {
    std::error_code ec;
    if (!o.mainFolder.empty()) {
      m_path = o.mainFolder;
    } else if (o.store != ":memory:") {
      m_path = fs::absolute(fs::path(o.store), ec).parent_path().string();
    } else {
      std::string tmpl = (fs::temp_directory_path(ec) / "zentaro-main-XXXXXX").string();
      if (mkdtemp(tmpl.data())) {
        m_path = tmpl;
        m_temporary = true;
      } else {
        m_path = fs::temp_directory_path(ec).string();
      }
    }
    // Shared pictures go to <folder>/.temp/, which a phone host's folder already has.
    fs::create_directories(fs::path(m_path) / ".temp", ec);
    if (ec) engine::log("main folder %s: %s", m_path.c_str(), ec.message().c_str());
  }
  ~MainFolder() {
    std::error_code ec;
    if (m_temporary) fs::remove_all(m_path, ec);
  }
  MainFolder(const MainFolder&) = delete;
  MainFolder& operator=(const MainFolder&) = delete;
  const std::string& path() const { return m_path; }

 private:
  std::string m_path;
  bool m_temporary = false;
};

void WriteLine(std::FILE* out, const std::string& line) {
  std::fputs(line.c_str(), out);
  std::fputc('\n', out);
  std::fflush(out);
}

json StatsJson(Automation& automation) { return automation.handle(json{{"cmd", "stats"}}); }

int RunAutomationLoop(Automation& automation, std::istream& in, std::FILE* out) {
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    WriteLine(out, automation.handleLine(line));
    if (automation.quitRequested()) break;
  }
  return 0;
}

// The headless demo: a scripted walk through the screens, run through the automation's commands
// as a test would play it, finding what to tap in the scene tree; a screenshot after each step.
class Demo {
 public:
  Demo(Automation& automation, const Options& o)
      : m_automation(automation),
        m_out(o.out),
        m_pause(std::max(1.0, o.demoSeconds / 6)),
        m_catalogue(ReadCatalogue((fs::path(o.assets) / "pics.txt").string())) {}

  int run(std::FILE* out);

 private:
  enum class Do { Wait, TapButton, TapTexture, Solve, Back };
  struct Step {
    Do what;
    std::string target;  // a button's caption or a texture's file name
    double seconds;      // frames run after the step; < 0: the demo's pause
    const char* shot;    // the screenshot taken after it, if any
  };

  static std::vector<Step> Script();
  void play(const Step& step);

  json scene() { return m_automation.handle(json{{"cmd", "scene"}}).value("scene", json()); }
  void seconds(double s) { m_automation.runFrames(std::llround(s * 60)); }
  void shot(const char* what);
  void tapAt(double x, double y) { m_automation.handle(json{{"cmd", "tap"}, {"x", x}, {"y", y}}); }
  void tap(const json& node, const std::string& what);
  void solve();

  Automation& m_automation;
  std::string m_out;
  double m_pause;
  std::vector<CatalogueEntry> m_catalogue;
  int m_shots = 1;
};

int Demo::run(std::FILE* out) {
  std::error_code ec;
  fs::create_directories(m_out, ec);
  if (ec) {
    engine::log("demo: cannot make %s: %s", m_out.c_str(), ec.message().c_str());
    return 1;
  }
  std::string error = m_automation.start();
  if (!error.empty()) {
    engine::log("demo: start failed: %s", error.c_str());
    return 1;
  }
  for (const Step& step : Script()) play(step);
  json stats = StatsJson(m_automation);
  stats.erase("ok");
  stats["screenshots"] = m_out;
  WriteLine(out, Automation::Dump(stats));
  return 0;
}

// 1. Splash and landing screen; 2. PLAY (or the daily challenge, when one is ready): the level
// list, whose playable card opens the next puzzle; 3. the answer tiles, then the end-of-level
// panel; 4. CONTINUE to the next puzzle, then back to the level list and the landing screen.
std::vector<Demo::Step> Demo::Script() {
  return {{Do::Wait, "", 0.2, "splash"},         {Do::Wait, "", 2.2, "landing"},
          {Do::TapButton, "PLAY", -1, "levels"}, {Do::TapTexture, "start.png", -1, "puzzle"},
          {Do::Solve, "", -1, "solved"},         {Do::TapButton, "CONTINUE", -1, "next-puzzle"},
          {Do::Back, "", 1.0, "back-levels"},    {Do::Back, "", 1.0, "back-landing"}};
}

void Demo::play(const Step& step) {
  switch (step.what) {
    case Do::Wait:
      break;
    case Do::TapButton:
      tap(FindButton(scene(), step.target), step.target);
      break;
    case Do::TapTexture:
      tap(FindNode(scene(),
                   [&](const json& n) {
                     return n.value("shown", false) && n["texture"].is_string() &&
                            n["texture"].get<std::string>().find(step.target) != std::string::npos;
                   }),
          step.target);
      break;
    case Do::Solve:
      solve();
      break;
    case Do::Back:
      m_automation.handle(json{{"cmd", "back"}});
      break;
  }
  seconds(step.seconds < 0 ? m_pause : step.seconds);
  if (step.shot) shot(step.shot);
}

void Demo::shot(const char* what) {
  char name[48];
  std::snprintf(name, sizeof name, "%02d-%s.png", m_shots++, what);
  json a = m_automation.handle(json{{"cmd", "screenshot"}, {"path", (fs::path(m_out) / name).string()}});
  engine::log("demo: %s %s", name, Automation::Dump(a).c_str());
}

void Demo::tap(const json& node, const std::string& what) {
  if (node.is_null()) {
    engine::log("demo: no %s to tap", what.c_str());
    return;
  }
  auto [x, y] = Centre(node);
  tapAt(x, y);
}

void Demo::solve() {
  const json tree = scene();
  const CatalogueEntry* entry = PuzzleOnShow(m_catalogue, tree);
  if (!entry) {
    engine::log("demo: no puzzle on show");
    return;
  }
  for (const Tile& tile : AnswerTilesToPlay(*entry, tree)) {
    tapAt(tile.x, tile.y);
    seconds(0.4);
  }
}

int RunHeadless(Automation& automation, const Options& o, std::FILE* out) {
  std::string error = automation.start();
  if (!error.empty()) {
    engine::log("start failed: %s", error.c_str());
    return 1;
  }
  automation.runFrames(std::llround(o.demoSeconds * 60));
  json stats = StatsJson(automation);
  stats.erase("ok");
  WriteLine(out, Automation::Dump(stats));
  return 0;
}

// Window pixels to points: the window may be resized, the game keeps its size in points.
PixelScale WindowScale(const Options& o) {
  auto& director = engine::Director::instance();
  SDL_Window* window = director.renderer() ? director.renderer()->sdlWindow() : nullptr;
  int ww = o.windowWidth(), wh = o.windowHeight();
  if (window) SDL_GetWindowSize(window, &ww, &wh);
  PixelScale scale;
  if (ww > 0) scale.x = static_cast<float>(o.windowWidth()) / static_cast<float>(ww);
  if (wh > 0) scale.y = static_cast<float>(o.windowHeight()) / static_cast<float>(wh);
  return scale;
}

// The input that arrived, waiting until the next frame is due unless input comes first; false
// when the window was closed.
bool PumpWindowEvents(Shell& shell, FramePacer& pacer) {
  SDL_Event ev;
  if (!SDL_WaitEventTimeout(&ev, pacer.waitMilliseconds())) return true;
  do {
    if (ev.type == SDL_QUIT) return false;
    shell.handleInput(ev, WindowScale(shell.options()));
  } while (SDL_PollEvent(&ev));
  pacer.inputArrived();
  return true;
}

// The best scores and achievements kept in the store, on standard output.
int PrintStats(const Options& o, std::FILE* out) {
  SettingsStore store(o.store);
  for (const std::string& line : PlayRecordLines(store)) WriteLine(out, line);
  return 0;
}

// The page to show for "more apps": the folder of a promotion list on the web; none for the
// bundled list (a file).
std::string PromotionPage(const std::string& listUrl) {
  if (!IsBrowsableAddress(listUrl)) return {};
  const size_t hostStart = listUrl.find("//") + 2;
  const size_t lastSlash = listUrl.rfind('/');
  return lastSlash < hostStart ? listUrl + "/" : listUrl.substr(0, lastSlash + 1);
}

// Real-time frames in a window until it is closed or the game ends itself.
int RunWindow(Shell& shell) {
  if (!shell.start()) return 1;
  engine::log("zentaro: playing in a %dx%d window (--verbose shows every host call)",
              shell.options().windowWidth(), shell.options().windowHeight());
  FramePacer pacer;
  while (!shell.ended() && PumpWindowEvents(shell, pacer)) {
    const double seconds = pacer.take();
    if (seconds < 0) continue;
    shell.frame(seconds);
    pacer.idle(shell.driver().secondsUntilDue());
  }
  return 0;
}

}  // namespace

int RunDesktop(const Options& o, std::istream& commands, std::FILE* answers) {
  // A player's terminal shows the game's warnings, not its traces; automation keeps every line.
  if (!o.verbose && !o.automation)
    engine::setStderrFilter([](const std::string& line) { return !IsTraceLine(line); });
  if (o.stats) return PrintStats(o, answers);
  if (o.reset) {
    std::string aside = MoveStoreAside(o.store, "reset");
    if (!aside.empty()) engine::log("settings: starting afresh; the old store is now %s", aside.c_str());
  }
  // Headless time is virtual: the wall clock starts now and then moves only with the frames run.
  ApplyProcessOptions(o, o.headless);
  engine::StillCache::setEnabled(!o.noStillCache);
  MainFolder mainFolder(o);
  Shell shell(o, ShellPlace{o.store, mainFolder.path(), o.headless, o.automation});
  HostConfig& host = shell.host().config();
  host.openLinks = !o.headless && !o.noBrowser;
  host.moreAppsPage = PromotionPage(o.promoUrl);
  Automation& automation = shell.automation();
  if (o.automation) return RunAutomationLoop(automation, commands, answers);
  if (o.demo) return Demo(automation, o).run(answers);
  if (o.headless) return RunHeadless(automation, o, answers);
  return RunWindow(shell);
}

}  // namespace desktop
