// Placeholder landing scene and level-list scene, registered as the builders of screens 0 and 1.
#include "frame/LandingPlaceholder.h"

#include "base/Globals.h"
#include "base/KestuUtil.h"
#include "engine/LabelBMFont.h"
#include "menus/BackgroundLayer.h"
#include "toolkit/BackKey.h"
#include "toolkit/SceneStack.h"

namespace {
engine::RefPtr<engine::Scene> placeholderScene(int sceneNo) {
  auto scene = engine::Scene::create();
  scene->setTag(sceneNo);
  scene->addChild(engine::make<LandingPlaceholder>(sceneNo));
  return scene;
}
}  // namespace

engine::RefPtr<engine::Scene> LandingPlaceholder::scene() { return placeholderScene(SceneLanding); }

engine::RefPtr<engine::Scene> LandingPlaceholder::levelListScene() { return placeholderScene(ScenePack); }

// The game's striped background with the logo, so the stand-in looks like part of the game.
LandingPlaceholder::LandingPlaceholder(int sceneNo) : m_sceneNo(sceneNo) {
  setBackKeyEnabled(true);
  KestuUtil::AddRect(this, engine::Rect(0, 0, Width, Height), RgbColor(0xD2, 0xE7, 0xB1), 0, true);
  BackgroundLayer::AddStripedBackground(this);
  if (auto logo = KestuUtil::GetScaledSprite("logo_top.png", MyScaleFull, false)) {
    logo->setPosition({Width / 2, Height * 0.62f});
    addChild(logo.get());
  }
  KestuUtil::AddText(this, sceneNo == SceneLanding ? "Welcome!" : "Levels", "", {Width / 2, Height * 0.42f},
                     MyScaleFull, {0.5f, 0.5f}, RgbColor(0x4C, 0x6B, 0x2A), 0);
}

void LandingPlaceholder::onBackKey() {
  if (m_sceneNo == SceneLanding)
    BackKey::LeaveLanding();
  else
    BackKey::LeaveLevelList();
}
