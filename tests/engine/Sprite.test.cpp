// Sprites and the renderer: pixels read back for tint, opacity, rotation, flips, tiling, missing pictures.
#include "engine/Sprite.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <vector>

#include "HeadlessStage.h"
#include "engine/Layer.h"
#include "engine/Scene.h"

using namespace engine;

class SpriteTest : public SceneStage {
 protected:
  // A 2 x 2 picture: red, green on the top row; blue, white below.
  static Image quad() {
    Image img(2, 2);
    img.setPixel(0, 0, {255, 0, 0, 255});
    img.setPixel(1, 0, {0, 255, 0, 255});
    img.setPixel(0, 1, {0, 0, 255, 255});
    img.setPixel(1, 1, {255, 255, 255, 255});
    return img;
  }
};

TEST_F(SpriteTest, WhitePictureTintedAndFadedReadsBackTheMix) {
  writePicture("gfx/pixel.png", solid(1, 1, {255, 255, 255, 255}));
  auto s = Sprite::createWithFile("gfx/pixel.png");
  s->setPosition(32, 24);
  s->setScale(20, 10);
  s->setColor(Color3B(200, 100, 0));
  m_scene->addChild(s);
  drawNow();
  EXPECT_TRUE(colorNear(pixelAt(32, 24), {200, 100, 0, 255}));
  EXPECT_TRUE(colorNear(pixelAt(2, 2), {0, 0, 0, 255}));
  // Half opacity over black: each channel halves.
  s->setOpacity(128);
  drawNow();
  EXPECT_TRUE(colorNear(pixelAt(32, 24), {100, 50, 0, 255}, 3));
  // The texture is drawn by geometry when rotated; a later plain copy must still honour the tint.
  s->setRotation(45);
  drawNow();
  s->setRotation(0);
  s->setOpacity(255);
  s->setColor(Color3B(0, 0, 255));
  drawNow();
  EXPECT_TRUE(colorNear(pixelAt(32, 24), {0, 0, 255, 255}));
}

TEST_F(SpriteTest, RotatedSpriteCoversTheTurnedRectangle) {
  auto tex = Texture::createWithImage(solid(1, 1, {255, 255, 255, 255}));
  auto s = Sprite::createWithTexture(tex.get());
  s->setPosition(32, 24);
  s->setScale(40, 4);
  s->setRotation(90);  // now 4 wide, 40 high
  m_scene->addChild(s);
  drawNow();
  EXPECT_TRUE(colorNear(pixelAt(32, 40), {255, 255, 255, 255}));
  EXPECT_TRUE(colorNear(pixelAt(45, 24), {0, 0, 0, 255}));
  // A quarter turn is drawn as an exact copy, not as triangles.
  EXPECT_EQ(Director::instance().renderer()->geometryCalls(), 0);
}

TEST_F(SpriteTest, PictureRowsAppearTopDownAndFlipsMirror) {
  auto tex = Texture::createWithImage(quad());
  tex->setLinearFiltering(false);
  auto s = Sprite::createWithTexture(tex.get());
  s->setAnchorPoint({0, 0});
  s->setScale(10);
  m_scene->addChild(s);
  struct Case {
    bool fx, fy;
    Color4B topLeft, bottomRight;
  };
  const Case cases[] = {
      {false, false, {255, 0, 0, 255}, {255, 255, 255, 255}},
      {true, false, {0, 255, 0, 255}, {0, 0, 255, 255}},
      {false, true, {0, 0, 255, 255}, {0, 255, 0, 255}},
      {true, true, {255, 255, 255, 255}, {255, 0, 0, 255}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "flip " << c.fx << c.fy);
    s->setFlippedX(c.fx);
    s->setFlippedY(c.fy);
    drawNow();
    EXPECT_TRUE(colorNear(pixelAt(5, 15), c.topLeft));
    EXPECT_TRUE(colorNear(pixelAt(15, 5), c.bottomRight));
  }
  // A negative scale mirrors too (the portrait cover picture uses -s with a quarter turn).
  s->setFlippedX(false);
  s->setFlippedY(false);
  s->setScale(-10, 10);
  s->setPosition(20, 0);
  drawNow();
  EXPECT_TRUE(colorNear(pixelAt(5, 15), {0, 255, 0, 255}));
}

TEST_F(SpriteTest, RepeatingTextureTilesARectLargerThanItself) {
  auto tex = Texture::createWithImage(quad());
  tex->setLinearFiltering(false);
  tex->setRepeat(true);
  auto s = Sprite::createWithTexture(tex.get(), Rect(0, 0, 6, 4));  // 3 x 2 copies
  s->setAnchorPoint({0, 0});
  s->setScale(5);
  m_scene->addChild(s);
  EXPECT_EQ(s->getContentSize(), Size(6, 4));
  drawNow();
  // Columns of 5 points alternate red/green on the top row of each copy.
  for (int col = 0; col < 6; ++col) {
    SCOPED_TRACE(col);
    Color4B want = col % 2 == 0 ? Color4B{255, 0, 0, 255} : Color4B{0, 255, 0, 255};
    EXPECT_TRUE(colorNear(pixelAt(col * 5 + 2, 17), want));
    EXPECT_TRUE(colorNear(pixelAt(col * 5 + 2, 7), want));
  }
  // Without repeat the same rect stretches the single copy.
  tex->setRepeat(false);
  s->setTextureRect(Rect(0, 0, 2, 2));
  s->setScale(15, 10);
  drawNow();
  EXPECT_TRUE(colorNear(pixelAt(2, 17), {255, 0, 0, 255}));
  EXPECT_TRUE(colorNear(pixelAt(28, 17), {0, 255, 0, 255}));
}

TEST_F(SpriteTest, MissingOrBrokenPictureLogsOnceAndDrawsNothing) {
  std::filesystem::create_directories(m_dir / "gfx");
  FILE* f = std::fopen((m_dir / "gfx/broken.png").c_str(), "wb");
  std::fputs("not a picture", f);
  std::fclose(f);
  for (const char* name : {"gfx/none.png", "gfx/broken.png", "../escape.png"}) {
    SCOPED_TRACE(name);
    clearLogs();
    auto s = Sprite::createWithFile(name);
    EXPECT_EQ(s->getTexture(), nullptr);
    EXPECT_EQ(s->getContentSize(), Size());
    EXPECT_EQ(logs().size(), 1u);
    s->setScale(100);
    s->setPosition(32, 24);
    m_scene->addChild(s);
    drawNow();
    EXPECT_TRUE(colorNear(pixelAt(32, 24), {0, 0, 0, 255}));
    EXPECT_FALSE(s->dumpTexture());
    s->removeFromParent();
  }
}

// A picture kept encoded costs its bytes until drawn, then draws as the decoded picture would.
TEST_F(SpriteTest, EncodedPictureIsDecodedWhenDrawnAndBadBytesGiveNone) {
  writePicture("gfx/quad.png", quad());
  std::ifstream in(m_dir / "gfx/quad.png", std::ios::binary);
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  RefPtr<Texture> t = Texture::createFromEncoded(bytes, "icons/quad.png");
  ASSERT_TRUE(t);
  EXPECT_EQ(t->width(), 2);
  EXPECT_EQ(t->height(), 2);
  EXPECT_FALSE(t->holdsPixels());
  auto s = Sprite::createWithTexture(t.get());
  s->setPosition(32, 24);
  s->setScale(10);
  m_scene->addChild(s);
  drawNow();
  EXPECT_TRUE(colorNear(pixelAt(23, 33), {255, 0, 0, 255}));  // top left: red
  EXPECT_TRUE(colorNear(pixelAt(41, 15), {255, 255, 255, 255}));
  EXPECT_FALSE(t->holdsPixels());  // the renderer's copy is the only one
  const Image& back = t->image();
  ASSERT_EQ(back.width(), 2);
  EXPECT_TRUE(colorNear(back.pixel(1, 0), {0, 255, 0, 255}));

  const std::vector<uint8_t> cut(bytes.begin(), bytes.begin() + 10), text = {'<', 'h', 't', 'm', 'l', '>'};
  for (const auto& bad : {cut, text, std::vector<uint8_t>()}) {
    clearLogs();
    EXPECT_FALSE(Texture::createFromEncoded(bad, "icons/bad.png"));
    EXPECT_EQ(logs().size(), 1u);
  }
}

TEST_F(SpriteTest, CacheDropsOnlyTexturesNobodyUses) {
  writePicture("a.png", solid(2, 2, {1, 2, 3, 255}));
  writePicture("b.png", solid(2, 2, {1, 2, 3, 255}));
  TextureCache& cache = TextureCache::instance();
  auto keep = Sprite::createWithFile("a.png");
  { auto gone = Sprite::createWithFile("b.png"); }
  EXPECT_EQ(cache.addImage("a.png"), keep->getTexture());
  EXPECT_EQ(cache.count(), 2u);
  cache.removeUnusedTextures();
  EXPECT_EQ(cache.count(), 1u);
  EXPECT_NE(cache.getTextureForKey("a.png"), nullptr);
  EXPECT_EQ(cache.getTextureForKey("b.png"), nullptr);
  EXPECT_EQ(keep->dumpTexture(), std::optional<std::string>("a.png"));
}

TEST_F(SpriteTest, LayerColorFillsItsRectAndChildrenWithNegativeZDrawBehind) {
  auto layer = LayerColor::create(Color4B(0, 0, 255, 255), 20, 20);
  m_scene->addChild(layer);
  auto front = LayerColor::create(Color4B(255, 0, 0, 255), 10, 10);
  auto back = LayerColor::create(Color4B(0, 255, 0, 255), 30, 5);
  layer->addChild(front, 1);
  layer->addChild(back, -1);
  drawNow();
  EXPECT_TRUE(colorNear(pixelAt(5, 5), {255, 0, 0, 255}));
  EXPECT_TRUE(colorNear(pixelAt(15, 2), {0, 0, 255, 255}));  // the layer covers the green behind it
  EXPECT_TRUE(colorNear(pixelAt(25, 2), {0, 255, 0, 255}));  // the green shows beyond the layer
  EXPECT_TRUE(colorNear(pixelAt(15, 15), {0, 0, 255, 255}));
  EXPECT_TRUE(colorNear(pixelAt(25, 15), {0, 0, 0, 255}));
}
