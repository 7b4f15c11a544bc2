// Tests of the overlay sheet: its look, and how it claims and swallows touches while on stage.
#include "menus/CatchAllLayer.h"

#include <gtest/gtest.h>

#include "support/StageTest.h"

namespace {

// A handler behind the sheet that counts what reaches it.
struct Behind : engine::TouchDelegate {
  // Sends taps through the touch dispatcher to a sheet on a running scene that has a claiming
  // handler behind it. A tap the sheet takes is recorded in m_senders by its callback, and one it
  // lets through raises this count, so the two together tell who got the touch. A sheet is
  // registered with the dispatcher while it is on stage, so a test adds it to m_scene before
  // tapping.
  int began = 0;
  bool onTouchBegan(engine::Touch&) override {
    ++began;
    return true;
  }
};

class CatchAllLayerTest : public frametest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    m_scene = engine::Scene::create();
    director().runWithScene(m_scene.get());
    director().stepFrames(1);
    // Priority 0 is asked after the sheets, which register at -1 unless a test says otherwise.
    dispatcher().addTargetedDelegate(&m_behind, 0, true);
  }
  void TearDown() override {
    // The dispatcher was handed a plain pointer to a member of this fixture, so it must let go of
    // it before the fixture is destroyed, and while the engine still exists.
    dispatcher().removeDelegate(&m_behind);
    m_scene.reset();
    EngineTest::TearDown();
  }
  engine::TouchDispatcher& dispatcher() { return director().getTouchDispatcher(); }
  void Tap(float x, float y) {
    dispatcher().touchBegan(engine::Vec2(x, y));
    dispatcher().touchEnded(engine::Vec2(x, y));
  }
  // An unowned sheet still gets the callback; only its owner is null. That way an empty m_senders
  // shows that the missing owner kept it from firing.
  engine::RefPtr<CatchAllLayer> MakeSheet(uint8_t opacity, bool owned, int priority = -1) {
    return CatchAllLayer::create(
        opacity, owned ? m_scene.get() : nullptr,
        [this](engine::Ref* sender) { m_senders.push_back(sender); }, priority);
  }

  engine::RefPtr<engine::Scene> m_scene;
  Behind m_behind;
  std::vector<engine::Ref*> m_senders;
};

TEST_F(CatchAllLayerTest, BlackSheetOverTheWholeWindow) {
  auto sheet = MakeSheet(128, true);
  EXPECT_EQ(sheet->dumpTexture().value_or(""), "gfx/pixel.png");
  EXPECT_FLOAT_EQ(sheet->getPositionX(), 540);
  EXPECT_FLOAT_EQ(sheet->getPositionY(), 960);
  // The scale equals the window size because the picture is a single pixel; the box checked below
  // confirms it.
  EXPECT_FLOAT_EQ(sheet->getScaleX(), 1080);
  EXPECT_FLOAT_EQ(sheet->getScaleY(), 1920);
  EXPECT_EQ(sheet->getColor(), engine::Color3B(0, 0, 0));
  EXPECT_EQ(sheet->getOpacity(), 128);
  m_scene->addChild(sheet);
  engine::Rect box = sheet->getWorldBoundingBox();
  EXPECT_NEAR(box.origin.x, 0, 1e-3);
  EXPECT_NEAR(box.origin.y, 0, 1e-3);
  EXPECT_NEAR(box.size.width, 1080, 1e-3);
  EXPECT_NEAR(box.size.height, 1920, 1e-3);
}

TEST_F(CatchAllLayerTest, InvisibleSheetStillSwallowsEveryTouch) {
  auto sheet = MakeSheet(0, true);
  m_scene->addChild(sheet);
  Tap(10, 10);
  Tap(1070, 1900);
  Tap(-50, 5000);  // wherever it lands
  EXPECT_EQ(m_behind.began, 0);
  ASSERT_EQ(m_senders.size(), 3u);
  EXPECT_EQ(m_senders[0], sheet.get()) << "the sheet reports itself as sender";
}

// A hidden sheet, or one without an owner, lets the touch through; off stage it is not asked.
TEST_F(CatchAllLayerTest, PassesTouchesWhenHiddenUnownedOrOffStage) {
  auto hidden = MakeSheet(0, true);
  m_scene->addChild(hidden);
  hidden->setVisible(false);
  Tap(100, 100);
  // The count adds up over the three cases, 1, 2, 3, so each tap must reach the handler exactly
  // once.
  EXPECT_EQ(m_behind.began, 1);
  // Each sheet is taken down before the next case, so that one case cannot influence another.
  // Leaving the stage also ends its registration.
  hidden->removeFromParent();
  EXPECT_FALSE(dispatcher().hasDelegate(hidden.get()));

  auto unowned = MakeSheet(0, false);
  m_scene->addChild(unowned);
  Tap(100, 100);
  EXPECT_EQ(m_behind.began, 2);
  unowned->removeFromParent();

  auto offStage = MakeSheet(0, true);
  // Creating a sheet does not register it; that takes adding it to a running scene.
  EXPECT_FALSE(dispatcher().hasDelegate(offStage.get()));
  Tap(100, 100);
  EXPECT_EQ(m_behind.began, 3);
  EXPECT_TRUE(m_senders.empty());
}

TEST_F(CatchAllLayerTest, RegistersAtItsPriority) {
  Behind front;
  // -5 comes before the sheet's -1, and this handler claims the touch, so the sheet never hears of
  // the first tap.
  dispatcher().addTargetedDelegate(&front, -5, true);
  auto sheet = MakeSheet(0, true, -1);
  m_scene->addChild(sheet);
  EXPECT_TRUE(dispatcher().hasDelegate(sheet.get()));
  Tap(1, 1);
  EXPECT_EQ(front.began, 1) << "a lower priority is asked first";
  EXPECT_TRUE(m_senders.empty());
  // Opens the way to the sheet for the second tap, and is needed anyway because front is a local
  // that the dispatcher must not outlive.
  dispatcher().removeDelegate(&front);
  Tap(1, 1);
  EXPECT_EQ(m_senders.size(), 1u);
  EXPECT_EQ(m_behind.began, 0);
}

// The owner may take the sheet down from its callback.
TEST_F(CatchAllLayerTest, CallbackMayRemoveTheSheet) {
  auto sheet = CatchAllLayer::create(
      0, m_scene.get(), [](engine::Ref* sender) { static_cast<engine::Node*>(sender)->removeFromParent(); },
      -1);
  m_scene->addChild(sheet);
  // Leaves the scene to keep the sheet alive, so the removal inside the callback may drop the last
  // reference while the sheet is still handling the touch.
  sheet.reset();
  Tap(1, 1);
  EXPECT_EQ(m_scene->getChildrenCount(), 0u);
  Tap(1, 1);
  // One, not two: the first tap was still swallowed although the sheet went away during it, and
  // the second found nothing in front.
  EXPECT_EQ(m_behind.began, 1);
}

}  // namespace
