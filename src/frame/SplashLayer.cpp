// Splash screen: cover background, centred logo, launch count and the hand-over to the landing screen.
#include "frame/SplashLayer.h"

#include "base/Globals.h"
#include "base/KestuUtil.h"
#include "engine/Actions.h"
#include "engine/Sprite.h"
#include "menus/BackgroundLayer.h"
#include "toolkit/SceneStack.h"

engine::RefPtr<engine::Scene> SplashLayer::scene() {
  // Must come before create(): init() lays out with Width, Height and MyScaleFull, which this call
  // computes.
  KestuUtil::Init();
  auto scene = engine::Scene::create();
  scene->addChild(create());
  return scene;
}

engine::RefPtr<SplashLayer> SplashLayer::create() {
  auto layer = engine::make<SplashLayer>();
  layer->init();
  return layer;
}

SplashLayer::~SplashLayer() = default;

bool SplashLayer::init() {
  BackgroundLayer::AddBackground(this, "splash_background.jpg");

  auto logo = KestuUtil::GetScaledSprite("splash_logo.png", MyScaleFull, false);
  if (logo) {
    logo->setPosition(Width / 2, Height / 2);
    addChild(logo, 0);
  }

  // Comes on top of the counts made in HostCallbacks::OnResume and OnInstall; the stored number
  // stops at 4.
  KestuUtil::IncrNoLaunches();

  runAction(engine::Sequence::create({
      engine::DelayTime::create(0.4f),
      engine::CallFunc::create([this] { animCallback(); }),
  }));
  return true;
}

void SplashLayer::animCallback() {
  // Relies on GameApp::RegisterScreens having registered the landing builder, which
  // applicationDidFinishLaunching does before it makes the splash scene. The layer's delayed
  // action leads here 0.4 s after init().
  auto landing = SceneBuilders::Build(SceneLanding);
  KestuUtil::NextScene(landing.get(), TransitionMoveInRight);
}
