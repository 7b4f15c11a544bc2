// Test screen for the toolkit tests: a headless director with a running scene, the toolkit's
// fixture pictures, a fake host, chosen screen metrics, and touches through the real dispatcher.
#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "engine/Director.h"
#include "engine/Scene.h"
#include "engine/TouchDispatcher.h"
#include "support/FakeHost.h"

namespace toolkittest {

// Metrics of one device: window size and the two layout scales.
struct Device {
  float width, height, scaleFull, scale;
};

class ToolkitScreen : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Starts a fresh director of the device's size with an empty running scene.
  void UseDevice(const Device& device);
  engine::Scene* scene() const { return m_scene.get(); }
  engine::TouchDispatcher& touches();
  void Frames(int n);

  // A touch path: begin at a point, move by steps, end where it stands.
  void Begin(engine::Vec2 p);
  void MoveBy(engine::Vec2 d);
  void End();
  void Cancel();
  // Begin, then moves of d each, count times, then end.
  void Gesture(engine::Vec2 start, engine::Vec2 d, int count);

  engine::Vec2 m_finger;
  testsupport::FakeHost m_host;

 private:
  engine::RefPtr<engine::Scene> m_scene;
};

}  // namespace toolkittest
