// The application object: start-up sequence and the frame loop across background and foreground.
#include "frame/GameApp.h"

#include <memory>

#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "frame/SplashLayer.h"
#include "game/GameLayer.h"
#include "menus/LandingLayer.h"
#include "menus/PackLayer.h"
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
  SceneBuilders::Register(SceneLanding, &LandingLayer::scene);
  SceneBuilders::Register(ScenePack, &PackLayer::scene);
  // The game screen: an ordinary game, and the daily challenge under the landing screen's key.
  SceneBuilders::Register(SceneGame, [] { return GameLayer::scene(0); });
  SceneBuilders::Register(SceneDailyGame, [] { return GameLayer::scene(1); });
}
