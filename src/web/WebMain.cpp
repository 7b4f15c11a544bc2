// The page's entry: options from the page, the desktop's session shell with its settings store in
// IndexedDB, frames on the browser's animation frames.
#include <SDL.h>
#include <emscripten.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "desktop/Automation.h"
#include "desktop/Options.h"
#include "desktop/Shell.h"
#include "engine/Director.h"
#include "engine/HttpClient.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "web/LazyFiles.h"
#include "web/StoreSync.h"

// EM_ASM's JavaScript names its arguments $0, $1...
#pragma clang diagnostic ignored "-Wdollar-in-identifier-extension"

namespace {

constexpr const char* kStorePath = "/save/settings.db";
// The host's writable folder (shared pictures); it is not kept between visits.
constexpr const char* kMainFolder = "/tmp/zentaro";

void Event(const char* name, double value) {
  EM_ASM({ Module.zentaroEvent(UTF8ToString($0), $1); }, name, value);
}

// Everything one visit of the page runs on, built once the save folder is loaded: the desktop's
// session shell, fed by the canvas's events on the browser's animation frames.
class Session {
 public:
  explicit Session(const desktop::Options& o)
      : m_shell(o, desktop::ShellPlace{kStorePath, kMainFolder, false, true}) {}
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  bool start() {
    if (!m_shell.start()) return false;
    // The window's own creation reports it hidden, then shown: that is no return to the game.
    SDL_FlushEvent(SDL_WINDOWEVENT);
    m_last = emscripten_get_now();
    return true;
  }

  // One animation frame: the input that arrived, then the game's frame, then the store's changes.
  // The canvas's drawing buffer is the window, whatever its size on the page: pixels are points.
  // A hidden tab gets no animation frames; its return is reported as a phone host's would be.
  void frame() {
    SDL_Event ev;
    while (SDL_PollEvent(&ev)) m_shell.handleInput(ev);
    const double now = emscripten_get_now();
    const double seconds = (now - m_last) / 1000.0;
    m_last = now;
    // Under virtual time frames run only by the hook's "step" commands; what changed meanwhile is
    // still saved.
    if (!m_virtualTime) {
      if (m_redrawEveryFrame) engine::Director::instance().markDirty();
      m_shell.frame(seconds);
    }
    web::FlushChanges();
    report();
  }

  bool ended() const { return m_shell.ended(); }
  // Frames run only by "step" requests, 1/60 s each, as in the desktop's headless runs.
  void setVirtualTime(bool on) { m_virtualTime = on; }
  // Draws every frame, changed or not: the drawing cost of a screen that animates all over.
  void setRedrawEveryFrame(bool on) { m_redrawEveryFrame = on; }
  std::string command(const std::string& line) {
    std::string answer = m_shell.automation().handleLine(line);
    web::FlushChanges();
    return answer;
  }

 private:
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

  desktop::Shell m_shell;
  double m_last = 0;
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

// The page's options: the executable's, and --virtual-time (tests) of its own.
struct PageOptions {
  desktop::ParseResult parsed;
  bool virtualTime = false;
};

PageOptions ParsePageOptions(int argc, char** argv) {
  std::vector<std::string> args;
  PageOptions page;
  for (int i = 0; i < argc; ++i) {
    if (std::string(argv[i]) == "--virtual-time")
      page.virtualTime = true;
    else
      args.emplace_back(argv[i]);
  }
  page.parsed = desktop::ParseOptions(args, "/assets", kStorePath, ZENTARO_VERSION);
  return page;
}

// Shared pictures go to <folder>/.temp/, as on a phone.
void MakeMainFolder() {
  std::error_code ec;
  std::filesystem::create_directories(std::string(kMainFolder) + "/.temp", ec);
  if (ec) engine::log("main folder %s: %s", kMainFolder, ec.message().c_str());
}

int main(int argc, char** argv) {
  PageOptions page = ParsePageOptions(argc, argv);
  if (!page.parsed.error.empty()) {
    engine::log("page options: %s", page.parsed.error.c_str());
    Event("error", 0);
    return 1;
  }
  desktop::ApplyProcessOptions(page.parsed.options, page.virtualTime);
  web::InstallWriteWatch();
  web::InstallLazyFiles(page.parsed.options.assets);
  MakeMainFolder();
  s_session = std::make_unique<Session>(page.parsed.options);
  s_session->setVirtualTime(page.virtualTime);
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
