// GameApp: the game's application object, entered by the engine at launch, background and foreground.
#pragma once
#include "engine/Application.h"

class GameApp : public engine::Application {
 public:
  ~GameApp() override;
  // Frame interval of 1/60 s, then the splash scene as the first scene.
  bool applicationDidFinishLaunching() override;
  // Stops the frame loop; nothing else.
  void applicationDidEnterBackground() override;
  // Restarts the frame loop; the work of a return runs on the host's "onResume".
  void applicationWillEnterForeground() override;

  // Makes renderer start create a GameApp (hosts call this once before renderer start).
  static void Install();
  // The builders with which the scene stack makes each screen afresh, by screen number.
  static void RegisterScreens();
};
