// Test screen for the toolkit tests: director, fixture pictures, fake host, metrics and touches.
#include "toolkit/ToolkitScreen.h"

#include "base/Globals.h"
#include "engine/FileUtils.h"
#include "engine/ProcessState.h"
#include "engine/Texture.h"
#include "host/Host.h"
#include "support/Support.h"

namespace toolkittest {

// Puts a fake host, a fixture asset root and a fresh director with an empty scene in place for
// each test, and takes them down again. UseDevice can be called again within a test to change
// metrics. The touch helpers share m_finger, so MoveBy, End and Cancel continue from the last
// Begin.
void ToolkitScreen::SetUp() {
  SetHost(&m_host);
  engine::FileUtils::instance().setAssetRoot(testsupport::FixturePath("toolkit"));
  UseDevice({1080, 1920, 0.5f, 0.5f});
}

void ToolkitScreen::TearDown() {
  m_scene.reset();
  engine::resetProcessState();
  // The host is a member of the fixture, so the global pointer must be cleared before the fixture
  // goes.
  SetHost(nullptr);
}

void ToolkitScreen::UseDevice(const Device& device) {
  m_scene.reset();
  engine::Director::resetInstance();
  Width = device.width;
  Height = device.height;
  MyScaleFull = device.scaleFull;
  MyScale = device.scale;
  engine::Director& director = engine::Director::instance();
  // On failure this leaves UseDevice at once, with m_scene still null.
  ASSERT_TRUE(director.createHeadlessView(int(device.width), int(device.height)));
  m_scene = engine::Scene::create();
  director.runWithScene(m_scene.get());
  Frames(1);
}

engine::TouchDispatcher& ToolkitScreen::touches() {
  return engine::Director::instance().getTouchDispatcher();
}

void ToolkitScreen::Frames(int n) { engine::Director::instance().stepFrames(n); }

void ToolkitScreen::Begin(engine::Vec2 p) {
  m_finger = p;
  touches().touchBegan(p);
}

void ToolkitScreen::MoveBy(engine::Vec2 d) {
  m_finger = m_finger + d;
  touches().touchMoved(m_finger);
}

void ToolkitScreen::End() { touches().touchEnded(m_finger); }

void ToolkitScreen::Cancel() { touches().touchCancelled(m_finger); }

void ToolkitScreen::Gesture(engine::Vec2 start, engine::Vec2 d, int count) {
  Begin(start);
  for (int i = 0; i < count; ++i) MoveBy(d);
  End();
}

}  // namespace toolkittest
