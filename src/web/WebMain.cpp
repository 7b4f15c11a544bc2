// The page's entry: options from the page, the settings store in IndexedDB, frames on the browser's animation
// frames.
#include <SDL.h>
#include <emscripten.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "base/Random48.h"
#include "base/WallClock.h"
#include "desktop/Automation.h"
#include "desktop/DesktopHost.h"
#include "desktop/EngineDriver.h"
#include "desktop/Options.h"
#include "desktop/SettingsStore.h"
#include "engine/Director.h"
#include "engine/HttpClient.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "frame/HostCallbacks.h"
#include "promo/CrossPromo.h"
#include "web/StoreSync.h"

// EM_ASM's JavaScript names its arguments $0, $1...
#pragma clang diagnostic ignored "-Wdollar-in-identifier-extension"

namespace {

using desktop::TouchPhase;

constexpr const char* kStorePath = "/save/settings.db";
// The host's writable folder (shared pictures); it is not kept between visits.
constexpr const char* kMainFolder = "/tmp/zentaro";

desktop::HostCallbackSink RealHostSink() {
  desktop::HostCallbackSink sink;
  sink.completeRewardedVideo = [] { HostCallbacks::OnCompleteRewardedVideo(); };
  sink.facebookCallback = [](const std::string& result) { HostCallbacks::FacebookCallback(result); };
  sink.postNotification = [](const std::string& name, const std::string& text, bool mainThread) {
    HostCallbacks::PostNotification(name, text, mainThread);
  };
  return sink;
}

void Event(const char* name, double value) {
  EM_ASM({ Module.zentaroEvent(UTF8ToString($0), $1); }, name, value);
}

// Everything one visit of the page runs on, built once the save folder is loaded.
class Session {
 public:
  explicit Session(const desktop::Options& o)
      : m_options(o),
        m_store(kStorePath),
        m_host(m_store, RealHostSink()),
        m_driver(o.windowWidth(), o.windowHeight(),
                 desktop::StartupValues{o.versionName, o.density, o.deviceSize, kMainFolder, o.assets},
                 false),
        m_automation(m_driver, m_host, desktop::RealGameCallbacks(), &m_logs) {
    SetHost(&m_host);
  }
  ~Session() { SetHost(nullptr); }
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  bool start() {
    std::string error = m_automation.start();
    if (!error.empty()) {
      engine::log("start failed: %s", error.c_str());
      return false;
    }
    // The window's own creation reports it hidden, then shown: that is no return to the game.
    SDL_FlushEvent(SDL_WINDOWEVENT);
    m_last = emscripten_get_now();
    return true;
  }

  // One animation frame: the input that arrived, then the game's frame, then the store's changes.
  void frame() {
    SDL_Event ev;
    while (SDL_PollEvent(&ev)) handle(ev);
    const double now = emscripten_get_now();
    const double dt = std::min(0.25, (now - m_last) / 1000.0);
    m_last = now;
    if (m_virtualTime) {
      // Time moves only with the hook's "step" commands; what changed meanwhile is still saved.
      web::FlushChanges();
      report();
      return;
    }
    m_host.advance(dt);
    WallClock::Advance(dt);
    if (m_redrawEveryFrame) engine::Director::instance().markDirty();
    m_driver.frame(dt);
    web::FlushChanges();
    report();
  }

  bool ended() const { return m_driver.ended(); }
  // Frames run only by "step" requests, 1/60 s each, as in the desktop's headless runs.
  void setVirtualTime(bool on) { m_virtualTime = on; }
  // Draws every frame, changed or not: the drawing cost of a screen that animates all over.
  void setRedrawEveryFrame(bool on) { m_redrawEveryFrame = on; }
  std::string command(const std::string& line) {
    std::string answer = m_automation.handleLine(line);
    web::FlushChanges();
    return answer;
  }

 private:
  // Canvas pixels to points: the canvas's drawing buffer is the window, whatever its size on the page.
  std::pair<float, float> toPoints(int x, int y) const {
    return {static_cast<float>(x), static_cast<float>(m_options.windowHeight() - y)};
  }

  void handle(const SDL_Event& ev) {
    switch (ev.type) {
      case SDL_MOUSEBUTTONDOWN:
        if (ev.button.button == SDL_BUTTON_LEFT) {
          auto p = toPoints(ev.button.x, ev.button.y);
          m_mouseDown = true;
          m_driver.touch(TouchPhase::Began, p.first, p.second);
        }
        break;
      case SDL_MOUSEMOTION:
        if (m_mouseDown) {
          auto p = toPoints(ev.motion.x, ev.motion.y);
          m_driver.touch(TouchPhase::Moved, p.first, p.second);
        }
        break;
      case SDL_MOUSEBUTTONUP:
        if (ev.button.button == SDL_BUTTON_LEFT && m_mouseDown) {
          auto p = toPoints(ev.button.x, ev.button.y);
          m_mouseDown = false;
          m_driver.touch(TouchPhase::Ended, p.first, p.second);
        }
        break;
      case SDL_KEYDOWN:
        if (!ev.key.repeat && (ev.key.keysym.sym == SDLK_ESCAPE || ev.key.keysym.sym == SDLK_AC_BACK))
          m_driver.backKey();
        break;
      case SDL_WINDOWEVENT:
        // A hidden tab gets no animation frames; its return is reported as a phone host's would be.
        if (ev.window.event == SDL_WINDOWEVENT_HIDDEN && !m_hidden) {
          m_hidden = true;
          m_driver.enterBackground();
        } else if (ev.window.event == SDL_WINDOWEVENT_SHOWN && m_hidden) {
          m_hidden = false;
          m_driver.enterForeground();
          HostCallbacks::OnResume();
        }
        break;
      default:
        break;
    }
  }

  // Tells the page about the first drawn frame and each new running scene (loading figures, tests).
  void report() {
    auto& director = engine::Director::instance();
    if (!m_firstDrawn && director.stats().framesDrawn > 0) {
      m_firstDrawn = true;
      Event("first-frame", 0);
    }
    engine::Scene* scene = director.getRunningScene();
    if (scene && scene != m_scene) {
      m_scene = scene;
      Event("scene", scene->getTag());
    }
  }

  desktop::Options m_options;
  desktop::LogCollector m_logs;
  desktop::SettingsStore m_store;
  desktop::DesktopHost m_host;
  desktop::EngineDriver m_driver;
  desktop::Automation m_automation;
  double m_last = 0;
  bool m_mouseDown = false;
  bool m_hidden = false;
  bool m_redrawEveryFrame = false;
  bool m_virtualTime = false;
  bool m_firstDrawn = false;
  engine::Scene* m_scene = nullptr;
};

std::unique_ptr<Session> s_session;

void Frame() {
  if (!s_session) return;
  s_session->frame();
  if (s_session->ended()) {
    // The back key on the landing screen ends the game: the page shows that it has.
    emscripten_cancel_main_loop();
    Event("ended", 0);
  }
}

}  // namespace

// One automation request (a JSON line) answered by the running game; the page's test hook.
extern "C" EMSCRIPTEN_KEEPALIVE const char* zentaro_web_command(const char* line) {
  static std::string answer;
  answer = s_session ? s_session->command(line ? line : "")
                     : std::string(R"({"ok":false,"error":"the game is not running"})");
  return answer.c_str();
}

// A GET through the engine's HTTP client; the page hears an "http" event with the outcome.
extern "C" EMSCRIPTEN_KEEPALIVE void zentaro_web_http_get(const char* url) {
  engine::HttpClient::instance().get(url ? url : "", [](const engine::HttpResponse& r) {
    nlohmann::json outcome{{"url", r.url},
                           {"ok", r.succeeded},
                           {"status", r.status},
                           {"bytes", r.body.size()},
                           {"error", r.error}};
    std::string text = desktop::Automation::Dump(outcome);
    EM_ASM({ Module.zentaroEvent('http', JSON.parse(UTF8ToString($0))); }, text.c_str());
  });
}

// Frame figures: every frame drawn (1) or only changed ones (0, the game's own way).
extern "C" EMSCRIPTEN_KEEPALIVE void zentaro_web_redraw_every_frame(int on) {
  if (s_session) s_session->setRedrawEveryFrame(on != 0);
}

int main(int argc, char** argv) {
  // The page's own option besides the executable's: --virtual-time (tests).
  std::vector<std::string> args;
  bool virtualTime = false;
  for (int i = 0; i < argc; ++i) {
    if (std::string(argv[i]) == "--virtual-time")
      virtualTime = true;
    else
      args.emplace_back(argv[i]);
  }
  auto parsed = desktop::ParseOptions(args, "/assets", kStorePath, ZENTARO_VERSION);
  if (!parsed.error.empty()) {
    engine::log("page options: %s", parsed.error.c_str());
    Event("error", 0);
    return 1;
  }
  const desktop::Options& o = parsed.options;
  if (o.seed) Random48::SetFixedSeed(*o.seed);
  if (o.clock) {
    WallClock::Set(*o.clock);
  } else if (virtualTime) {
    // Virtual time: the wall clock starts now and then moves only with the frames run.
    WallClock::Set(WallClock::NowPrecise());
  }
  if (!o.promoUrl.empty()) {
    engine::log("promotion list address: %s", o.promoUrl.c_str());
    CrossPromo::SetListUrl(o.promoUrl);
  }
  web::InstallWriteWatch();
  // Shared pictures go to <folder>/.temp/, as on a phone.
  std::error_code ec;
  std::filesystem::create_directories(std::string(kMainFolder) + "/.temp", ec);
  if (ec) engine::log("main folder %s: %s", kMainFolder, ec.message().c_str());
  s_session = std::make_unique<Session>(o);
  s_session->setVirtualTime(virtualTime);
  if (!s_session->start()) {
    Event("error", 1);
    return 1;
  }
  // The launch's own writes (the launch count) are saved now, not with the first frame.
  web::FlushChanges();
  Event("started", 0);
  emscripten_set_main_loop(Frame, 0, 0);
  return 0;
}
