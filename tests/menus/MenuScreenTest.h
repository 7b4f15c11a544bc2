// Fixture of the landing-screen and level-list tests: a headless stage over the generated assets,
// a fake host, a fixed clock in UTC, a catalogue of plain puzzles and recorded toasts.
#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/Globals.h"
#include "base/KestuUtil.h"
#include "base/Random48.h"
#include "base/Startup.h"
#include "base/WallClock.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/NotificationCenter.h"
#include "engine/Scene.h"
#include "engine/Texture.h"
#include "engine/TouchDispatcher.h"
#include "menus/LandingLayer.h"
#include "menus/PackLayer.h"
#include "model/MyPics.h"
#include "support/FakeHost.h"
#include "support/LogCapture.h"
#include "support/ScreenStage.h"
#include "support/Support.h"
#include "toolkit/SceneStack.h"

namespace menutest {

using testsupport::ForEachNode;
using testsupport::HasTexture;
using testsupport::kEpochUtc;
using testsupport::ShownTexts;

inline std::unique_ptr<MyPics> Puzzle(const std::string& id) {
  return std::make_unique<MyPics>(id, 1, "Title " + id, std::vector<RgbColor>{{255, 0, 0}, {0, 255, 0}},
                                  std::vector<RgbColor>(6, RgbColor{0, 0, 255}),
                                  std::vector<std::string>{"red", "green"});
}

class MenuScreenTest : public ::testing::Test, public testsupport::StageTaps {
 protected:
  void SetUp() override { SetUpStage(1080, 1920, 5.0f); }

  void SetUpStage(int width, int height, float deviceSize) {
    ASSERT_TRUE(testsupport::OpenHeadlessStage(width, height, deviceSize, testsupport::AssetDir()));
    m_clock.Fix(static_cast<double>(kEpochUtc + 100 * 86400 + 3600), 7);
    KestuUtil::InitFonts();
    SceneBuilders::Register(SceneLanding, &LandingLayer::scene);
    SceneBuilders::Register(ScenePack, &PackLayer::scene);
    // Stand-ins for the game screen: tagged 2, named after the game type asked for.
    for (int key : {int(SceneGame), SceneDailyGame}) {
      SceneBuilders::Register(key, [key] {
        auto s = engine::Scene::create();
        s->setTag(SceneGame);
        s->setName(key == SceneGame ? "game0" : "game1");
        return s;
      });
    }

    SetCatalogue(95);
    NoLives = 3;
    host().m_bools["play_sfx"] = false;  // no audio device in these tests
    testsupport::RecordToasts(this, m_toasts);
  }

  void TearDown() override {
    engine::NotificationCenter::instance().removeAllObservers(this);
    testsupport::ClearStage();
    m_clock.Restore();
  }

  void SetCatalogue(int n) {
    AllPics.clear();
    for (int i = 1; i <= n; ++i) AllPics.push_back(Puzzle(std::to_string(i)));
  }

  engine::Director& director() { return engine::Director::instance(); }
  engine::Scene* current() { return director().getCurrentScene(); }
  testsupport::FakeHost& host() { return m_fake.host(); }

  // Shows the screen as the bottom (or next) stack entry and lets its entrance animations finish.
  template <class T>
  T* Show(int sceneNo, double settle = 2.0) {
    KestuUtil::NextScene(SceneBuilders::Build(sceneNo).get(), TransitionNone);
    director().stepFrames(1);  // the new scene takes over at the start of a frame
    director().stepSeconds(settle);
    engine::Scene* s = current();
    return s && s->getChildrenCount() ? dynamic_cast<T*>(s->getChildren()[0]) : nullptr;
  }
  LandingLayer* ShowLanding(double settle = 2.0) { return Show<LandingLayer>(SceneLanding, settle); }
  PackLayer* ShowPack(double settle = 1.0) { return Show<PackLayer>(ScenePack, settle); }

  // Runs frames with the wall clock moving along, as it does on a device.
  void RunWithClock(double seconds) {
    const int frames = static_cast<int>(std::lround(seconds * 60));
    for (int i = 0; i < frames; ++i) {
      WallClock::Advance(1.0 / 60);
      director().stepFrames(1);
    }
  }
  // Lets a scene change with its transition finish.
  void Settle(double seconds = 0.5) { director().stepSeconds(seconds); }

  testsupport::ScopedFakeHost m_fake;
  std::vector<std::string> m_toasts;
  testsupport::FixedClock m_clock;
};

}  // namespace menutest
