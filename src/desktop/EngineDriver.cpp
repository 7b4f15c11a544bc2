// Driving the game through the engine's entry points: renderer start, ticks, touches, back key, dumps.
#include "desktop/EngineDriver.h"

#include <filesystem>

#include "engine/Application.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/NodeTree.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"
#include "engine/TouchDispatcher.h"
#include "frame/GameApp.h"
#include "frame/HostCallbacks.h"

using nlohmann::json;

namespace desktop {

// Recurses depth-first and keeps the children in the order the dump lists them. Each key is
// present for every node: an empty class name and a missing texture or text become JSON null, and
// a leaf gets an empty array, so readers can index keys without testing for them first.
json NodeDumpJson(const engine::NodeDump& n) {
  json children = json::array();
  for (const auto& c : n.children) children.push_back(NodeDumpJson(c));
  return json{
      {"type", n.type},
      {"class", n.className.empty() ? json(nullptr) : json(n.className)},
      {"tag", n.tag},
      {"z", n.z},
      {"visible", n.visible},
      {"shown", n.shown},
      {"opacity", n.opacity},
      {"color", engine::colorHex(n.color)},
      {"texture", n.texture ? json(*n.texture) : json(nullptr)},
      {"text", n.text ? json(*n.text) : json(nullptr)},
      {"rect", json::array({n.rect.origin.x, n.rect.origin.y, n.rect.size.width, n.rect.size.height})},
      {"children", std::move(children)}};
}

// Fills all five callbacks. The lambdas capture nothing and forward to static functions, so copies
// of the struct stay valid however long the driver lives.
GameCallbacks RealGameCallbacks() {
  GameCallbacks c;
  c.onResume = [] { HostCallbacks::OnResume(); };
  c.onInstall = [] { HostCallbacks::OnInstall(); };
  c.onCompleteRewardedVideo = [] { HostCallbacks::OnCompleteRewardedVideo(); };
  c.facebookCallback = [](const std::string& result) { HostCallbacks::FacebookCallback(result); };
  c.postNotification = [](const std::string& name, const std::string& text, bool mainThread) {
    HostCallbacks::PostNotification(name, text, mainThread);
  };
  return c;
}

EngineDriver::EngineDriver(int width, int height, StartupValues values, bool headless)
    : m_width(width), m_height(height), m_values(std::move(values)), m_headless(headless) {}

EngineDriver::~EngineDriver() {
  // A driver that was never started, or whose renderer start failed, has nothing to shut down
  // here.
  if (m_started) engine::shutdownApplication();
}

std::string EngineDriver::start() {
  std::error_code ec;
  // A missing folder is only logged and start-up goes on. Passing ec keeps is_directory from
  // throwing on a file system error.
  if (!std::filesystem::is_directory(m_values.assets, ec))
    engine::log("assets: no folder %s; pictures, texts and sounds will be missing", m_values.assets.c_str());
  auto& files = engine::FileUtils::instance();
  // File roots, host values, the game and the view factory are all set before rendererStart, which
  // comes last; keep new start-up steps that the launch depends on above it.
  files.setAssetRoot(m_values.assets);
  files.setWritablePath(m_values.mainFolder);
  HostCallbacks::Init(m_values.versionName, m_values.density, m_values.deviceSize, m_values.mainFolder);
  GameApp::Install();
  if (m_headless) {
    engine::setViewFactory([](int w, int h) { return engine::Renderer::createHeadless(w, h); });
  } else {
    engine::setViewFactory([](int w, int h) { return engine::Renderer::createWindow("Zentaro", w, h); });
  }
  // On failure m_started stays false, so ended() answers false and the destructor skips the
  // engine's shutdown.
  if (!engine::rendererStart(m_width, m_height)) return "renderer start failed (see log)";
  m_started = true;
  return "";
}

void EngineDriver::frame(double dt) { engine::Director::instance().tick(static_cast<float>(dt)); }

double EngineDriver::secondsUntilDue() const { return engine::Director::instance().secondsUntilDue(); }

void EngineDriver::touch(TouchPhase phase, float x, float y) {
  engine::Director::instance().getTouchDispatcher().touch(phase, engine::Vec2(x, y));
}

void EngineDriver::backKey() { engine::Director::instance().getTouchDispatcher().dispatchBackKey(); }

void EngineDriver::enterBackground() { engine::applicationEnterBackground(); }

void EngineDriver::enterForeground() { engine::applicationEnterForeground(); }

json EngineDriver::sceneTree() {
  engine::Scene* scene = engine::Director::instance().getRunningScene();
  // Without a running scene the nullptr becomes JSON null, which keeps the dereference below from
  // being reached.
  if (!scene) return nullptr;
  return NodeDumpJson(engine::dumpNodeTree(*scene));
}

std::string EngineDriver::screenshot(const std::string& path) {
  if (!engine::Director::instance().saveScreenshot(path)) return "could not write a PNG to " + path;
  return "";
}

FrameStats EngineDriver::stats() { return engine::Director::instance().stats(); }

// Testing m_started first means the director is not asked before a successful start.
bool EngineDriver::ended() const { return m_started && engine::Director::instance().isEnded(); }

}  // namespace desktop
