// Nine-slice sprites: cell geometry at different preferred sizes, and drawn pixels.
#include "engine/NineSliceSprite.h"

#include <gtest/gtest.h>

#include "HeadlessStage.h"
#include "engine/Scene.h"

using namespace engine;

class NineSliceSpriteTest : public HeadlessStage {};

namespace {
std::vector<Rect> dests(const NineSliceSprite& s) {
  std::vector<Rect> out;
  for (const auto& sl : s.slices()) out.push_back(sl.dest);
  return out;
}
}  // namespace

TEST_F(NineSliceSpriteTest, CornersKeepTheirSizeEdgesAndCentreStretch) {
  // 300 x 300 cut into thirds, like the game's panel pictures.
  auto tex = Texture::createWithImage(Image(300, 300));
  auto s = NineSliceSprite::createWithTexture(tex.get());
  EXPECT_EQ(s->getPreferredSize(), Size(300, 300));
  s->setPreferredSize(Size(500, 260));
  auto slices = s->slices();
  ASSERT_EQ(slices.size(), 9u);
  // Rows from the top of the picture; destinations in node space (y up).
  const Rect wantSource[9] = {{0, 0, 100, 100},   {100, 0, 100, 100},   {200, 0, 100, 100},
                              {0, 100, 100, 100}, {100, 100, 100, 100}, {200, 100, 100, 100},
                              {0, 200, 100, 100}, {100, 200, 100, 100}, {200, 200, 100, 100}};
  const Rect wantDest[9] = {{0, 160, 100, 100}, {100, 160, 300, 100}, {400, 160, 100, 100},
                            {0, 100, 100, 60},  {100, 100, 300, 60},  {400, 100, 100, 60},
                            {0, 0, 100, 100},   {100, 0, 300, 100},   {400, 0, 100, 100}};
  for (int i = 0; i < 9; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(slices[size_t(i)].source, wantSource[i]);
    EXPECT_EQ(slices[size_t(i)].dest, wantDest[i]);
  }
  EXPECT_EQ(s->getContentSize(), Size(500, 260));
  EXPECT_EQ(s->getBoundingBox().size, Size(500, 260));
}

TEST_F(NineSliceSpriteTest, SmallerThanTheCornersShrinksThemAndDropsTheMiddle) {
  auto tex = Texture::createWithImage(Image(30, 30));
  auto s = NineSliceSprite::createWithTexture(tex.get());
  s->setCapInsets(Rect(10, 10, 10, 10));
  s->setPreferredSize(Size(10, 40));
  // Columns shrink to 5 + 5; rows keep 10 + 20 + 10.
  EXPECT_EQ(
      dests(*s),
      (std::vector<Rect>{
          {0, 30, 5, 10}, {5, 30, 5, 10}, {0, 10, 5, 20}, {5, 10, 5, 20}, {0, 0, 5, 10}, {5, 0, 5, 10}}));
  // Insets reaching past the picture are kept inside it.
  s->setCapInsets(Rect(10, 10, 100, 100));
  s->setPreferredSize(Size(30, 30));
  for (const auto& sl : s->slices()) {
    EXPECT_LE(sl.source.maxX(), 30);
    EXPECT_LE(sl.source.maxY(), 30);
  }
  // Zero preferred size goes back to the picture's size; a new texture keeps a set preferred size.
  s->setPreferredSize(Size());
  EXPECT_EQ(s->getContentSize(), Size(30, 30));
  s->setPreferredSize(Size(90, 90));
  auto other = Texture::createWithImage(Image(60, 60));
  s->setTexture(other.get());
  EXPECT_EQ(s->getContentSize(), Size(90, 90));
}

TEST_F(NineSliceSpriteTest, DrawnPanelShowsCornersUnstretched) {
  // 3 x 3 picture: red corners, green edges, blue centre.
  Image img(3, 3);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 3; ++x) {
      int edges = (x == 1) + (y == 1);
      img.setPixel(x, y,
                   edges == 0   ? Color4B{255, 0, 0, 255}
                   : edges == 1 ? Color4B{0, 255, 0, 255}
                                : Color4B{0, 0, 255, 255});
    }
  auto tex = Texture::createWithImage(img);
  tex->setLinearFiltering(false);
  auto s = NineSliceSprite::createWithTexture(tex.get());
  s->setAnchorPoint({0, 0});
  s->setPreferredSize(Size(40, 30));
  auto scene = Scene::create();
  scene->addChild(s);
  Director::instance().runWithScene(scene.get());
  drawNow();
  EXPECT_TRUE(colorNear(pixelAt(0, 0), {255, 0, 0, 255}));
  EXPECT_TRUE(colorNear(pixelAt(39, 29), {255, 0, 0, 255}));
  EXPECT_TRUE(colorNear(pixelAt(1, 0), {0, 255, 0, 255}));  // a 1-point corner: next pixel is an edge
  EXPECT_TRUE(colorNear(pixelAt(20, 0), {0, 255, 0, 255}));
  EXPECT_TRUE(colorNear(pixelAt(20, 15), {0, 0, 255, 255}));
  EXPECT_TRUE(colorNear(pixelAt(41, 15), {0, 0, 0, 255}));
}
