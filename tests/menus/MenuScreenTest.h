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
#include "support/Support.h"
#include "toolkit/SceneStack.h"

namespace menutest {

// 1 January 2013 00:00 UTC, a Tuesday.
constexpr long kEpochUtc = 1356998400;

inline std::unique_ptr<MyPics> Puzzle(const std::string& id) {
  return std::make_unique<MyPics>(id, 1, "Title " + id, std::vector<RgbColor>{{255, 0, 0}, {0, 255, 0}},
                                  std::vector<RgbColor>(6, RgbColor{0, 0, 255}),
                                  std::vector<std::string>{"red", "green"});
}

// Every node of a tree, depth first, children in drawing order.
inline void ForEachNode(engine::Node* node, const std::function<void(engine::Node*)>& visit) {
  if (!node) return;
  visit(node);
  for (engine::Node* child : node->getChildren()) ForEachNode(child, visit);
}

// The label texts of a tree that are on show, in drawing order.
inline std::vector<std::string> ShownTexts(engine::Node* root) {
  std::vector<std::string> texts;
  ForEachNode(root, [&](engine::Node* n) {
    if (auto t = n->dumpText(); t && n->isShown()) texts.push_back(*t);
  });
  return texts;
}

inline bool HasTexture(engine::Node* root, const std::string& path) {
  bool found = false;
  ForEachNode(root, [&](engine::Node* n) {
    if (auto t = n->dumpTexture(); t && *t == path && n->isShown()) found = true;
  });
  return found;
}

class MenuScreenTest : public ::testing::Test {
 protected:
  void SetUp() override { SetUpStage(1080, 1920, 5.0f); }

  void SetUpStage(int width, int height, float deviceSize) {
    m_hadTz = std::getenv("TZ") != nullptr;
    if (m_hadTz) m_oldTz = std::getenv("TZ");
    setenv("TZ", "UTC0", 1);
    tzset();
    y2013 = std::tm{};
    y2013.tm_year = 113;
    y2013.tm_mday = 1;
    WallClock::Set(static_cast<double>(kEpochUtc + 100 * 86400 + 3600));
    do_srand48(7);

    engine::Director::resetInstance();
    engine::TextureCache::instance().removeAllTextures();
    engine::FileUtils::getInstance().setAssetRoot(testsupport::AssetDir());
    ASSERT_TRUE(engine::Director::instance().createHeadlessView(width, height));
    DeviceSize = deviceSize;
    Startup::ComputeMetrics(float(width), float(height));
    Startup::ComputeBorders(float(width));
    KestuUtil::InitFonts();
    Scenes.clear();
    SceneBuilders::Reset();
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

    AllPics.clear();
    SpecialPics.clear();
    SetCatalogue(95);
    LevelNo = 1;
    NoLives = 3;
    host().m_bools["play_sfx"] = false;  // no audio device in these tests
    engine::NotificationCenter::getInstance().addObserver(this, "show_toast", [this](engine::Ref* o) {
      if (auto* s = dynamic_cast<engine::StringRef*>(o)) m_toasts.push_back(s->getString());
    });
  }

  void TearDown() override {
    engine::NotificationCenter::getInstance().removeAllObservers(this);
    Scenes.clear();
    SceneBuilders::Reset();
    engine::Director::resetInstance();
    AllPics.clear();
    SpecialPics.clear();
    DeviceSize = 1.0f;
    WallClock::UseRealTime();
    if (m_hadTz)
      setenv("TZ", m_oldTz.c_str(), 1);
    else
      unsetenv("TZ");
    tzset();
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

  // A tap at a window point (origin bottom-left), then one frame.
  void TapAt(engine::Vec2 p) {
    auto& touch = director().getTouchDispatcher();
    touch.touchBegan(p);
    touch.touchEnded(p);
    director().stepFrames(1);
  }
  void Tap(engine::Node* node) {
    ASSERT_NE(node, nullptr);
    const engine::Rect box = node->getWorldBoundingBox();
    TapAt({box.midX(), box.midY()});
  }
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
  std::string m_oldTz;
  bool m_hadTz = false;
};

}  // namespace menutest
