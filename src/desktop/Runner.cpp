// The executable's modes: the session objects, the window loop, the headless runs and the automation loop.
#include "desktop/Runner.h"

#include <SDL.h>
#include <stdlib.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <string>

#include "base/Globals.h"
#include "base/Random48.h"
#include "base/WallClock.h"
#include "desktop/Automation.h"
#include "desktop/DesktopHost.h"
#include "desktop/EngineDriver.h"
#include "desktop/SettingsStore.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Renderer.h"
#include "frame/HostCallbacks.h"
#include "game/EndLevelLayer.h"
#include "game/GameLayer.h"
#include "menus/LandingLayer.h"
#include "menus/PackLayer.h"
#include "model/MyGame.h"
#include "promo/CrossPromo.h"
#include "toolkit/MyButton.h"
#include "toolkit/MySprite.h"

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

class HostInstall {
 public:
  explicit HostInstall(Host& host) { SetHost(&host); }
  ~HostInstall() { SetHost(nullptr); }
  HostInstall(const HostInstall&) = delete;
  HostInstall& operator=(const HostInstall&) = delete;
};

// The wait before a frame due in `left`: whole milliseconds rounded up, 0 only when it is due.
int WaitMilliseconds(std::chrono::steady_clock::duration left) {
  if (left <= std::chrono::steady_clock::duration::zero()) return 0;
  return static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(left).count());
}

// When a frame would do nothing (no change, action or update; the next timer later), the window
// waits for input up to that timer. At most a quarter second: work handed over by other threads
// and the host's own clock are looked at that often.
std::chrono::steady_clock::time_point IdleUntil(std::chrono::steady_clock::time_point now,
                                                double secondsUntilDue) {
  const double wait = std::min(secondsUntilDue, 0.25);
  return now +
         std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(wait));
}

HostCallbackSink RealHostSink() {
  HostCallbackSink sink;
  sink.completeRewardedVideo = [] { HostCallbacks::OnCompleteRewardedVideo(); };
  sink.facebookCallback = [](const std::string& result) { HostCallbacks::FacebookCallback(result); };
  sink.postNotification = [](const std::string& name, const std::string& text, bool mainThread) {
    HostCallbacks::PostNotification(name, text, mainThread);
  };
  return sink;
}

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

// The screen layer on show: the first child of the real scene (the incoming one of a transition).
template <class T>
T* ScreenOnShow() {
  engine::Scene* scene = engine::Director::instance().getCurrentScene();
  if (!scene || scene->getChildrenCount() == 0) return nullptr;
  return dynamic_cast<T*>(scene->getChildren()[0]);
}

int RunDemo(Automation& automation, const Options& o, std::FILE* out) {
  std::error_code ec;
  fs::create_directories(o.out, ec);
  if (ec) {
    engine::log("demo: cannot make %s: %s", o.out.c_str(), ec.message().c_str());
    return 1;
  }
  std::string error = automation.start();
  if (!error.empty()) {
    engine::log("demo: start failed: %s", error.c_str());
    return 1;
  }
  auto seconds = [&](double s) { automation.runFrames(std::llround(s * 60)); };
  int n = 1;
  auto shot = [&](const char* what) {
    char name[48];
    std::snprintf(name, sizeof name, "%02d-%s.png", n++, what);
    json a = automation.handle(json{{"cmd", "screenshot"}, {"path", (fs::path(o.out) / name).string()}});
    engine::log("demo: %s %s", name, Automation::Dump(a).c_str());
  };
  auto tapAt = [&](engine::Vec2 p) { automation.handle(json{{"cmd", "tap"}, {"x", p.x}, {"y", p.y}}); };
  auto tap = [&](engine::Node* node, const char* what) {
    if (!node) {
      engine::log("demo: no %s to tap", what);
      return false;
    }
    const engine::Rect box = node->getWorldBoundingBox();
    tapAt({box.midX(), box.midY()});
    return true;
  };
  const double pause = std::max(1.0, o.demoSeconds / 6);

  // 1. Splash, then the landing screen with its buttons popped in.
  seconds(0.2);
  shot("splash");
  seconds(2.2);
  shot("landing");
  // 2. PLAY (or the daily challenge, when one is ready): the level list.
  if (auto* landing = ScreenOnShow<LandingLayer>()) tap(landing->PlayButton(), "PLAY");
  seconds(pause);
  shot("levels");
  // 3. The card in progress opens the next puzzle.
  if (auto* pack = ScreenOnShow<PackLayer>()) {
    for (const MyScrollItem& card : pack->Cards()) {
      if (card.m_arrangement != PackInProgress) continue;
      const engine::Rect& r = card.m_rect;
      tapAt({r.midX(), Height - (r.origin.y + r.size.height - 60 * MyScaleFull - pack->ScrollOffset())});
      break;
    }
  }
  seconds(pause);
  shot("puzzle");
  // 4. The answer tiles, one by one, then the end-of-level panel.
  if (auto* game = ScreenOnShow<GameLayer>(); game && game->Game()) {
    const auto& tiles = game->Game()->m_tiles;
    for (size_t i = 0; i < tiles.size() && i < game->Tiles().size(); ++i) {
      if (!tiles[i].m_answer || tiles[i].m_played) continue;
      tap(game->Tiles()[i].get(), "tile");
      seconds(0.4);
    }
  }
  seconds(pause);
  shot("solved");
  // 5. CONTINUE to the next puzzle, then back to the level list and the landing screen.
  if (auto* game = ScreenOnShow<GameLayer>(); game && game->EndLevel() && game->EndLevel()->IsShown())
    tap(game->EndLevel()->ContinueButton(), "CONTINUE");
  seconds(pause);
  shot("next-puzzle");
  automation.handle(json{{"cmd", "back"}});
  seconds(1.0);
  shot("back-levels");
  automation.handle(json{{"cmd", "back"}});
  seconds(1.0);
  shot("back-landing");

  json stats = StatsJson(automation);
  stats.erase("ok");
  stats["screenshots"] = o.out;
  WriteLine(out, Automation::Dump(stats));
  return 0;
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

// Mouse = the single touch, Escape / Backspace / AC Back = the back key, closing the window ends the game.
int RunWindow(Automation& automation, EngineDriver& driver, DesktopHost& host, const Options& o) {
  std::string error = automation.start();
  if (!error.empty()) {
    engine::log("start failed: %s", error.c_str());
    return 1;
  }
  auto& director = engine::Director::instance();
  SDL_Window* window = director.renderer() ? director.renderer()->sdlWindow() : nullptr;
  const float pointsH = static_cast<float>(o.windowHeight()), pointsW = static_cast<float>(o.windowWidth());
  auto toPoints = [&](int x, int y) {
    int ww = o.windowWidth(), wh = o.windowHeight();
    if (window) SDL_GetWindowSize(window, &ww, &wh);
    float px = ww > 0 ? x * pointsW / ww : static_cast<float>(x);
    float py = wh > 0 ? y * pointsH / wh : static_cast<float>(y);
    return std::pair<float, float>(px, pointsH - py);
  };

  using clock = std::chrono::steady_clock;
  const auto frameTime = std::chrono::microseconds(16667);
  auto last = clock::now();
  auto nextFrame = last + frameTime;
  bool running = true, mouseDown = false;
  while (running && !driver.ended()) {
    SDL_Event ev;
    // Sleeps until the next frame is due unless input arrives first. SDL waits in whole
    // milliseconds and a 0 ms wait only polls, so a part of a millisecond is waited as a whole one.
    if (SDL_WaitEventTimeout(&ev, WaitMilliseconds(nextFrame - clock::now()))) {
      do {
        switch (ev.type) {
          case SDL_QUIT:
            running = false;
            break;
          case SDL_MOUSEBUTTONDOWN:
            if (ev.button.button == SDL_BUTTON_LEFT) {
              auto [x, y] = toPoints(ev.button.x, ev.button.y);
              mouseDown = true;
              driver.touch(TouchPhase::Began, x, y);
            }
            break;
          case SDL_MOUSEMOTION:
            if (mouseDown) {
              auto [x, y] = toPoints(ev.motion.x, ev.motion.y);
              driver.touch(TouchPhase::Moved, x, y);
            }
            break;
          case SDL_MOUSEBUTTONUP:
            if (ev.button.button == SDL_BUTTON_LEFT && mouseDown) {
              auto [x, y] = toPoints(ev.button.x, ev.button.y);
              mouseDown = false;
              driver.touch(TouchPhase::Ended, x, y);
            }
            break;
          case SDL_KEYDOWN:
            if (!ev.key.repeat && (ev.key.keysym.sym == SDLK_ESCAPE || ev.key.keysym.sym == SDLK_BACKSPACE ||
                                   ev.key.keysym.sym == SDLK_AC_BACK))
              driver.backKey();
            break;
          case SDL_WINDOWEVENT:
            if (ev.window.event == SDL_WINDOWEVENT_MINIMIZED) {
              driver.enterBackground();
            } else if (ev.window.event == SDL_WINDOWEVENT_RESTORED) {
              // A phone host restarts the loop and then reports the return to the game.
              driver.enterForeground();
              HostCallbacks::OnResume();
            }
            break;
          default:
            break;
        }
      } while (running && SDL_PollEvent(&ev));
      nextFrame = std::min(nextFrame, last + frameTime);  // input may have started something
    }
    auto now = clock::now();
    if (now < nextFrame) continue;
    double dt = std::min(0.25, std::chrono::duration<double>(now - last).count());
    last = now;
    nextFrame += frameTime;
    if (nextFrame < now) nextFrame = now + frameTime;
    host.advance(dt);
    WallClock::Advance(dt);
    driver.frame(dt);
    nextFrame = std::max(nextFrame, IdleUntil(now, driver.secondsUntilDue()));
  }
  return 0;
}

}  // namespace

int RunDesktop(const Options& o, std::istream& commands, std::FILE* answers) {
  if (o.seed) Random48::SetFixedSeed(*o.seed);
  if (o.clock) {
    WallClock::Set(*o.clock);
  } else if (o.headless) {
    // Headless time is virtual: the wall clock starts now and then moves only with the frames run.
    WallClock::Set(WallClock::NowPrecise());
  }
  if (!o.promoUrl.empty()) {
    engine::log("promotion list address: %s", o.promoUrl.c_str());
    CrossPromo::SetListUrl(o.promoUrl);
  }

  std::unique_ptr<LogCollector> logs;
  if (o.automation) logs = std::make_unique<LogCollector>();

  SettingsStore store(o.store);
  DesktopHost host(store, RealHostSink());
  HostInstall install(host);
  MainFolder mainFolder(o);
  StartupValues values{o.versionName, o.density, o.deviceSize, mainFolder.path(), o.assets};
  EngineDriver driver(o.windowWidth(), o.windowHeight(), values, o.headless);
  Automation automation(driver, host, RealGameCallbacks(), logs.get());

  if (o.automation) return RunAutomationLoop(automation, commands, answers);
  if (o.demo) return RunDemo(automation, o, answers);
  if (o.headless) return RunHeadless(automation, o, answers);
  return RunWindow(automation, driver, host, o);
}

}  // namespace desktop
