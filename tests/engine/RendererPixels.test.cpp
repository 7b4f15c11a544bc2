// Renderer read-back: nine-slice cells meeting without seams, scaled copies cut by a clip, quarter
// turns and large rotated pictures mapped texel for texel.
#include <gtest/gtest.h>

#include <cmath>

#include "HeadlessStage.h"
#include "engine/ClippingNode.h"
#include "engine/NineSliceSprite.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"

using namespace engine;

namespace {
constexpr Color4B kBlack{0, 0, 0, 255};
constexpr Color4B kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255},
    kWhite{255, 255, 255, 255};

// Red, green on the top row; blue, white below.
Image quadPicture() {
  Image img(2, 2);
  img.setPixel(0, 0, kRed);
  img.setPixel(1, 0, kGreen);
  img.setPixel(0, 1, kBlue);
  img.setPixel(1, 1, kWhite);
  return img;
}

// Blocks of `block` x `block` texels, each with its own colour: red = block column, green = block row.
Image blockPicture(int w, int h, int block) {
  Image img(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) img.setPixel(x, y, Color4B(uint8_t(x / block), uint8_t(y / block), 200, 255));
  return img;
}

// The texel a sprite shows at a window point (y up), from its transform, texture rect and flips;
// false outside the sprite or within `margin` texels of a block edge, where rounding may go either way.
bool texelUnder(const Sprite& s, Vec2 window, int block, float margin, int& tx, int& ty) {
  Vec2 p = s.getNodeToWorldTransform().inverse().apply(window);
  const Rect& r = s.getTextureRect();
  if (p.x < 0 || p.y < 0 || p.x >= r.size.width || p.y >= r.size.height) return false;
  float u = s.isFlippedX() ? r.size.width - p.x : p.x;
  float v = s.isFlippedY() ? p.y : r.size.height - p.y;  // texture rows run top-down
  u += r.minX(), v += r.minY();
  auto nearEdge = [&](float t) {
    float f = std::fmod(t, float(block));
    return f < margin || f > block - margin;
  };
  if (nearEdge(u) || nearEdge(v)) return false;
  tx = int(u), ty = int(v);
  return true;
}

// Compares a full-window frame with the texels a sprite should show there, sampling every
// stepX-th column and stepY-th row; reports the first mismatches and returns how many there were.
int wrongBlocks(const Image& frame, const Sprite& s, const Image& picture, int stepX, int stepY, int block,
                float margin, int& checked) {
  checked = 0;
  int wrong = 0;
  for (int y = 1; y < frame.height(); y += stepY) {
    for (int x = 1; x < frame.width(); x += stepX) {
      int tx, ty;
      if (!texelUnder(s, Vec2(x + 0.5f, y + 0.5f), block, margin, tx, ty)) continue;
      ++checked;
      Color4B got = frame.pixel(x, frame.height() - 1 - y), want = picture.pixel(tx, ty);
      if (!(got == want) && ++wrong <= 5)
        ADD_FAILURE() << "window " << x << "," << y << " shows block " << int(got.r) << "," << int(got.g)
                      << " want " << int(want.r) << "," << int(want.g);
    }
  }
  return wrong;
}
}  // namespace

class RendererPixelsTest : public SceneStage {
 protected:
  // Replaces the small view with a full phone-sized one; the scene keeps running on it.
  void useViewOf(int width, int height) {
    ASSERT_TRUE(Director::instance().createHeadlessView(width, height));
  }
  // One row of the last frame, x left to right, at window y (y up).
  std::vector<Color4B> row(int y) {
    std::vector<Color4B> out;
    for (int x = 0; x < kWidth; ++x) out.push_back(pixelAt(x, y));
    return out;
  }
};

// A nine-slice picture at fractional positions and sizes: the cells must cover exactly the rounded
// outline, each pixel once. A gap shows black; an overlap of a half-transparent picture shows brighter.
TEST_F(RendererPixelsTest, NineSliceCellsMeetWithoutGapsOrOverlaps) {
  auto tex = Texture::createWithImage(solid(3, 3, kWhite));
  tex->setLinearFiltering(false);
  auto panel = NineSliceSprite::createWithTexture(tex.get());
  panel->setAnchorPoint({0, 0});
  panel->setOpacity(128);
  m_scene->addChild(panel);
  struct Case {
    float x, y, w, h, scale;
  };
  const Case cases[] = {
      {10.6f, 5.3f, 30.7f, 20.3f, 1.0f},  // truncating x and width apart loses a column
      {10.5f, 5.5f, 31.0f, 21.0f, 1.0f},  // edges exactly half-way
      {3.2f, 2.7f, 40.25f, 30.4f, 1.0f},
      {2.3f, 1.9f, 23.3f, 17.7f, 1.37f},  // scaled by its parent's factor
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << "at " << c.x << "," << c.y << " size " << c.w << "x" << c.h << " scale " << c.scale);
    panel->setPosition(c.x, c.y);
    panel->setScale(c.scale);
    panel->setPreferredSize(Size(c.w, c.h));
    drawNow();
    const int left = int(std::floor(c.x + 0.5f)), right = int(std::floor(c.x + c.w * c.scale + 0.5f));
    const int bottom = int(std::floor(c.y + 0.5f)), top = int(std::floor(c.y + c.h * c.scale + 0.5f));
    const Color4B half = pixelAt((left + right) / 2, (bottom + top) / 2);
    ASSERT_TRUE(colorNear(half, {128, 128, 128, 255}, 3));
    for (int y : {bottom, bottom + 1, (bottom + top) / 2, top - 2, top - 1}) {
      std::vector<Color4B> line = row(y);
      for (int x = left; x < right; ++x)
        EXPECT_TRUE(colorNear(line[size_t(x)], half, 2)) << "x " << x << " y " << y;
      EXPECT_TRUE(colorNear(line[size_t(left - 1)], kBlack, 0)) << "y " << y;
      EXPECT_TRUE(colorNear(line[size_t(right)], kBlack, 0)) << "y " << y;
    }
    for (int x : {left, (left + right) / 2, right - 1}) {
      for (int y = bottom; y < top; ++y)
        EXPECT_TRUE(colorNear(pixelAt(x, y), half, 2)) << "x " << x << " y " << y;
      EXPECT_TRUE(colorNear(pixelAt(x, bottom - 1), kBlack, 0));
      EXPECT_TRUE(colorNear(pixelAt(x, top), kBlack, 0));
    }
  }
}

// Scaled pictures partly inside a clip rectangle or partly off the window: the visible part shows
// exactly what the whole picture shows there.
TEST_F(RendererPixelsTest, ScaledPicturesPartlyClippedShowTheirVisiblePart) {
  auto pixel = Texture::createWithImage(solid(1, 1, kWhite));
  auto quad = Texture::createWithImage(quadPicture());
  quad->setLinearFiltering(false);
  // 40 x 4 texels: red left half, green right half; drawn at half size.
  Image halvesImage = solid(40, 4, kRed);
  for (int y = 0; y < 4; ++y)
    for (int x = 20; x < 40; ++x) halvesImage.setPixel(x, y, kGreen);
  auto halves = Texture::createWithImage(halvesImage);
  halves->setLinearFiltering(false);
  struct Case {
    const char* name;
    Texture* texture;
    Rect clip;           // window points; empty = no clip node
    float x, y, sx, sy;  // bottom-left corner and scale of the sprite
    bool flipX;
    Vec2 probe;
    Color4B want;
  };
  const Rect none;
  const Case cases[] = {
      {"pixel mostly outside the clip",
       pixel.get(),
       {10, 10, 20, 20},
       25,
       25,
       30,
       30,
       false,
       {27, 27},
       kWhite},
      {"pixel mostly outside the clip, beside it",
       pixel.get(),
       {10, 10, 20, 20},
       25,
       25,
       30,
       30,
       false,
       {32, 27},
       kBlack},
      {"pixel half off the window", pixel.get(), none, 50, 4, 40, 10, false, {60, 8}, kWhite},
      {"pixel below the window", pixel.get(), none, 4, -30, 10, 33, false, {8, 1}, kWhite},
      {"2x2 cut inside its first texel", quad.get(), {15, 0, 49, 48}, 0, 0, 20, 20, false, {17, 30}, kRed},
      {"2x2 cut, second texel", quad.get(), {15, 0, 49, 48}, 0, 0, 20, 20, false, {25, 30}, kGreen},
      {"2x2 cut, lower row", quad.get(), {15, 0, 49, 48}, 0, 0, 20, 20, false, {17, 10}, kBlue},
      {"2x2 cut from above", quad.get(), {0, 0, 64, 33}, 0, 0, 20, 20, false, {5, 18}, kBlue},
      {"2x2 mirrored and cut", quad.get(), {15, 0, 49, 48}, 0, 0, 20, 20, true, {17, 30}, kGreen},
      {"2x2 mirrored and cut, second texel", quad.get(), {15, 0, 49, 48}, 0, 0, 20, 20, true, {25, 30}, kRed},
      {"shrunk and cut, first half", halves.get(), {7, 0, 57, 48}, 0, 0, 0.5f, 5, false, {8, 5}, kRed},
      {"shrunk and cut, second half", halves.get(), {7, 0, 57, 48}, 0, 0, 0.5f, 5, false, {12, 5}, kGreen},
      {"shrunk and cut, beyond it", halves.get(), {7, 0, 57, 48}, 0, 0, 0.5f, 5, false, {21, 5}, kBlack},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    m_scene->removeAllChildren();
    auto s = Sprite::createWithTexture(c.texture);
    s->setAnchorPoint({0, 0});
    s->setPosition(c.x, c.y);
    s->setScale(c.sx, c.sy);
    s->setFlippedX(c.flipX);
    if (c.clip.size.width > 0) {
      auto clip = ClippingNode::create(c.clip);
      clip->addChild(s);
      m_scene->addChild(clip);
    } else {
      m_scene->addChild(s);
    }
    drawNow();
    EXPECT_TRUE(colorNear(pixelAt(int(c.probe.x), int(c.probe.y)), c.want));
  }
}

// The one-texel edges of a 3 x 3 nine-slice picture stretch across the panel; a clip that keeps only
// a sliver of them must still show them.
TEST_F(RendererPixelsTest, NineSliceEdgesCutByAClipStayVisible) {
  Image img(3, 3);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 3; ++x) {
      int edges = (x == 1) + (y == 1);
      img.setPixel(x, y, edges == 0 ? kRed : edges == 1 ? kGreen : kBlue);
    }
  auto tex = Texture::createWithImage(img);
  tex->setLinearFiltering(false);
  auto panel = NineSliceSprite::createWithTexture(tex.get());
  panel->setAnchorPoint({0, 0});
  panel->setPreferredSize(Size(40, 30));
  auto clip = ClippingNode::create(Rect(0, 0, 8, 48));
  clip->addChild(panel);
  m_scene->addChild(clip);
  drawNow();
  EXPECT_TRUE(colorNear(pixelAt(0, 29), kRed));
  EXPECT_TRUE(colorNear(pixelAt(5, 29), kGreen));  // top edge
  EXPECT_TRUE(colorNear(pixelAt(5, 0), kGreen));   // bottom edge
  EXPECT_TRUE(colorNear(pixelAt(5, 15), kBlue));   // centre
  EXPECT_TRUE(colorNear(pixelAt(0, 15), kGreen));  // left edge
  EXPECT_TRUE(colorNear(pixelAt(9, 15), kBlack));  // beyond the clip
}

// Quarter and half turns (copies) and other angles (triangles), with flips and mirrored scales:
// every pixel shows the texel of the 2 x 2 picture that the sprite's transform puts there.
TEST_F(RendererPixelsTest, TurnedPicturesShowEachTexelWhereTheTransformPutsIt) {
  auto tex = Texture::createWithImage(quadPicture());
  tex->setLinearFiltering(false);
  auto s = Sprite::createWithTexture(tex.get());
  s->setPosition(32, 24);
  m_scene->addChild(s);
  for (float angle : {90.0f, 180.0f, 270.0f, -90.0f, 450.0f, 30.0f, 135.0f, 200.0f}) {
    for (int variant = 0; variant < 4; ++variant) {
      const bool flipX = variant & 1, mirror = variant & 2;
      SCOPED_TRACE(::testing::Message()
                   << "angle " << angle << " flipX " << flipX << " mirrored scale " << mirror);
      s->setRotation(angle);
      s->setFlippedX(flipX);
      s->setScale(mirror ? -10.0f : 10.0f, 10.0f);
      drawNow();
      int checked = 0, wrong = 0;
      for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
          int tx, ty;
          if (!texelUnder(*s, Vec2(x + 0.5f, y + 0.5f), 1, 0.15f, tx, ty)) continue;
          ++checked;
          if (!colorNear(pixelAt(x, y), tex->image().pixel(tx, ty)) && ++wrong <= 3)
            ADD_FAILURE() << "pixel " << x << "," << y << ": "
                          << colorNear(pixelAt(x, y), tex->image().pixel(tx, ty));
        }
      }
      EXPECT_GT(checked, 150);
      EXPECT_EQ(wrong, 0);
    }
  }
}

// Tint and opacity look the same whichever way a sprite is turned (copy or triangles).
TEST_F(RendererPixelsTest, TintAndOpacityAreTheSameAtEveryAngle) {
  auto tex = Texture::createWithImage(solid(4, 4, {200, 160, 120, 255}));
  auto s = Sprite::createWithTexture(tex.get());
  s->setPosition(32, 24);
  s->setScale(8);
  s->setColor(Color3B(255, 128, 64));
  s->setOpacity(160);
  m_scene->addChild(s);
  drawNow();
  const Color4B straight = pixelAt(32, 24);
  EXPECT_TRUE(colorNear(straight, {125, 50, 19, 255}, 3));
  for (float angle : {90.0f, 180.0f, 270.0f, 30.0f, 135.0f}) {
    SCOPED_TRACE(angle);
    s->setRotation(angle);
    drawNow();
    EXPECT_TRUE(colorNear(pixelAt(32, 24), straight, 2));
  }
}

// A landscape picture turned a quarter to cover a portrait phone window, as backgrounds are: every
// screen pixel shows the texel the transform sends there, with no shifted triangle or band.
TEST_F(RendererPixelsTest, FullWindowQuarterTurnedPictureIsMappedTexelForTexel) {
  useViewOf(1080, 1920);
  auto tex = Texture::createWithImage(blockPicture(1600, 900, 10));
  tex->setLinearFiltering(false);
  auto s = Sprite::createWithTexture(tex.get());
  s->setPosition(540, 960);
  s->setScale(-1.2f);
  s->setRotation(90);
  m_scene->addChild(s);
  drawNow();
  Image frame = Director::instance().renderer()->readPixels();
  ASSERT_EQ(frame.height(), 1920);
  int checked = 0;
  EXPECT_EQ(wrongBlocks(frame, *s, tex->image(), 17, 23, 10, 1.5f, checked), 0);
  EXPECT_GT(checked, 1500);
}

// A large picture at an angle that is not a quarter turn goes through triangles: they too must show
// the right texels over the whole window.
TEST_F(RendererPixelsTest, LargeRotatedPictureIsMappedRightEverywhere) {
  useViewOf(1080, 1920);
  auto tex = Texture::createWithImage(blockPicture(1600, 900, 20));
  tex->setLinearFiltering(false);
  auto s = Sprite::createWithTexture(tex.get());
  s->setPosition(540, 960);
  s->setScale(1.3f);
  m_scene->addChild(s);
  for (float angle : {30.0f, 63.0f}) {
    SCOPED_TRACE(angle);
    s->setRotation(angle);
    drawNow();
    Image frame = Director::instance().renderer()->readPixels();
    int checked = 0;
    EXPECT_EQ(wrongBlocks(frame, *s, tex->image(), 19, 29, 20, 2.5f, checked), 0);
    EXPECT_GT(checked, 1000);
  }
}
