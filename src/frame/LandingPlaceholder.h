// Placeholder landing scene: stands in for the landing screen and the level list until they exist.
#pragma once
#include "engine/Layer.h"
#include "engine/Scene.h"

// A bare layer that follows the back-key convention of the screen it stands for.
class LandingPlaceholder : public engine::Layer {
 public:
  const char* className() const override { return "LandingPlaceholder"; }

  // Placeholder landing scene, tagged 0; the back key ends the application.
  static engine::RefPtr<engine::Scene> scene();
  // Placeholder level-list scene, tagged 1; the back key steps back one screen.
  static engine::RefPtr<engine::Scene> levelListScene();

  explicit LandingPlaceholder(int sceneNo);
  void onBackKey() override;

 private:
  int m_sceneNo;
};
