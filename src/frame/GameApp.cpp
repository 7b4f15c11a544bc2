// The application object: start-up sequence and the frame loop across background and foreground.
#include "frame/GameApp.h"

#include <memory>

#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "frame/LandingPlaceholder.h"
#include "frame/SplashLayer.h"
#include "toolkit/SceneStack.h"

GameApp::~GameApp() = default;

bool GameApp::applicationDidFinishLaunching() {
  auto& director = engine::Director::instance();
  // The engine's renderer start attaches the drawing view before it calls us.
  if (!director.hasView()) engine::log("launch finished without a drawing view");
  director.setAnimationInterval(1.0 / 60);
  RegisterScreens();
  auto splash = SplashLayer::scene();
  director.runWithScene(splash.get());
  return true;
}

void GameApp::applicationDidEnterBackground() { engine::Director::instance().stopAnimation(); }

void GameApp::applicationWillEnterForeground() { engine::Director::instance().startAnimation(); }

void GameApp::Install() {
  engine::setApplicationFactory([] { return std::make_unique<GameApp>(); });
}

void GameApp::RegisterScreens() {
  // Placeholder landing scene for the landing screen and the level list until those screens exist.
  SceneBuilders::Register(SceneLanding, &LandingPlaceholder::scene);
  SceneBuilders::Register(ScenePack, &LandingPlaceholder::levelListScene);
}
