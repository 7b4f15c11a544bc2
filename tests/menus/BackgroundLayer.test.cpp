// Tests of the tiled background and the cover picture on landscape and portrait screens.
#include "menus/BackgroundLayer.h"

#include <gtest/gtest.h>

#include "support/StageTest.h"

namespace {

// Checks where a background sprite ends up on screens of different shape and size. Show starts the
// engine at the wanted size and runs an empty scene; a test then hangs one background on that
// scene and reads back the sprite's texture, scale, rotation and world box. ExpectCovers wants the
// box to begin at the origin and to be at least as large as the screen, so a picture may overhang
// at the top or right but may leave no gap. Show has to run first, because it creates m_scene.
void ExpectCovers(const engine::Rect& box, float w, float h) {
  EXPECT_NEAR(box.origin.x, 0, 0.01);
  EXPECT_NEAR(box.origin.y, 0, 0.01);
  EXPECT_GE(box.size.width, w - 0.01);
  EXPECT_GE(box.size.height, h - 0.01);
}

class BackgroundTest : public frametest::EngineTest {
 protected:
  // Called by the test itself rather than from SetUp, since the screen size differs from test to
  // test.
  void Show(int w, int h) {
    SetUpEngine(w, h);
    m_scene = engine::Scene::create();
    director().runWithScene(m_scene.get());
  }
  // Drops the fixture's reference first, so that it holds no scene once the engine is torn down.
  void TearDown() override {
    m_scene.reset();
    EngineTest::TearDown();
  }
  engine::RefPtr<engine::Scene> m_scene;
};

TEST_F(BackgroundTest, StripesRepeat480TexelsAcrossTheWidth) {
  Show(1080, 1920);
  auto sprite = BackgroundLayer::AddStripedBackground(m_scene.get());
  ASSERT_TRUE(sprite);
  engine::Texture* texture = sprite->getTexture();
  ASSERT_NE(texture, nullptr);
  EXPECT_TRUE(texture->isRepeat());
  EXPECT_TRUE(texture->isLinearFiltering());
  // Here a is 2.25 and b is 1.7775. The texture rect is in texels, so 480 x 2.25 gives the width
  // 1080 and about 1080.2 x 1.7775 gives the height 1920.
  const float a = 1080.0f / 480, b = 0.79f * a;
  EXPECT_FLOAT_EQ(sprite->getTextureRect().size.width, 480);
  EXPECT_FLOAT_EQ(sprite->getTextureRect().size.height, 1920 / b);
  EXPECT_FLOAT_EQ(sprite->getScaleX(), a);
  EXPECT_FLOAT_EQ(sprite->getScaleY(), b);
  EXPECT_EQ(sprite->getParent(), m_scene.get());
  EXPECT_EQ(sprite->getLocalZOrder(), 0);
  ExpectCovers(sprite->getWorldBoundingBox(), 1080, 1920);
}

TEST_F(BackgroundTest, CoverOnLandscapeScalesToFill) {
  Show(1920, 1080);
  auto sprite = BackgroundLayer::AddBackground(m_scene.get(), "splash_background.jpg");
  ASSERT_TRUE(sprite);
  EXPECT_EQ(sprite->dumpTexture().value_or(""), "gfx_hd/splash_background.jpg");
  EXPECT_FLOAT_EQ(sprite->getScale(), 10.0f);  // 192 x 108 picture on 1920 x 1080
  EXPECT_FLOAT_EQ(sprite->getRotation(), 0);
  ExpectCovers(sprite->getWorldBoundingBox(), 1920, 1080);
}

// The landscape picture turns a quarter turn counter-clockwise: its top edge runs up the
// left side of the screen.
TEST_F(BackgroundTest, CoverOnPortraitTurnsCounterClockwise) {
  Show(1080, 1920);
  auto sprite = BackgroundLayer::AddBackground(m_scene.get(), "splash_background.jpg");
  ASSERT_TRUE(sprite);
  // Minus on both axes is a half turn. Together with the 90 degrees clockwise it makes the quarter
  // turn counter-clockwise, and 192 x 10 now runs along the height of 1920.
  EXPECT_FLOAT_EQ(sprite->getScaleX(), -10.0f);
  EXPECT_FLOAT_EQ(sprite->getScaleY(), -10.0f);
  EXPECT_FLOAT_EQ(sprite->getRotation(), 90);
  ExpectCovers(sprite->getWorldBoundingBox(), 1080, 1920);
  const engine::Size pic = sprite->getContentSize();
  // Local y points up, so the picture's top edge is at pic.height; world y = 0 is the bottom of
  // the screen.
  engine::Vec2 topLeft = sprite->convertToWorldSpace(engine::Vec2(0, pic.height));
  engine::Vec2 topRight = sprite->convertToWorldSpace(engine::Vec2(pic.width, pic.height));
  EXPECT_NEAR(topLeft.x, 0, 0.01);
  EXPECT_NEAR(topLeft.y, 0, 0.01);
  EXPECT_NEAR(topRight.x, 0, 0.01);
  EXPECT_NEAR(topRight.y, 1920, 0.01);
}

// A small screen takes the half-resolution picture, which still covers it.
TEST_F(BackgroundTest, HalfResolutionPictureStillCovers) {
  Show(540, 960);
  ASSERT_LE(MyScale, 0.5f);
  auto sprite = BackgroundLayer::AddBackground(m_scene.get(), "splash_background.jpg");
  ASSERT_TRUE(sprite);
  EXPECT_EQ(sprite->dumpTexture().value_or(""), "gfx_sd/splash_background.jpg");
  ExpectCovers(sprite->getWorldBoundingBox(), 540, 960);
}

TEST_F(BackgroundTest, GfxPathsAreTakenAsTheyAre) {
  Show(1920, 1080);
  auto sprite = BackgroundLayer::AddBackground(m_scene.get(), "gfx/background.png");
  ASSERT_TRUE(sprite);
  EXPECT_EQ(sprite->dumpTexture().value_or(""), "gfx/background.png");
  // The larger of 1920 / 8 = 240 and 1080 / 8 = 135 is taken on both axes; 135 would leave the
  // width uncovered.
  EXPECT_FLOAT_EQ(sprite->getScale(), 240.0f);  // 8 x 8 picture
}

TEST_F(BackgroundTest, MissingPictureDoesNotCrash) {
  Show(1920, 1080);
  // Results are not looked at: the test passes if both calls and the two frames after them are
  // survived.
  BackgroundLayer::AddBackground(m_scene.get(), "no_such_picture.jpg");
  BackgroundLayer::AddBackground(nullptr, "splash_background.jpg");
  director().stepFrames(2);
  SUCCEED();
}

}  // namespace
