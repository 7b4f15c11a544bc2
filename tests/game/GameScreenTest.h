// Fixture of the game-screen tests: a headless stage over the generated assets and catalogue, a fake
// host, a fixed clock in UTC and seed, stand-in landing and level-list screens, taps by node.
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <functional>
#include <string>
#include <vector>

#include "base/Globals.h"
#include "base/KestuUtil.h"
#include "base/MyLevel.h"
#include "base/Random48.h"
#include "base/Startup.h"
#include "base/WallClock.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/NotificationCenter.h"
#include "engine/Scene.h"
#include "engine/Texture.h"
#include "engine/TouchDispatcher.h"
#include "game/GameLayer.h"
#include "game/PictureShare.h"
#include "menus/LandingLayer.h"
#include "model/MyPics.h"
#include "support/FakeHost.h"
#include "support/ScreenStage.h"
#include "support/Support.h"
#include "toolkit/Fonts.h"
#include "toolkit/MySprite.h"
#include "toolkit/SceneStack.h"

namespace gametest {

using testsupport::ForEachNode;
using testsupport::HasText;
using testsupport::kEpochUtc;
using testsupport::ShownTexts;

class GameScreenTest : public ::testing::Test, public testsupport::StageTaps {
 protected:
  void SetUp() override { SetUpStage(1080, 1920, 5.0f); }

  void SetUpStage(int width, int height, float deviceSize) {
    engine::setLogSink([this](const std::string& line) { m_log.push_back(line); });
    ASSERT_TRUE(testsupport::OpenHeadlessStage(width, height, deviceSize, testsupport::AssetDir()));
    m_clock.Fix(static_cast<double>(kEpochUtc + 100 * 86400 + 3600), 7);
    testsupport::LoadFontsAndStrings();
    MyLevel::ParseLevels(KestuUtil::ReadFile("pics.txt"), 11, 4, 2013);
    ASSERT_GE(AllPics.size(), 30u);

    for (int key : {int(SceneLanding), int(ScenePack)}) {
      SceneBuilders::Register(key, [key] {
        auto s = engine::Scene::create();
        s->setTag(key);
        s->setName(key == SceneLanding ? "landing" : "pack");
        return s;
      });
    }
    SceneBuilders::Register(SceneGame, [] { return GameLayer::scene(0); });
    SceneBuilders::Register(SceneDailyGame, [] { return GameLayer::scene(1); });

    host().m_bools["play_sfx"] = false;  // no audio device in these tests
    PicNo = 1;
    MyLevel::SetNoLives(3);
    NoHints = {2, 2, 0, 0};
    MyLevel::SetNoHints();
    VersionName = "1.0.0";
    host().ClearCalls();
    testsupport::RecordToasts(this, m_toasts);
  }

  void TearDown() override {
    engine::NotificationCenter::instance().removeAllObservers(this);
    testsupport::ClearStage();
    engine::setLogSink(nullptr);
    m_clock.Restore();
  }

  engine::Director& director() { return engine::Director::instance(); }
  engine::Scene* current() { return director().getCurrentScene(); }
  testsupport::FakeHost& host() { return m_fake.host(); }

  // The landing screen and the level list below, then the game screen of the type on top.
  GameLayer* Open(GameType type = 0, double settle = 0.05) {
    KestuUtil::NextScene(SceneBuilders::Build(SceneLanding).get(), TransitionNone);
    if (type == 0) KestuUtil::NextScene(SceneBuilders::Build(ScenePack).get(), TransitionNone);
    KestuUtil::NextScene(GameLayer::scene(type).get(), TransitionNone);
    director().stepSeconds(settle);
    return Screen();
  }
  // The game screen on show, if any.
  GameLayer* Screen() {
    engine::Scene* s = current();
    return s && s->getChildrenCount() ? dynamic_cast<GameLayer*>(s->getChildren()[0]) : nullptr;
  }
  // Opens puzzle number n (1-based in AllPics) of an ordinary game at the current LevelNo.
  GameLayer* OpenPuzzle(int n) {
    PicNo = n;
    return Open(0);
  }
  // The first puzzle of the catalogue with this many answer colours.
  int PuzzleWithAnswers(size_t count) {
    for (size_t i = 0; i < AllPics.size(); ++i)
      if (AllPics[i]->m_answers.size() == count) return static_cast<int>(i + 1);
    return -1;
  }

  // Tile indices of the answer tiles (or of the decoys) not yet played, in tile order.
  std::vector<int> Tiles(GameLayer* screen, bool answers) {
    std::vector<int> out;
    const auto& tiles = screen->Game()->m_tiles;
    for (size_t i = 0; i < tiles.size(); ++i)
      if (tiles[i].m_answer == answers && !tiles[i].m_played && tiles[i].m_enabled) out.push_back(int(i));
    return out;
  }
  void TapTile(GameLayer* screen, int t) { Tap(screen->Tiles()[size_t(t)].get()); }
  // Taps every answer tile in turn.
  void Solve(GameLayer* screen) {
    for (int t : Tiles(screen, true)) TapTile(screen, t);
  }
  void Step(double seconds) { director().stepSeconds(seconds); }
  int Count(const std::string& call) { return host().CountOf(call); }
  bool Logged(const std::string& part) const {
    for (const auto& line : m_log)
      if (line.find(part) != std::string::npos) return true;
    return false;
  }

  testsupport::ScopedFakeHost m_fake;
  std::vector<std::string> m_toasts;
  std::vector<std::string> m_log;
  testsupport::FixedClock m_clock;
};

}  // namespace gametest
