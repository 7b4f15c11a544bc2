// Placement operations on real nodes: scaled sprites, rectangles from the top, text columns,
// nine-slice panels, draw-at-once, and the value rules.
#include "base/KestuUtil.h"

#include <gtest/gtest.h>

#include "base/Globals.h"
#include "engine/Director.h"
#include "engine/LabelBMFont.h"
#include "engine/NineSliceSprite.h"
#include "engine/RenderTexture.h"
#include "engine/Sprite.h"
#include "toolkit/ToolkitScreen.h"

namespace {

using engine::Rect;
using engine::Vec2;
using toolkittest::Device;

// Places sprites, rectangles, labels and nine-slice panels through KestuUtil and checks the nodes
// that result: scale, box, colour, parent and z-order. UseDevice picks the screen first, because
// the expected values are then worked out from the globals MyScaleFull, Width and Height.
// Positions are in engine coordinates with y growing upwards, while several rectangles are
// measured down from the top edge, so many numbers here are conversions between the two. The last
// two tests check plain value rules and need no scene.
const Device kSmall{540, 960, 0.4f, 0.4f};
// The fields are width, height, MyScaleFull and MyScale. At 0.4 tile.png is loaded from gfx_sd/,
// at 0.8 from gfx_hd/.
const Device kLarge{1080, 1920, 0.8f, 0.8f};

class Placement : public toolkittest::ToolkitScreen {};

TEST_F(Placement, ScaledSpriteRelativeScaleIsTheResolutionFactor) {
  struct Case {
    Device device;
    const char* name;
    float relativeScale;
    const char* texture;
  } cases[] = {{kSmall, "tile.png", 2.0f, "gfx_sd/tile.png"},
               {kLarge, "tile.png", 1.0f, "gfx_hd/tile.png"},
               {kSmall, "back.png", 1.0f, "gfx/back.png"}};
  for (const Case& c : cases) {
    UseDevice(c.device);
    auto relative = KestuUtil::GetScaledSprite(c.name, MyScaleFull, true);
    auto absolute = KestuUtil::GetScaledSprite(c.name, MyScaleFull, false);
    EXPECT_FLOAT_EQ(relative->getScale(), c.relativeScale) << c.name;
    EXPECT_FLOAT_EQ(absolute->getScale(), MyScaleFull * c.relativeScale) << c.name;
    EXPECT_EQ(relative->dumpTexture().value_or(""), c.texture);
  }
}

TEST_F(Placement, ScaledSpritesShowTheRequestedSizeWhicheverResolution) {
  // tile.png is 100 pixels wide at full resolution and 50 at half resolution.
  for (const Device& d : {kSmall, kLarge}) {
    UseDevice(d);
    auto sprite = KestuUtil::GetScaledSprite("tile.png", MyScaleFull, false);
    // On kSmall 50 pixels x 0.4 x 2 gives 40 points, on kLarge 100 x 0.8 gives 80, so both equal
    // 100 x MyScaleFull.
    EXPECT_FLOAT_EQ(sprite->getBoundingBox().size.width, 100 * MyScaleFull);
  }
}

// The expected scale is a product of three parts: the requested scale (or 1 when relative), 2 for
// a gfx_sd/ picture, and 0.5 when halving is asked for and MyScale is at most 0.5. The third row
// is 0.4 x 2 x 0.5 = 0.4.
TEST_F(Placement, NineSliceScaleHalvesOnSmallDevicesOnlyWhenAsked) {
  // f = 0.5 follows MyScale, not the requested scale nor MyScaleFull; the folder follows the
  // requested scale.
  struct Case {
    Device device;
    float requested;
    bool relative, halfOnSmall;
    float scale;
  } cases[] = {
      {kSmall, 0.4f, true, false, 2.0f},
      {kSmall, 0.4f, true, true, 1.0f},
      {kSmall, 0.4f, false, true, 0.4f},
      {kLarge, 0.8f, false, true, 0.8f},
      {{1080, 1920, 0.8f, 0.5f}, 0.8f, false, true, 0.4f},  // MyScale 0.5 halves a full-resolution picture
      {{1080, 1920, 0.8f, 0.5f}, 0.8f, true, true, 0.5f},
      {{1080, 1920, 0.8f, 0.5f}, 0.8f, true, false, 1.0f},
      {{540, 960, 0.4f, 0.6f}, 0.4f, true, true, 2.0f},  // MyScale 0.6: no halving, still gfx_sd/
      {{540, 960, 0.4f, 0.6f}, 0.4f, false, true, 0.8f},
  };
  for (const Case& c : cases) {
    UseDevice(c.device);
    auto sprite = KestuUtil::GetScaled9Sprite("btn.png", c.requested, c.relative, c.halfOnSmall);
    EXPECT_FLOAT_EQ(sprite->getScale(), c.scale)
        << "MyScale " << c.device.scale << " requested " << c.requested << " relative " << c.relative
        << " half " << c.halfOnSmall;
  }
}

// GetRect returns the left side and the distance from the screen's top edge down to the node's top
// side. The sprite is anchored at its centre, so the left side is 300 - 100 / 2 = 250.
TEST_F(Placement, GetRectMeasuresFromTheTop) {
  auto sprite = engine::Sprite::createWithFile("gfx_hd/btn.png");  // 200 x 100
  sprite->setPosition(300, 1500);
  // Different factors per axis show that width and height are scaled separately.
  sprite->setScale(0.5f, 2.0f);
  Rect r = KestuUtil::GetRect(sprite.get());
  // w = 100, h = 200; top side at screen y 1600, i.e. 320 below the top edge of 1920.
  EXPECT_EQ(r, Rect(250, 1920 - 1600, 100, 200));
}

// The last argument chooses how y is read. With false it is a depth from the top, so the bar at
// depth 0 with height 10 lands at engine y Height - 10; with true the rectangle is used as given.
TEST_F(Placement, AddRectFromTheTopAndInEngineCoordinates) {
  auto bar = KestuUtil::AddRect(scene(), Rect(0, 0, Width, 10), RgbColor(1, 2, 3), 4, false);
  EXPECT_EQ(bar->getParent(), scene());
  EXPECT_EQ(bar->getLocalZOrder(), 4);
  EXPECT_EQ(bar->getColor(), RgbColor(1, 2, 3));
  EXPECT_EQ(bar->getWorldBoundingBox(), Rect(0, Height - 10, Width, 10));
  auto low = KestuUtil::AddRect(scene(), Rect(10, 20, 30, 40), RgbColor::white(), 0, true);
  EXPECT_EQ(low->getWorldBoundingBox(), Rect(10, 20, 30, 40));
  // GetRect undoes the from-the-top placement: the rectangle passed to AddRect comes back
  // unchanged.
  EXPECT_EQ(KestuUtil::GetRect(bar.get()), Rect(0, 0, Width, 10));
}

// In AddRect, the tinted AddSpriteWidth and both AddText overloads, z-order -1 means that the node
// is drawn into the open render target and not added to the parent. Such calls therefore belong
// between beginWithClear and end.
TEST_F(Placement, DrawAtOnceAddsNothingAndPaintsTheTarget) {
  auto target = engine::RenderTexture::create(40, 20);
  ASSERT_NE(target, nullptr);
  target->beginWithClear(engine::Color4B(0, 0, 0, 255));
  auto rect = KestuUtil::AddRect(scene(), Rect(0, 0, 20, 20), RgbColor(255, 0, 0), -1, true);
  // The green square starts at x 20, right beside the red one, so the samples at x 5 and x 30 each
  // fall inside one colour.
  KestuUtil::AddSpriteWidth(scene(), "gfx/pixel.png", Vec2(20, 0), 20, Vec2(0, 0), RgbColor(0, 255, 0), -1);
  // Without a parent too, and for both text operations.
  auto free = KestuUtil::AddRect(nullptr, Rect(0, 0, 1, 1), RgbColor(255, 0, 0), -1, true);
  // The text sits near the right edge at scale 0.05, away from the two sampled pixels.
  auto text =
      KestuUtil::AddText(scene(), "A", "", Vec2(38, 2), 0.05f, Vec2(0.5f, 0.5f), RgbColor::white(), -1);
  auto column = KestuUtil::AddText(scene(), "A|B", "", Vec2(38, 2), 100, 0.05f, Vec2(0.5f, 0.5f),
                                   engine::TextAlignment::Left, RgbColor::white(), -1);
  target->end();
  // The nodes have no parent, but the returned pointers still own them, so they can be inspected
  // after drawing.
  EXPECT_EQ(rect->getParent(), nullptr);
  EXPECT_EQ(free->getParent(), nullptr);
  EXPECT_EQ(text->getParent(), nullptr);
  ASSERT_NE(column, nullptr);
  EXPECT_EQ(column->getParent(), nullptr);
  EXPECT_EQ(scene()->getChildrenCount(), 0u);
  engine::Image image = target->readPixels();
  EXPECT_EQ(image.pixel(5, 10), engine::Color4B(255, 0, 0, 255));
  EXPECT_EQ(image.pixel(30, 10), engine::Color4B(0, 255, 0, 255));
  // Elsewhere -1 is an ordinary z-order.
  auto behind = KestuUtil::AddSprite(scene(), "gfx/pixel.png", Vec2(0, 0), 1, Vec2(0, 0), -1);
  EXPECT_EQ(behind->getParent(), scene());
  EXPECT_EQ(behind->getLocalZOrder(), -1);
  // Without a colour argument this overload treats -1 as a z-order, unlike the tinted overload
  // used above.
  auto plainWidth = KestuUtil::AddSpriteWidth(scene(), "gfx/pixel.png", Vec2(0, 0), 5, Vec2(0, 0), -1);
  EXPECT_EQ(plainWidth->getParent(), scene());
  KestuUtil::AddTextReturnY(scene(), "A", "", Vec2(0, 0), 100, 1, Vec2(0, 0), RgbColor::white(), -1);
  KestuUtil::AddNinePatch(scene(), Rect(0, 0, 30, 30), "panel", RgbColor::white(), 10, -1);
  // One plain sprite, one sprite by width, one label for the single text line and nine panel
  // cells.
  EXPECT_EQ(scene()->getChildrenCount(), 1u + 1u + 1u + 9u);
  for (engine::Node* child : scene()->getChildren()) EXPECT_EQ(child->getLocalZOrder(), -1);
}

TEST_F(Placement, SpriteFamily) {
  auto s = KestuUtil::AddSprite(scene(), "gfx_hd/btn.png", Vec2(100, 200), 0.5f, Vec2(1, 0), 3);
  // The 200 x 100 picture at 0.5 is 100 x 50. Anchor (1, 0) puts its bottom-right corner at (100,
  // 200), hence x 0.
  EXPECT_EQ(s->getWorldBoundingBox(), Rect(0, 200, 100, 50));
  auto w = KestuUtil::AddSpriteWidth(scene(), "gfx_hd/btn.png", Vec2(100, 200), 170, Vec2(0.5f, 0.5f), 2);
  // The scale comes from the width, 170 / 200 = 0.85, and applies to both axes, so the height
  // becomes 85.
  EXPECT_FLOAT_EQ(w->getBoundingBox().size.width, 170);
  EXPECT_FLOAT_EQ(w->getBoundingBox().size.height, 85);
  auto t =
      KestuUtil::AddSpriteWidth(scene(), "gfx_hd/btn.png", Vec2(0, 0), 50, Vec2(0, 0), RgbColor(9, 8, 7), 1);
  EXPECT_EQ(t->getColor(), RgbColor(9, 8, 7));
  EXPECT_EQ(t->getParent(), scene());
  // A missing picture neither crashes nor divides by zero.
  auto missing = KestuUtil::AddSpriteWidth(scene(), "gfx/none.png", Vec2(0, 0), 50, Vec2(0, 0), 1);
  EXPECT_FLOAT_EQ(missing->getScale(), 1.0f);
  auto missingTinted =
      KestuUtil::AddSpriteWidth(scene(), "gfx/none.png", Vec2(0, 0), 50, Vec2(0, 0), RgbColor(9, 8, 7), 1);
  // Both overloads leave the scale at 1 when there is no picture width to divide 50 by.
  EXPECT_FLOAT_EQ(missingTinted->getScale(), 1.0f);
}

TEST_F(Placement, SingleTextLabel) {
  // This overload takes the scale right after the position and does not wrap. The column overload
  // puts a wrap width before the scale and an alignment after the anchor, so the argument list
  // decides which one runs.
  auto label = KestuUtil::AddText(scene(), "Level 1", "", Vec2(540, 1000), 0.8f, Vec2(0.5f, 0.5f),
                                  RgbColor(10, 20, 30), 2);
  EXPECT_EQ(label->getFntFile(), "fonts/museosans.fnt");
  EXPECT_EQ(label->getString(), "Level 1");
  EXPECT_EQ(label->getPosition(), Vec2(540, 1000));
  EXPECT_FLOAT_EQ(label->getScale(), 0.8f);
  EXPECT_EQ(label->getColor(), RgbColor(10, 20, 30));
  EXPECT_EQ(label->getParent(), scene());
}

// Collects the bitmap labels among the children in child order, which the column tests read as
// line order from top to bottom. The pointers are borrowed and last only as long as the parent
// keeps its children.
std::vector<engine::LabelBMFont*> Labels(engine::Node* parent) {
  std::vector<engine::LabelBMFont*> out;
  for (engine::Node* n : parent->getChildren())
    if (auto* l = dynamic_cast<engine::LabelBMFont*>(n)) out.push_back(l);
  return out;
}

// AddText splits the string at '|'. An empty line makes no label but adds 30 x scale to the gap,
// here 21 points, on top of the first line's scaled height and the usual 40 x MyScaleFull. The
// return value is the last label made.
TEST_F(Placement, TextColumnSpacing) {
  const float scale = 0.7f;
  auto last = KestuUtil::AddText(scene(), "ONE||TWO", "", Vec2(100, 1500), 600, scale, Vec2(0, 1),
                                 engine::TextAlignment::Left, RgbColor::white(), 1);
  auto labels = Labels(scene());
  ASSERT_EQ(labels.size(), 2u);
  EXPECT_EQ(last.get(), labels[1]);
  float h1 = labels[0]->getContentSize().height;
  // With a zero height the spacing check below would pass even if the line height were left out.
  ASSERT_GT(h1, 0);
  EXPECT_FLOAT_EQ(labels[0]->getPositionY() - labels[1]->getPositionY(),
                  h1 * scale + 40 * MyScaleFull + 30 * scale);
  EXPECT_EQ(labels[0]->getWidth(), 600);
  EXPECT_EQ(labels[0]->getAlignment(), engine::TextAlignment::Left);
  // This string holds nothing but empty lines, so no label is made and the result is null. Callers
  // must allow for that.
  EXPECT_EQ(KestuUtil::AddText(scene(), "||", "", Vec2(), 600, scale, Vec2(), engine::TextAlignment::Left,
                               RgbColor::white(), 1),
            nullptr);
}

// The wrap width applies before scaling: lines are broken at 200 units, and at scale 0.5 they
// cover at most 100 points on screen.
TEST_F(Placement, TextColumnWrapsAtTheUnscaledWidth) {
  // Glyphs advance 20 units: eight words of four letters do not fit in 200 units on one line.
  auto label = KestuUtil::AddText(scene(), "abcd abcd abcd abcd abcd abcd abcd abcd", "", Vec2(0, 1000), 200,
                                  0.5f, Vec2(0, 1), engine::TextAlignment::Center, RgbColor::white(), 1);
  ASSERT_NE(label, nullptr);
  EXPECT_LE(label->getContentSize().width, 200);
  // A height above one line height proves that the text was broken. The letters alone need 8 x 4 x
  // 20 = 640 units.
  EXPECT_GT(label->getContentSize().height, label->getLineHeight());
}

// AddTextReturnY differs from the AddText column in two ways: an empty line gets its own label, so
// "A||B" makes three, and the result is a y position, not a label.
TEST_F(Placement, CentredColumnKeepsEmptyLinesAndReturnsTheDepthBelow) {
  const float scale = 0.5f;
  float y = KestuUtil::AddTextReturnY(scene(), "A||B", "", Vec2(540, 1200), 800, scale, Vec2(0.5f, 1),
                                      RgbColor::white(), 3);
  auto labels = Labels(scene());
  ASSERT_EQ(labels.size(), 3u);
  float expected = 1200;
  for (auto* l : labels) {
    EXPECT_EQ(l->getAlignment(), engine::TextAlignment::Center);
    EXPECT_EQ(l->getLocalZOrder(), 3);
    EXPECT_FLOAT_EQ(l->getPositionY(), expected);
    // The step uses the label's own height, so the check holds whatever an empty line measures.
    expected -= l->getContentSize().height * scale + 40 * MyScaleFull;
  }
  // The returned y already includes the gap after the last line, so a caller can place the next
  // block there directly.
  EXPECT_FLOAT_EQ(y, expected);
}

// Compares position and size with a small tolerance, since the scaled cells and their sums carry
// float rounding.
void ExpectNear(const Rect& a, const Rect& b) {
  EXPECT_NEAR(a.minX(), b.minX(), 1e-3);
  EXPECT_NEAR(a.minY(), b.minY(), 1e-3);
  EXPECT_NEAR(a.size.width, b.size.width, 1e-3);
  EXPECT_NEAR(a.size.height, b.size.height, 1e-3);
}

// The picture is cut into nine cells of 100 x 100. With border 120 the corners are shown at 120 x
// 120, the horizontal edges at 360 x 120, the vertical edges at 120 x 160 and the centre at 360 x
// 160, which together make 600 x 400.
TEST_F(Placement, NinePatchSpritesShowTheirCellsAndCoverTheRectangle) {
  const Rect rect(100, 300, 600, 400);
  KestuUtil::AddNinePatch(scene(), rect, "panel", RgbColor(200, 100, 50), 120, 5);
  const auto& children = scene()->getChildren();
  ASSERT_EQ(children.size(), 9u);
  Rect cover = children[0]->getWorldBoundingBox();
  float area = 0;
  // This is the order in which cells are added: top row, middle left and right, bottom row, and
  // the centre last.
  const Rect cells[9] = {{0, 0, 100, 100},     {100, 0, 100, 100},   {200, 0, 100, 100},
                         {0, 100, 100, 100},   {200, 100, 100, 100}, {0, 200, 100, 100},
                         {100, 200, 100, 100}, {200, 200, 100, 100}, {100, 100, 100, 100}};
  for (size_t i = 0; i < 9; ++i) {
    // The cast relies on the scene holding nothing but the nine panel sprites.
    auto* sprite = static_cast<engine::Sprite*>(children[i]);
    EXPECT_EQ(sprite->getTextureRect(), cells[i]) << i;
    EXPECT_EQ(sprite->getColor(), RgbColor(200, 100, 50));
    EXPECT_EQ(sprite->getLocalZOrder(), 5);
    Rect b = sprite->getWorldBoundingBox();
    area += b.size.width * b.size.height;
    float x0 = std::min(cover.minX(), b.minX()), y0 = std::min(cover.minY(), b.minY());
    // Grows the box to the union of the cells seen so far.
    cover = Rect(x0, y0, std::max(cover.maxX(), b.maxX()) - x0, std::max(cover.maxY(), b.maxY()) - y0);
  }
  // The panel's bottom side is 300 + 400 = 700 below the top edge, which gives engine y Height -
  // 700.
  ExpectNear(cover, Rect(100, Height - 700, 600, 400));
  // The union alone would not show a hole or an overlap. The summed area has to match the
  // rectangle as well.
  EXPECT_NEAR(area, 600 * 400, 0.5);  // no overlap, no gap
  // The top-left corner is border x border points in the panel's top-left corner.
  ExpectNear(children[0]->getWorldBoundingBox(), Rect(100, Height - 300 - 120, 120, 120));
}

TEST_F(Placement, NinePatchOfAMissingPictureAddsNothing) {
  KestuUtil::AddNinePatch(scene(), Rect(0, 0, 100, 100), "nothing_here", RgbColor::white(), 10, 0);
  EXPECT_EQ(scene()->getChildrenCount(), 0u);
  // The picture exists here but the parent is null. No expectation follows, as returning normally
  // is the check.
  KestuUtil::AddNinePatch(nullptr, Rect(0, 0, 100, 100), "panel", RgbColor::white(), 10, 0);
}

// Without a font the labels have no height, so what remains of the spacing is the fixed gaps: two
// lines take 2 x 40 x MyScaleFull.
TEST_F(Placement, MissingFontGivesEmptyLabelsAndOnlyTheLineGaps) {
  float y = KestuUtil::AddTextReturnY(scene(), "A|B", "no_such_font", Vec2(100, 1000), 500, 0.5f,
                                      Vec2(0.5f, 1), RgbColor::white(), 1);
  EXPECT_FLOAT_EQ(y, 1000 - 2 * 40 * MyScaleFull);
  auto last = KestuUtil::AddText(scene(), "A||B", "no_such_font", Vec2(100, 1000), 500, 0.5f, Vec2(0.5f, 1),
                                 engine::TextAlignment::Left, RgbColor::white(), 1);
  // Whether a line gets a label depends on its text, not on the font, so the result is not null
  // here.
  ASSERT_NE(last, nullptr);
  // "B" lies one line gap and one empty-line gap, 30 x 0.5 = 15 points, below "A".
  EXPECT_FLOAT_EQ(last->getPositionY(), 1000 - 40 * MyScaleFull - 30 * 0.5f);
  Frames(2);  // and they draw
}

// Both bounds count as inside. With reversed bounds the low one is tested first: 5 and 15 are
// below 20 and become 20, while 25 passes that test, exceeds 10 and becomes 10. No value lies
// between reversed bounds.
TEST(ValueRules, ClampEnsureBetweenAndIsBetween) {
  struct Case {
    int value, low, high, clamped;
    bool between;
  } cases[] = {{5, 10, 20, 10, false},  {25, 10, 20, 20, false}, {15, 10, 20, 15, true},
               {10, 10, 20, 10, true},  {20, 10, 20, 20, true},  {5, 20, 10, 20, false},
               {25, 20, 10, 10, false}, {15, 20, 10, 20, false}};
  for (const Case& c : cases) {
    EXPECT_EQ(KestuUtil::Clamp(c.value, c.low, c.high), c.clamped)
        << c.value << " " << c.low << " " << c.high;
    EXPECT_EQ(KestuUtil::EnsureBetween(c.value, c.low, c.high), c.clamped);
    // The casts select the float overload, so both overloads are held to the same table.
    EXPECT_FLOAT_EQ(KestuUtil::EnsureBetween(float(c.value), float(c.low), float(c.high)), float(c.clamped));
    EXPECT_EQ(KestuUtil::IsBetweenInt(c.value, c.low, c.high), c.between);
    EXPECT_EQ(KestuUtil::IsBetween(float(c.value), float(c.low), float(c.high)), c.between);
  }
  // Through the int overload 0.25 would be cut to 0.
  EXPECT_FLOAT_EQ(KestuUtil::EnsureBetween(0.25f, 0.0f, 0.5f), 0.25f);
  EXPECT_TRUE(KestuUtil::IsBetween(0.5f, 0.5f, 0.5f));
}

// The result is one of two values, and 0.5 itself still belongs to the lower one. This is the same
// cut-off as in the nine-slice cases, where MyScale 0.5 halves and 0.6 does not.
TEST(ScaleAdjTest, HalfUpToOneHalf) {
  EXPECT_EQ(KestuUtil::GetScaleAdj(0.5f), 0.5f);
  EXPECT_EQ(KestuUtil::GetScaleAdj(0.1f), 0.5f);
  EXPECT_EQ(KestuUtil::GetScaleAdj(0.51f), 1.0f);
  EXPECT_EQ(KestuUtil::GetScaleAdj(2.0f), 1.0f);
}

}  // namespace
