// MySprite and MyClickable through the real touch dispatcher: the 50 x MyScale tap rule, press zoom,
// resolution factor, disabled sprites letting touches through, and highlight records.
#include "toolkit/MySprite.h"

#include <gtest/gtest.h>

#include "base/Globals.h"
#include "toolkit/MyClickable.h"
#include "toolkit/ToolkitScreen.h"

namespace {

using engine::Vec2;
using toolkittest::Device;

// Each tile made here reports taps by appending its sender to m_senders, so the list's size is the
// number of taps and an entry's address tells which sprite was tapped.
class MySpriteTest : public toolkittest::ToolkitScreen {
 protected:
  // The returned pointer is borrowed: once the local reference goes, the scene's child list keeps
  // the sprite alive, so it must not be used after the sprite is removed.
  MySprite* AddTile(const std::string& name = "tile.png", float scale = 1.0f, int priority = 1) {
    auto s = MySprite::create([this](engine::Ref* sender) { m_senders.push_back(sender); }, name, scale,
                              scale, priority, true);
    s->setPosition(400, 800);
    scene()->addChild(s);
    return s.get();
  }
  std::vector<engine::Ref*> m_senders;
};

// Travel is the sum of the horizontal and vertical parts of every move, not the distance from
// start to end. Five moves of (4, 4) give 40, exactly the limit, and still tap. One move of (20,
// 25) gives 45 and does not, although its straight line is only about 32.
TEST_F(MySpriteTest, TapAllowsFiftyTimesMyScaleOfTravelWhereverItEnds) {
  // MyScale 0.8 (limit 40) while MyScaleFull is 0.5: the sprite's rule uses MyScale.
  struct Case {
    Vec2 step;
    int count;
    size_t taps;
  } cases[] = {{{10, 10}, 1, 1}, {{4, 4}, 5, 1}, {{20, 25}, 1, 0}, {{-15, 15}, 1, 1}, {{41, 0}, 1, 0}};
  for (const Case& c : cases) {
    UseDevice({1080, 1920, 0.5f, 0.8f});
    // The list is shared by all cases, so without clearing it the taps of earlier cases would be
    // counted again.
    m_senders.clear();
    MySprite* tile = AddTile();
    // Started at the tile's right edge, so every case is lifted beside the tile.
    Gesture({tile->getWorldBoundingBox().maxX() - 1, 800}, c.step, c.count);
    // This has to be an assertion that stops the test, because the first entry is read next and
    // would not exist in an empty list.
    ASSERT_EQ(m_senders.size(), c.taps) << c.step.x << "," << c.step.y << " x" << c.count;
    if (c.taps) {
      EXPECT_EQ(m_senders[0], tile);
    }
  }
}

TEST_F(MySpriteTest, SubPointMovesAddNothing) {
  UseDevice({1080, 1920, 0.5f, 0.8f});
  MySprite* tile = AddTile();
  Begin({400, 800});
  // The finger ends about 495 points right and 250 up, far over the limit of 40, but each move is
  // cut to whole points before it is added and so counts as 0.
  for (int i = 0; i < 500; ++i) MoveBy({0.99f, 0.5f});
  EXPECT_EQ(tile->getTravel(), 0);
  End();
  EXPECT_EQ(m_senders.size(), 1u);
}

TEST_F(MySpriteTest, GrowsWhilePressedAndReturnsInTwoTenthsOfASecond) {
  UseDevice({1080, 1920, 0.8f, 0.8f});
  MySprite* tile = AddTile("tile.png", 0.8f);
  const float rest = tile->getScale();
  Begin({400, 800});
  // Twelve frames at 60 per second cover the whole zoom, so the sprite is at its full 1.1 times
  // size here.
  Frames(12);  // 0.2 s
  EXPECT_NEAR(tile->getScale(), rest * 1.1f, 1e-5);
  // 45 exceeds the limit of 40, so this release is no tap. The sprite must shrink back all the
  // same.
  MoveBy({45, 0});
  End();
  EXPECT_TRUE(m_senders.empty());
  // Half of the return time: the sprite must still be larger than at rest, which shows that it
  // shrinks gradually instead of jumping back.
  Frames(6);
  EXPECT_GT(tile->getScale(), rest);
  Frames(6);
  EXPECT_NEAR(tile->getScale(), rest, 1e-5);
  // A cancelled touch does not leave the sprite enlarged.
  Begin({400, 800});
  Frames(12);
  Cancel();
  Frames(12);
  EXPECT_NEAR(tile->getScale(), rest, 1e-5);
  EXPECT_TRUE(m_senders.empty());
}

// At 0.4 the tile comes from the half-size picture, and factor 2 makes up for it: the drawn width
// stays 100 x 0.4 = 40. back.png has one picture for all scales, so its factor is 1 at both.
TEST_F(MySpriteTest, ResolutionFactorAndDrawnSize) {
  struct Case {
    Device device;
    const char* name;
    float requested;
    float factor;
    float drawnWidth;  // requested size: picture width at full resolution x requested scale
  } cases[] = {{{540, 960, 0.4f, 0.4f}, "tile.png", 0.4f, 2, 100 * 0.4f},
               {{1080, 1920, 0.8f, 0.8f}, "tile.png", 0.8f, 1, 100 * 0.8f},
               {{540, 960, 0.4f, 0.4f}, "back.png", 0.4f, 1, 60 * 0.4f},
               {{1080, 1920, 0.8f, 0.8f}, "back.png", 0.8f, 1, 60 * 0.8f}};
  for (const Case& c : cases) {
    UseDevice(c.device);
    MySprite* s = AddTile(c.name, c.requested);
    EXPECT_FLOAT_EQ(s->getResolutionFactor(), c.factor) << c.name << " at " << c.requested;
    EXPECT_NEAR(s->getWorldBoundingBox().size.width, c.drawnWidth, 1e-3) << c.name << " at " << c.requested;
  }
  // Unequal scales choose by the larger one.
  UseDevice({540, 960, 0.4f, 0.4f});
  // 0.7 is above the 0.5 boundary and gives factor 1; choosing by 0.3 would have given 2.
  auto wide = MySprite::create(nullptr, "tile.png", 0.7f, 0.3f, 1, true);
  EXPECT_FLOAT_EQ(wide->getResolutionFactor(), 1.0f);
  EXPECT_FLOAT_EQ(wide->getScaleY(), 0.3f);
}

// Claims every touch that reaches it and counts them, so the count rises only when nothing asked
// earlier has swallowed the touch.
struct Below : engine::TouchDelegate {
  int began = 0;
  bool onTouchBegan(engine::Touch&) override { return ++began, true; }
};

TEST_F(MySpriteTest, DisabledSpriteLetsTheTouchPassBelow) {
  MySprite* tile = AddTile();
  Below below;
  // Priority 50 is asked after the tile's 1.
  touches().addTargetedDelegate(&below, 50, true);
  tile->setEnabled(false);
  EXPECT_FALSE(tile->getEnabled());
  Gesture({400, 800}, {0, 0}, 0);
  EXPECT_EQ(below.began, 1);
  EXPECT_TRUE(m_senders.empty());
  tile->setEnabled(true);
  Gesture({400, 800}, {0, 0}, 0);
  // Still 1: the enabled sprite took the second touch and swallowed it.
  EXPECT_EQ(below.began, 1);
  EXPECT_EQ(m_senders.size(), 1u);
  // Off the stage it is no longer registered.
  tile->removeFromParent();
  Gesture({400, 800}, {0, 0}, 0);
  EXPECT_EQ(below.began, 2);
  // The dispatcher was given the address of a local object, so it has to be taken out before the
  // test returns.
  touches().removeDelegate(&below);
}

TEST_F(MySpriteTest, SetImgNormalKeepsTheScaleGivenAtCreation) {
  UseDevice({540, 960, 0.4f, 0.4f});
  MySprite* s = AddTile("tile.png", 0.4f);
  float scale = s->getScale();
  s->SetImgNormal("back.png");
  EXPECT_EQ(s->dumpTexture().value_or(""), "gfx/back.png");
  EXPECT_FLOAT_EQ(s->getResolutionFactor(), 1.0f);
  // The factor drops from 2 to 1 with the new picture, but the node's scale is not worked out
  // again.
  EXPECT_FLOAT_EQ(s->getScale(), scale);
}

TEST_F(MySpriteTest, CallbackMayRemoveTheSprite) {
  int taps = 0;
  auto s = MySprite::create(
      [&taps](engine::Ref* sender) {
        ++taps;
        static_cast<engine::Node*>(sender)->removeFromParent();
      },
      "tile.png", 1.0f);
  s->setPosition(400, 800);
  scene()->addChild(s);
  s.reset();  // the scene holds the only reference
  // The callback takes the sprite out of the scene while the sprite is still handling the release
  // of this touch.
  Gesture({400, 800}, {0, 0}, 0);
  EXPECT_EQ(taps, 1);
  EXPECT_EQ(scene()->getChildrenCount(), 0u);
  Frames(15);  // the release zoom of the removed sprite
  // A second tap on the same spot proves that the removed sprite no longer receives touches.
  Gesture({400, 800}, {0, 0}, 0);
  EXPECT_EQ(taps, 1);
}

TEST(MyClickable, HighlightOnlyWithARegisteredSprite) {
  MyClickable area(2, 7, "a", "b", "c");
  EXPECT_EQ(area.m_number, 2);
  EXPECT_EQ(area.m_texts[2], "c");
  area.Highlight(true);  // nothing registered: nothing happens
  EXPECT_FALSE(area.m_highlightSet);
  auto sprite = engine::Sprite::create();
  // Registering a sprite also hides it, so an area starts unlit whatever the sprite's visibility
  // was.
  area.SetSpHighlight(sprite.get());
  EXPECT_TRUE(area.m_highlightSet);
  EXPECT_FALSE(sprite->isVisible());
  area.Highlight(true);
  EXPECT_TRUE(sprite->isVisible());
  area.Highlight(false);
  EXPECT_FALSE(sprite->isVisible());
}

}  // namespace
