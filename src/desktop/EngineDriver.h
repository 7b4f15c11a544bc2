// The game driven through the real engine: start-up as a phone host does it, frames, input, read-outs.
#pragma once
#include <nlohmann/json.hpp>
#include <string>

#include "desktop/GameDriver.h"

namespace engine {
struct NodeDump;
}

namespace desktop {

// What the host delivers before the game launches.
struct StartupValues {
  std::string versionName;
  float density = 1.0f;
  float deviceSize = 5.0f;
  std::string mainFolder;
  std::string assets;
};

class EngineDriver final : public GameDriver {
 public:
  // headless: software renderer on an offscreen surface; else a window with the accelerated renderer.
  EngineDriver(int width, int height, StartupValues values, bool headless);
  ~EngineDriver() override;

  std::string start() override;
  void frame(double dt) override;
  double secondsUntilDue() const override;
  void touch(TouchPhase phase, float x, float y) override;
  void backKey() override;
  void enterBackground() override;
  void enterForeground() override;
  nlohmann::json sceneTree() override;
  std::string screenshot(const std::string& path) override;
  FrameStats stats() override;

  bool ended() const override;

 private:
  int m_width, m_height;
  StartupValues m_values;
  bool m_headless;
  bool m_started = false;
};

// The automation's JSON form of a node tree.
nlohmann::json NodeDumpJson(const engine::NodeDump& node);

// The host callbacks as the "callback" command reaches them.
GameCallbacks RealGameCallbacks();

}  // namespace desktop
