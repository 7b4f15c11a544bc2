// Downscaled copies: each level the area average of the one above (linear light, weighted by
// alpha), pictures far below their size drawn from them in the same place, cells of a font page kept
// apart, natural-size drawing untouched.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "HeadlessStage.h"
#include "engine/LabelBMFont.h"
#include "engine/NineSliceSprite.h"
#include "engine/Sprite.h"

using namespace engine;

namespace {
// Decodes an sRGB channel from 0 to 255 into linear light from 0 to 1. Encoded values are not
// proportional to light, so averaging them directly would make mixed pixels too dark.
double toLinear(int c) {
  const double v = c / 255.0;
  return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}
// The inverse of toLinear, clamped and rounded to the nearest byte. Half the light of white, 0.5,
// comes out as 188 and not as 128.
int toEncoded(double l) {
  const double c = l <= 0.0031308 ? l * 12.92 : 1.055 * std::pow(l, 1.0 / 2.4) - 0.055;
  return int(std::lround(std::clamp(c, 0.0, 1.0) * 255.0));
}

// The half-size picture worked out in floating point: each pixel the alpha-weighted linear-light
// average of the pixels it covers.
Image referenceHalf(const Image& img) {
  // Odd sizes round up, so no row or column is lost: 7 x 5 becomes 4 x 3.
  Image out((img.width() + 1) / 2, (img.height() + 1) / 2);
  for (int y = 0; y < out.height(); ++y)
    for (int x = 0; x < out.width(); ++x) {
      double sum[3] = {0, 0, 0}, alpha = 0;
      int n = 0;
      for (int dy = 0; dy < 2; ++dy)
        for (int dx = 0; dx < 2; ++dx) {
          // At an odd right or bottom edge the block reaches past the picture. Those pixels are
          // left out of n as well, so the edge does not fade towards transparent.
          if (2 * x + dx >= img.width() || 2 * y + dy >= img.height()) continue;
          const Color4B c = img.pixel(2 * x + dx, 2 * y + dy);
          sum[0] += toLinear(c.r) * c.a, sum[1] += toLinear(c.g) * c.a, sum[2] += toLinear(c.b) * c.a;
          alpha += c.a;
          ++n;
        }
      // Alpha is averaged over the pixels covered, whereas the colour sums are divided by the
      // total alpha. A transparent pixel thus lowers the coverage without changing the colour.
      const int a = int(std::lround(alpha / n));
      // Leaves the pixel as the new image has it. It also keeps the divisions below from running
      // with an alpha sum of 0.
      if (a == 0) continue;
      out.setPixel(x, y,
                   Color4B(uint8_t(toEncoded(sum[0] / alpha)), uint8_t(toEncoded(sum[1] / alpha)),
                           uint8_t(toEncoded(sum[2] / alpha)), uint8_t(a)));
    }
  return out;
}

// The largest difference in any single channel. Pictures of different size give 1000, more than
// bytes can ever differ by, so every limit used here fails.
int maxDifference(const Image& a, const Image& b) {
  if (a.width() != b.width() || a.height() != b.height()) return 1000;
  int worst = 0;
  for (size_t i = 0; i < a.byteSize(); ++i) worst = std::max(worst, std::abs(a.pixels()[i] - b.pixels()[i]));
  return worst;
}

// A fixed generator, so the same seed yields the same picture on every run. The multiplication may
// overflow, which for unsigned numbers simply wraps around.
Image noise(int w, int h, unsigned seed, bool opaque) {
  Image img(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      seed = seed * 1103515245u + 12345u;
      const uint8_t a = opaque ? 255 : uint8_t(seed >> 24);
      img.setPixel(x, y, Color4B(uint8_t(seed >> 8), uint8_t(seed >> 14), uint8_t(seed >> 20), a));
    }
  return img;
}

// A light scene on a larger view, so that pictures can be drawn far below their size.
class DownscaledTest : public HeadlessStage {
 protected:
  static constexpr int kSide = 200;
  // Replaces the stage's usual view with one of 200 x 200 and steps one frame, so the empty scene
  // is on stage before a test adds to it.
  void SetUp() override {
    HeadlessStage::SetUp();
    ASSERT_TRUE(Director::instance().createHeadlessView(kSide, kSide));
    m_scene = Scene::create();
    Director::instance().runWithScene(m_scene.get());
    Director::instance().stepFrames(1);
  }
  // Lets go of the scene before the stage it ran on is taken down.
  void TearDown() override {
    m_scene.reset();
    HeadlessStage::TearDown();
  }
  // The frame with downscaled copies on or off.
  Image frame(bool copies) {
    Renderer* r = Director::instance().renderer();
    r->setDownscaledCopies(copies);
    // Marked by hand so that a new frame is drawn even if nothing in the scene has changed since
    // the last call. Tests compare two frames that differ only in this switch.
    m_scene->markFrameDirty();
    Director::instance().drawScene();
    return r->readPixels();
  }
  RefPtr<Scene> m_scene;
};
}  // namespace

TEST(HalvedPicture, IsTheAlphaWeightedLinearAverageOfThePixelsItCovers) {
  struct Case {
    const char* name;
    Image picture;
  };
  // Pure white everywhere, with only the alpha varying, as along the edges of a glyph.
  Image whiteGlyph(9, 7);
  for (int y = 0; y < 7; ++y)
    for (int x = 0; x < 9; ++x)
      whiteGlyph.setPixel(x, y, Color4B(255, 255, 255, uint8_t((x * 31 + y * 57) % 256)));
  // Transparent texels with a colour left in them must not tint their neighbours.
  Image stray(4, 4);
  // Each 2 x 2 block holds two opaque red pixels and two fully transparent blue ones. The half
  // must be pure red with an alpha of 510 / 4 = 127.5, rounded to 128.
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x)
      stray.setPixel(x, y, (x + y) % 2 ? Color4B(0, 0, 255, 0) : Color4B(255, 0, 0, 255));
  const Case cases[] = {{"opaque noise, even size", noise(8, 6, 1, true)},
                        {"translucent noise, odd size", noise(7, 5, 2, false)},
                        {"white glyph edges", whiteGlyph},
                        {"stray colour under zero alpha", stray},
                        {"one column", noise(1, 9, 3, false)},
                        {"fully transparent", Image(5, 3)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Image half = c.picture.halved();
    // A difference of 1 is allowed for rounding against the floating point reference.
    EXPECT_LE(maxDifference(half, referenceHalf(c.picture)), 1);
    EXPECT_EQ(half.isOpaque(), c.picture.isOpaque());
  }
  // White glyphs stay white at every coverage; the stray blue adds nothing.
  const Image glyphHalf = whiteGlyph.halved();
  for (int y = 0; y < glyphHalf.height(); ++y)
    for (int x = 0; x < glyphHalf.width(); ++x) {
      const Color4B c = glyphHalf.pixel(x, y);
      if (c.a == 0) continue;
      // Exact, unlike the comparison above: averaging white with white may not lose even one step.
      EXPECT_EQ(c.r, 255);
      EXPECT_EQ(c.g, 255);
      EXPECT_EQ(c.b, 255);
    }
  EXPECT_TRUE(colorNear(stray.halved().pixel(0, 0), Color4B(255, 0, 0, 128), 1));
  // Halving an empty picture gives an empty picture.
  EXPECT_TRUE(Image().halved().empty());
}

TEST_F(DownscaledTest, EachLevelIsTheHalfOfTheOneAboveAndOnlyPicturesHaveThem) {
  RefPtr<Texture> tex = Texture::createWithImage(noise(37, 20, 7, false), "noise");
  const Image full = tex->image();
  Image expected = full;
  for (int level = 1; level <= 5; ++level) {
    SCOPED_TRACE(level);
    Texture* copy = tex->downscaled(level);
    ASSERT_NE(copy, nullptr);
    // Halves the previous level, not the full picture, because rounding at each level makes the
    // two differ. The sizes run 19 x 10, 10 x 5, 5 x 3, 3 x 2 and 2 x 1.
    expected = expected.halved();
    EXPECT_EQ(copy->width(), expected.width());
    EXPECT_EQ(copy->height(), expected.height());
    EXPECT_EQ(maxDifference(copy->image(), expected), 0);
  }
  // Null stands for "no such copy": level 0 is the picture itself, levels stop at kMaxLevel,
  // render targets have none, and one pixel cannot be halved.
  EXPECT_EQ(tex->downscaled(0), nullptr);
  EXPECT_EQ(tex->downscaled(Texture::kMaxLevel + 1), nullptr);
  EXPECT_EQ(Texture::createTarget(64, 64)->downscaled(1), nullptr);
  EXPECT_EQ(Texture::createWithImage(Image(1, 1), "dot")->downscaled(1), nullptr);
  // New pixels make new copies.
  tex->setImage(noise(8, 8, 9, true));
  // A copy kept from the old picture would still be 19 wide.
  EXPECT_EQ(tex->downscaled(1)->width(), 4);
  EXPECT_EQ(maxDifference(tex->downscaled(1)->image(), tex->image().halved()), 0);
}

TEST_F(DownscaledTest, PicturesAtHalfTheirSizeOrMoreAreDrawnAsBefore) {
  RefPtr<Texture> tex = Texture::createWithImage(noise(64, 48, 11, false), "noise");
  auto sprite = Sprite::createWithTexture(tex.get());
  sprite->setPosition(100, 100);
  m_scene->addChild(sprite.get());
  // The smallest scale lies just above one half, the size below which copies come into use.
  for (float scale : {1.0f, 0.75f, 0.55f}) {
    SCOPED_TRACE(scale);
    sprite->setScale(scale);
    const Image with = frame(true), without = frame(false);
    ASSERT_EQ(with.byteSize(), without.byteSize());
    // Compared byte by byte, since the switch must have no effect at all at these scales.
    EXPECT_EQ(std::memcmp(with.pixels(), without.pixels(), with.byteSize()), 0);
  }
  // At natural size the frame shows the picture's own pixels.
  sprite->setScale(1.0f);
  sprite->setOpacity(255);
  RefPtr<Texture> opaque = Texture::createWithImage(noise(64, 48, 12, true), "opaque");
  sprite->setTexture(opaque.get());
  sprite->setTextureRect(Rect(0, 0, 64, 48));
  const Image shown = frame(true);
  const Image& own = opaque->image();
  int wrong = 0;
  for (int y = 0; y < 48; ++y)
    for (int x = 0; x < 64; ++x)
      if (!(shown.pixel(100 - 32 + x, kSide - 100 - 24 + y) == own.pixel(x, y))) ++wrong;
  EXPECT_EQ(wrong, 0);
}

TEST_F(DownscaledTest, AFineCheckerFarBelowItsSizeIsAnEvenGreyNotAliasing) {
  Image checker(128, 128);
  for (int y = 0; y < 128; ++y)
    for (int x = 0; x < 128; ++x)
      checker.setPixel(x, y, (x + y) % 2 ? Color4B(255, 255, 255, 255) : Color4B(0, 0, 0, 255));
  RefPtr<Texture> tex = Texture::createWithImage(checker, "checker");
  auto sprite = Sprite::createWithTexture(tex.get());
  sprite->setPosition(100, 100);
  // 128 * 0.3 is about 38 pixels, so the block from 90 to 110 sampled below lies well inside the
  // picture.
  sprite->setScale(0.3f);
  m_scene->addChild(sprite.get());
  // Black and white in equal parts give half the light, which is encoded as 188. Averaging the
  // encoded values would give about 128 and fail the limits below.
  const int grey = toEncoded(0.5);  // half the light of white
  for (bool copies : {true, false}) {
    const Image shown = frame(copies);
    int lo = 255, hi = 0;
    for (int y = 90; y < 110; ++y)
      for (int x = 90; x < 110; ++x)
        lo = std::min<int>(lo, shown.pixel(x, y).r), hi = std::max<int>(hi, shown.pixel(x, y).r);
    if (copies) {
      EXPECT_GE(lo, grey - 12) << "from the copies";
      EXPECT_LE(hi, grey + 12) << "from the copies";
    } else {
      EXPECT_GT(hi - lo, 40) << "from the picture itself it aliases (the case the copies are for)";
    }
  }
}

TEST_F(DownscaledTest, AGlyphFromACopyLandsWhereItWouldAndKeepsItsInk) {
  auto label = LabelBMFont::create("Mg", "bmfont/DejaVuSans.fnt");
  ASSERT_TRUE(label);
  label->setPosition(100, 100);
  label->setScale(0.3f);
  m_scene->addChild(label.get());
  // The amount of light, its centre of mass and the box around the clearly lit pixels. The box
  // starts inside out, so the first lit pixel sets all four sides.
  struct Ink {
    double total = 0, cx = 0, cy = 0;
    int x0 = kSide, y0 = kSide, x1 = -1, y1 = -1;
  };
  auto inkOf = [](const Image& img) {
    Ink ink;
    for (int y = 0; y < img.height(); ++y)
      for (int x = 0; x < img.width(); ++x) {
        const int v = img.pixel(x, y).r;
        if (v == 0) continue;
        ink.total += v, ink.cx += double(v) * x, ink.cy += double(v) * y;
        // Faint pixels count towards the total and the centre but not towards the box, whose sides
        // would otherwise move with the softness of the edge.
        if (v > 24)
          ink.x0 = std::min(ink.x0, x), ink.y0 = std::min(ink.y0, y), ink.x1 = std::max(ink.x1, x),
          ink.y1 = std::max(ink.y1, y);
      }
    ink.cx /= ink.total, ink.cy /= ink.total;
    return ink;
  };
  const Image with = frame(true), without = frame(false);
  // If both frames were the same, no copy would have been used and the comparisons below would
  // prove nothing.
  EXPECT_NE(std::memcmp(with.pixels(), without.pixels(), with.byteSize()), 0) << "drawn from a copy";
  const Ink a = inkOf(with), b = inkOf(without);
  ASSERT_GT(b.total, 0);
  // A third of a pixel is the limit: a copy sampled with a shifted offset would move the whole
  // glyph and show up here.
  EXPECT_NEAR(a.cx, b.cx, 0.35);
  EXPECT_NEAR(a.cy, b.cy, 0.35);
  EXPECT_NEAR(a.x0, b.x0, 1);
  EXPECT_NEAR(a.x1, b.x1, 1);
  EXPECT_NEAR(a.y0, b.y0, 1);
  EXPECT_NEAR(a.y1, b.y1, 1);
  // The copy may spread the ink differently but must keep nearly the same amount of it, so small
  // text does not turn thinner or bolder.
  EXPECT_NEAR(a.total / b.total, 1.0, 0.12);
}

TEST_F(DownscaledTest, ACellOfAPageTakesNothingFromItsNeighbour) {
  // Red cell, one clear column, green cell: a font page with a spacing of 1.
  Image page(32, 16);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 32; ++x)
      if (x != 14) page.setPixel(x, y, x < 14 ? Color4B(255, 0, 0, 255) : Color4B(0, 255, 0, 255));
  // With a spacing of 1 the texture is treated as a page of separate cells, with -1 as one
  // continuous picture. The second round also shows that the setup can detect bleeding.
  for (int spacing : {1, -1}) {
    SCOPED_TRACE(spacing);
    RefPtr<Texture> tex = Texture::createWithImage(page, "page");
    tex->setCellSpacing(spacing);
    // The red cell ends two texels short of a level-2 edge (14 of 16): rounded to the nearest level
    // texel, that edge takes in the clear column and the green one beyond it.
    auto sprite = Sprite::createWithTexture(tex.get(), Rect(0, 0, 14, 16));
    sprite->setPosition(100, 100);
    sprite->setScale(0.2f);
    m_scene->addChild(sprite.get());
    const Image shown = frame(true);
    // The red cell and the black background contain no green, so any that appears comes from the
    // neighbouring cell.
    int greenest = 0;
    for (int y = 80; y < 120; ++y)
      for (int x = 80; x < 120; ++x) greenest = std::max<int>(greenest, shown.pixel(x, y).g);
    if (spacing == 1)
      EXPECT_EQ(greenest, 0);
    else
      EXPECT_GT(greenest, 0) << "a continuous picture's neighbouring texels are part of it";
    // Taken out so the next round shows only its own sprite.
    sprite->removeFromParent();
  }
}

TEST_F(DownscaledTest, NineSliceCellsFromCopiesStillMeetWithoutGaps) {
  RefPtr<Texture> tex = Texture::createWithImage(solid(70, 70, Color4B(20, 120, 220, 255)), "panel");
  auto panel = NineSliceSprite::createWithTexture(tex.get());
  // Caps of 15 around a middle of 40 make up the 70 of the picture.
  panel->setCapInsets(Rect(15, 15, 40, 40));
  panel->setContentSize(Size(500, 300));
  panel->setPosition(100, 100);
  // A cap is 15 * 0.25 = 3.75 pixels wide on screen, so the seams between cells fall inside
  // pixels, where a gap would let the background through.
  panel->setScale(0.25f);
  m_scene->addChild(panel.get());
  const Image shown = frame(true);
  int wrong = 0;
  // 125 x 75 pixels from (37.5, 62.5) (y down); the rounded edges are left out.
  for (int y = 64; y < 136; ++y)
    for (int x = 39; x < 161; ++x)
      if (!colorNear(shown.pixel(x, y), Color4B(20, 120, 220, 255), 1)) ++wrong;
  EXPECT_EQ(wrong, 0);
}
