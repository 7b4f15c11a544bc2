// The director: the view, the running scene and transitions, the frame tick, timers, actions, touches.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/Geometry.h"
#include "engine/Image.h"
#include "engine/Ref.h"

namespace engine {

class ActionManager;
class Renderer;
class Scene;
class Scheduler;
class TouchDispatcher;
class TransitionScene;

struct FrameStats {
  uint64_t framesTicked = 0;  // frames that advanced time (the loop running)
  uint64_t framesDrawn = 0;   // frames actually rasterised
  double meanUpdateMs = 0;    // per ticked frame: queue drain, timers, actions
  double meanDrawMs = 0;      // per drawn frame: visiting and rasterising
};

class Director {
 public:
  static Director& instance();
  // Destroys the director and everything it owns (scenes, scheduler, dispatcher); tests start fresh.
  static void resetInstance();
  ~Director();

  // --- view ---
  // Takes the renderer as the drawing view; the window size becomes its size.
  void setView(std::unique_ptr<Renderer> renderer);
  bool createHeadlessView(int width, int height);
  bool createWindowView(const std::string& title, int width, int height);
  bool hasView() const { return m_renderer != nullptr; }
  Renderer* renderer() const { return m_renderer.get(); }
  // Window size in points (a point is a pixel). Zero before a view exists.
  Size getWinSize() const;
  Size getVisibleSize() const { return getWinSize(); }
  Vec2 getVisibleOrigin() const { return Vec2(); }
  // The drawing context was recreated: rebuild drawing state and upload textures again.
  void reinitialiseView();

  // --- frame loop ---
  void setAnimationInterval(double seconds);
  double getAnimationInterval() const { return m_interval; }
  // Stops / restarts advancing time: while stopped, tick() draws nothing and runs no timer or action.
  void stopAnimation();
  void startAnimation();
  bool isAnimating() const { return m_animating; }
  // Same as stopAnimation / startAnimation (the engine's pause of the game).
  void pause() { stopAnimation(); }
  void resume() { startAnimation(); }
  bool isPaused() const { return !m_animating; }

  // One frame: drain the main-thread queue, advance the scheduler (which steps the actions),
  // advance a transition, apply a pending scene change, draw if anything changed.
  void tick(float dt);
  // Runs frames of the animation interval (virtual time); returns the frames run.
  int stepFrames(int frames);
  // Seconds until a tick would do anything: 0 when a frame is due (a change to draw, a scene or
  // transition in progress, actions, per-frame updates, work handed over from other threads), else
  // the time to the next timer (infinity when none). A window loop may wait that long for input.
  double secondsUntilDue() const;
  // Runs whole frames covering `seconds` (rounded up).
  int stepSeconds(double seconds);
  // Seconds of time advanced by ticks since the director was made.
  double totalTime() const { return m_totalTime; }

  // --- scenes ---
  void runWithScene(Scene* scene);
  // The new scene takes over at the start of the next frame. A TransitionScene runs first. Once the
  // scene that left is gone, the texture cache drops the textures nobody uses any more.
  void replaceScene(Scene* scene);
  // The scene on show (a transition while one runs).
  Scene* getRunningScene() const { return m_running.get(); }
  // The real scene: the incoming one of a running transition, else the running scene.
  Scene* getCurrentScene() const;
  // Ends the application: the running scene exits and isEnded() turns true.
  void end();
  bool isEnded() const { return m_ended; }

  // --- owned services ---
  Scheduler& getScheduler() { return *m_scheduler; }
  ActionManager& getActionManager() { return *m_actionManager; }
  TouchDispatcher& getTouchDispatcher() { return *m_touch; }

  // --- drawing ---
  void markDirty() { m_dirty = true; }
  bool isDirty() const { return m_dirty; }
  // Draws the current scene now, whatever the dirty flag says.
  void drawScene();
  // The last drawn frame (drawn first if none was).
  Image screenshot();
  bool saveScreenshot(const std::string& path);
  // Window clear colour (behind every scene).
  void setClearColor(Color4B color) {
    m_clearColor = color;
    m_dirty = true;
  }
  Color4B clearColor() const { return m_clearColor; }

  FrameStats stats() const;
  void resetStats();

  // True while a director exists (nodes ask before reaching for the scheduler).
  static bool exists();

 private:
  Director();
  void applyPendingScene();
  void completeTransition(TransitionScene* transition);
  void setRunning(RefPtr<Scene> scene);
  void releaseLeftTextures();
  // Clears the window and draws the scene tree into it.
  void drawFrame();

  std::unique_ptr<Renderer> m_renderer;
  std::unique_ptr<Scheduler> m_scheduler;
  std::unique_ptr<ActionManager> m_actionManager;
  std::unique_ptr<TouchDispatcher> m_touch;
  RefPtr<Scene> m_running;
  RefPtr<Scene> m_next;
  double m_interval = 1.0 / 60.0;
  bool m_animating = true;
  bool m_ended = false;
  bool m_dirty = true;
  bool m_everDrawn = false;
  // A scene left the stage this frame: its unused textures are dropped once it is gone.
  bool m_sceneLeft = false;
  double m_totalTime = 0;
  Color4B m_clearColor{0, 0, 0, 255};
  uint64_t m_framesTicked = 0, m_framesDrawn = 0;
  double m_updateMsTotal = 0, m_drawMsTotal = 0;
};

}  // namespace engine
