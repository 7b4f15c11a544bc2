// SplashLayer: the splash screen shown once at start, which hands over to the landing screen.
#pragma once
#include "engine/Layer.h"
#include "engine/Scene.h"

class SplashLayer : public engine::Layer {
 public:
  // Runs the start-up initialisation, then builds the splash scene (untagged, never on the stack).
  static engine::RefPtr<engine::Scene> scene();
  static engine::RefPtr<SplashLayer> create();

  SplashLayer() = default;
  ~SplashLayer() override;
  const char* className() const override { return "SplashLayer"; }

  // Background, logo, launch count, and the 0.4 s wait before the landing screen.
  bool init();
  // Moves on to the landing screen, in from the right; its entry becomes the stack's bottom.
  void animCallback();
};
