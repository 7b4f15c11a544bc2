// Placeholder landing scene and level-list scene, registered as the builders of screens 0 and 1.
#include "frame/LandingPlaceholder.h"

#include "frame/BackKey.h"
#include "frame/SceneStack.h"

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

LandingPlaceholder::LandingPlaceholder(int sceneNo) : m_sceneNo(sceneNo) { setBackKeyEnabled(true); }

void LandingPlaceholder::onBackKey() {
  if (m_sceneNo == SceneLanding)
    BackKey::LeaveLanding();
  else
    BackKey::LeaveLevelList();
}
