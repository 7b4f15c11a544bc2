// What the automation needs of the running game and engine: launch, frames, input, read-outs.
#pragma once
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/Director.h"
#include "engine/TouchDispatcher.h"

namespace desktop {

using engine::TouchPhase;

// The engine's frame counters and mean times, as the "stats" command reports them.
using FrameStats = engine::FrameStats;

// The automation talks to the game only through this, so it can be driven by a fake in tests.
// Every call is made on the main thread. An empty error string means success.
class GameDriver {
 public:
  virtual ~GameDriver() = default;
  // Start-up values, renderer start with the window size, launch finished.
  virtual std::string start() = 0;
  // One frame of dt seconds (timers, actions, drawing when something changed).
  virtual void frame(double dt) = 0;
  // Seconds until a frame would do anything (0: the next frame is due; infinity: only input).
  virtual double secondsUntilDue() const { return 0; }
  // Window points, origin bottom-left.
  virtual void touch(TouchPhase phase, float x, float y) = 0;
  virtual void backKey() = 0;
  virtual void enterBackground() = 0;
  virtual void enterForeground() = 0;
  // The running scene's node tree in the automation's JSON form; null when there is no scene.
  virtual nlohmann::json sceneTree() = 0;
  virtual std::string screenshot(const std::string& path) = 0;
  virtual FrameStats stats() = 0;
  // The game ended itself (e.g. the back key on the landing screen); frames no longer run.
  virtual bool ended() const = 0;
};

// The host callbacks the "callback" command reaches. A missing one answers "not available".
struct GameCallbacks {
  std::function<void()> onResume;
  std::function<void()> onInstall;
  std::function<void()> onCompleteRewardedVideo;
  std::function<void(const std::string&)> facebookCallback;
  std::function<void(const std::string&, const std::string&, bool)> postNotification;
};

}  // namespace desktop
