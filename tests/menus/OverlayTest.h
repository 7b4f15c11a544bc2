// Shared fixture of the overlay tests: a headless director on the generated assets, a fake host, a
// stand-in screen holding a CommonLayer, touch helpers, captured log lines and counted notifications.
#pragma once
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "base/Globals.h"
#include "base/KestuUtil.h"
#include "base/Startup.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/NotificationCenter.h"
#include "engine/Scene.h"
#include "engine/Texture.h"
#include "engine/TouchDispatcher.h"
#include "menus/CommonLayer.h"
#include "promo/CrossPromo.h"
#include "support/FakeHost.h"
#include "support/LogCapture.h"
#include "support/ScreenStage.h"
#include "support/Support.h"
#include "toolkit/Fonts.h"

namespace overlaytest {

// A touch handler standing for the screen's own controls: claims every touch at its priority.
struct ScreenControl : engine::TouchDelegate {
  int began = 0;
  bool onTouchBegan(engine::Touch&) override {
    ++began;
    return true;
  }
};

class OverlayTest : public ::testing::Test {
 protected:
  void SetUpStage(int width, int height, float deviceSize = 5.0f) {
    ASSERT_TRUE(testsupport::OpenHeadlessStage(width, height, deviceSize, testsupport::AssetDir()));
    testsupport::LoadFontsAndStrings();
    host().m_bools["play_sfx"] = false;
    host().m_ints["no_lives"] = 2;
    NoLives = 2;
    NoHints = {3, 1, 0, 0};
    PicNoPlay = "7";
    PctUser = 10;
    PctStore = PctFacebook = 100;

    m_scene = engine::Scene::create();
    // The screen's controls register first, as a screen's buttons do before its overlays.
    director().getTouchDispatcher().addTargetedDelegate(&m_control, -1, true);
    m_common =
        CommonLayer::create(m_scene.get(), [this](engine::Ref* sender) { m_senders.push_back(sender); });
    m_scene->addChild(m_common, 500);
    director().runWithScene(m_scene.get());
    director().stepFrames(1);

    auto& centre = engine::NotificationCenter::instance();
    for (const char* name : {"toast_finished", "life_balance_changed", "hint_balance_changed"}) {
      std::string n = name;
      centre.addObserver(this, n, [this, n](engine::Ref*) { ++m_posted[n]; });
    }
  }
  void SetUp() override { SetUpStage(1080, 1920); }
  void TearDown() override {
    engine::NotificationCenter::instance().removeAllObservers(this);
    if (engine::Director::exists()) director().getTouchDispatcher().removeDelegate(&m_control);
    m_common = nullptr;
    m_scene = nullptr;
    testsupport::ClearStage();
  }

  engine::Director& director() { return engine::Director::instance(); }
  testsupport::FakeHost& host() { return m_fake.host(); }
  engine::TouchDispatcher& touches() { return director().getTouchDispatcher(); }
  DialogLayer* dialog() { return m_common->GetDialog(); }
  ShopLayer* shop() { return m_common->GetShop(); }
  ToastLayer* toast() { return m_common->GetToast(); }

  // Screen point of a location measured from the top.
  static engine::Vec2 FromTop(float x, float yFromTop) { return engine::Vec2(x, Height - yFromTop); }
  static engine::Vec2 Centre(const engine::Rect& fromTop) { return FromTop(fromTop.midX(), fromTop.midY()); }

  void Tap(engine::Vec2 p) {
    touches().touchBegan(p);
    touches().touchEnded(p);
    director().stepFrames(1);
  }
  // Press at from, move to to in steps, release at to.
  void Drag(engine::Vec2 from, engine::Vec2 to, int steps = 10) {
    touches().touchBegan(from);
    for (int i = 1; i <= steps; ++i) touches().touchMoved(from + (to - from) * (float(i) / float(steps)));
    touches().touchEnded(to);
    director().stepFrames(1);
  }

  testsupport::ScopedFakeHost m_fake;
  testsupport::LogCapture m_log;
  engine::RefPtr<engine::Scene> m_scene;
  engine::RefPtr<CommonLayer> m_common;
  ScreenControl m_control;
  std::vector<engine::Ref*> m_senders;
  std::map<std::string, int> m_posted;
};

}  // namespace overlaytest
