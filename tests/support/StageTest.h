// Shared set-up of the frame tests: a fresh headless director, the frame fixtures, a fake host.
#pragma once
#include <gtest/gtest.h>

#include "base/Globals.h"
#include "base/Startup.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/ProcessState.h"
#include "engine/Scene.h"
#include "engine/Texture.h"
#include "engine/TouchDispatcher.h"
#include "engine/Transition.h"
#include "support/FakeHost.h"
#include "support/Support.h"
#include "toolkit/SceneStack.h"

namespace frametest {

// A headless window of the given size with metrics computed for it, the stack emptied and
// the placeholder builders registered.
class EngineTest : public ::testing::Test {
 protected:
  void SetUpEngine(int width, int height) {
    engine::resetProcessState();
    engine::FileUtils::instance().setAssetRoot(testsupport::FixturePath("frame"));
    ASSERT_TRUE(engine::Director::instance().createHeadlessView(width, height));
    DeviceSize = 5.0f;
    Startup::ComputeMetrics(float(width), float(height));
    Startup::ComputeBorders(float(width));
  }
  void SetUp() override { SetUpEngine(1080, 1920); }
  void TearDown() override { engine::resetProcessState(); }

  engine::Director& director() { return engine::Director::instance(); }
  // The real scene on show (the incoming one while a transition runs).
  engine::Scene* current() { return director().getCurrentScene(); }
  engine::TransitionScene* transition() {
    engine::Scene* running = director().getRunningScene();
    return running && running->isTransition() ? static_cast<engine::TransitionScene*>(running) : nullptr;
  }

  testsupport::ScopedFakeHost m_host;
};

}  // namespace frametest
