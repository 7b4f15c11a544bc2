// Landing screen: logo, menu buttons, daily status, settings panel, badges and reminders.
#include "menus/LandingLayer.h"

#include "toolkit/SceneStack.h"

std::string m_dailyReadyText = "Claim your 10 hints";

engine::RefPtr<engine::Scene> LandingLayer::scene() {
  auto scene = engine::Scene::create();
  scene->setTag(SceneLanding);
  scene->addChild(create());
  return scene;
}

engine::RefPtr<LandingLayer> LandingLayer::create() {
  auto layer = engine::make<LandingLayer>();
  layer->init();
  return layer;
}

LandingLayer::LandingLayer() = default;
LandingLayer::~LandingLayer() = default;
bool LandingLayer::init() { return true; }
void LandingLayer::menuCallback(engine::Ref*) {}
void LandingLayer::AddLayerLabel(const std::string&) {}
void LandingLayer::AnimInterval(float) {}
void LandingLayer::CheckTimeInterval(float) {}
void LandingLayer::ShowSettings() {}
void LandingLayer::HideSettings() {}
void LandingLayer::SetButtonText() {}
void LandingLayer::StartDaily() {}
void LandingLayer::OnResume(engine::Ref*) {}
void LandingLayer::OnInstall(engine::Ref*) {}
void LandingLayer::lifeBalanceChanged(engine::Ref*) {}
void LandingLayer::onEnter() { Layer::onEnter(); }
void LandingLayer::onExit() { Layer::onExit(); }
void LandingLayer::onBackKey() {}
bool LandingLayer::IsSettingsShown() const { return false; }
