// The shared list scrolling on real nodes: drag, tap and fling through the touch dispatcher with
// virtual frames, clamping at both ends, highlights, claiming rules, and the clip node's scissor box.
#include "toolkit/MyScrollList.h"

#include <gtest/gtest.h>

#include "base/Globals.h"
#include "base/KestuUtil.h"
#include "engine/Director.h"
#include "engine/Layer.h"
#include "engine/Sprite.h"
#include "toolkit/MyClipNode.h"
#include "toolkit/ToolkitScreen.h"

namespace {

using engine::Rect;
using engine::Vec2;

// A list like the level list's on a 1080 x 1920 screen with u = 0.5 (drag threshold 10 points,
// tap threshold 25): a clip node below a 360-point header, ten cards of 300 points in content.
class ScrollListTest : public toolkittest::ToolkitScreen {
 protected:
  void Build(bool claimOnlyOnItem) {
    auto clip = MyClipNode::create(Rect(0, 0, Width, Height - 360));
    scene()->addChild(clip);
    auto content = engine::Layer::create();
    clip->addChild(content);
    m_content = content.get();
    auto list = MyScrollList::create(m_content, 1, claimOnlyOnItem);
    scene()->addChild(list);
    m_list = list.get();
    m_list->setTapHandler([this](MyScrollItem* item) { m_taps.push_back(item->m_value); });
    m_list->scroll().AddFixedItem(MyScrollItem(1, 0, Rect(0, 0, 300, 300)));
    for (int j = 0; j < 10; ++j) {
      MyScrollItem& card =
          m_list->scroll().AddContentItem(MyScrollItem(3, j + 1, Rect(60, 360 + 350 * j, 960, 300)));
      auto light =
          KestuUtil::AddRect(m_content, Rect(60, 360 + 350 * j, 960, 300), RgbColor::white(), 1, false);
      card.m_highlight = light.get();
      card.Highlight(false);
    }
    m_smax = 360 + 3500 - 100 * 0.5f - (Height - 360);  // depth after the last card - 100u - visible height
    m_list->SetMaxOffset(m_smax);
  }
  Vec2 AtDepth(float depth) const { return {540, Height - depth}; }
  float Offset() const { return m_content->getPositionY(); }
  int FramesUntilStill(int limit = 1000) {
    int n = 0;
    while (m_list->isScheduled("deaccelerateScrolling") && n < limit) {
      Frames(1);
      ++n;
    }
    return n;
  }

  engine::Node* m_content = nullptr;
  MyScrollList* m_list = nullptr;
  std::vector<int> m_taps;
  float m_smax = 0;
};

TEST_F(ScrollListTest, TapOnACardAndOnTheFixedArea) {
  Build(false);
  Gesture(AtDepth(400), {0, 3}, 2);
  Gesture({100, Height - 100}, {0, 0}, 0);
  EXPECT_EQ(m_taps, (std::vector<int>{1, 0}));
}

TEST_F(ScrollListTest, DragScrollsAndNeverTaps) {
  Build(false);
  Begin(AtDepth(1200));
  MoveBy({0, 10});  // reaches 20u: dragging starts, the list stays
  EXPECT_EQ(Offset(), 0);
  MoveBy({0, 30.5f});
  EXPECT_EQ(Offset(), 40);  // whole drag sum, truncated
  End();
  Frames(200);
  EXPECT_TRUE(m_taps.empty());
  // The hit test follows the scroll: the card under the finger is now a lower one.
  float offset = Offset();
  EXPECT_EQ(m_list->GetScrollItem(AtDepth(360 + 350 * 2 + 10 - offset))->m_value, 3);
}

TEST_F(ScrollListTest, FlingRunsOnFramesAndClampsAtBothEnds) {
  Build(false);
  Begin(AtDepth(1800));
  for (int i = 0; i < 8; ++i) MoveBy({0, 150});
  End();
  EXPECT_EQ(Offset(), 8 * 150);  // the whole drag sum, the first 20u included
  int frames = FramesUntilStill();
  EXPECT_EQ(Offset(), std::trunc(m_smax));  // 150 per frame carries it to the bottom, where it stops
  // 150 x 0.95^n <= 3 first at n = 77: it keeps slowing after reaching the end.
  EXPECT_EQ(frames, 77);
  // And back up past the top.
  Begin(AtDepth(400));
  for (int i = 0; i < 8; ++i) MoveBy({0, -150});
  End();
  FramesUntilStill();
  EXPECT_EQ(Offset(), 0);
  EXPECT_TRUE(m_taps.empty());
}

TEST_F(ScrollListTest, TouchDuringAFlingStopsIt) {
  Build(false);
  Begin(AtDepth(1800));
  for (int i = 0; i < 5; ++i) MoveBy({0, 40});
  End();
  Frames(3);
  float held = Offset();
  Begin(AtDepth(1000));
  Frames(5);
  EXPECT_EQ(Offset(), held);
  EXPECT_FALSE(m_list->isScheduled("deaccelerateScrolling"));
  End();
  EXPECT_EQ(m_taps.size(), 1u);  // the stopping touch was a tap of its own
}

TEST_F(ScrollListTest, HighlightFollowsThePressUntilTheGestureStopsBeingATap) {
  Build(true);
  engine::Node* light = m_list->scroll().ContentItems()[0].m_highlight;
  Begin(AtDepth(400));
  EXPECT_TRUE(light->isVisible());
  MoveBy({30, 0});  // 30 >= 25: no longer a tap
  EXPECT_FALSE(light->isVisible());
  End();
  EXPECT_TRUE(m_taps.empty());
  // A drag between the two thresholds ends lit no longer.
  Begin(AtDepth(400));
  MoveBy({0, 12});
  MoveBy({0, 5});
  End();
  EXPECT_FALSE(light->isVisible());
  EXPECT_TRUE(m_taps.empty());
}

TEST_F(ScrollListTest, CancelledTouchPutsTheHighlightOutAndTapsNothing) {
  Build(true);
  engine::Node* light = m_list->scroll().ContentItems()[0].m_highlight;
  Begin(AtDepth(400));
  EXPECT_TRUE(light->isVisible());
  Cancel();
  EXPECT_FALSE(light->isVisible());
  EXPECT_TRUE(m_taps.empty());
}

TEST_F(ScrollListTest, ClaimingRulesAndPriority) {
  Build(true);
  // A layer below the list (higher priority number) gets the touches the list does not claim.
  struct Below : engine::TouchDelegate {
    int began = 0;
    bool onTouchBegan(engine::Touch&) override { return ++began, true; }
  } below;
  touches().addTargetedDelegate(&below, 5, true);
  Gesture({1060, Height - 100}, {0, 0}, 0);  // beside the back area, above the cards
  EXPECT_EQ(below.began, 1);
  Gesture(AtDepth(400), {0, 0}, 0);  // on a card: claimed and swallowed
  EXPECT_EQ(below.began, 1);
  EXPECT_EQ(m_taps, (std::vector<int>{1}));
  m_list->setTouchEnabled(false);  // e.g. the shop while hidden
  Gesture(AtDepth(400), {0, 0}, 0);
  EXPECT_EQ(below.began, 2);
  touches().removeDelegate(&below);
}

TEST_F(ScrollListTest, TapHandlerMayRebuildTheList) {
  Build(false);
  m_list->setTapHandler([this](MyScrollItem*) {
    m_list->scroll().ClearItems();
    m_list->removeFromParent();
  });
  Gesture(AtDepth(400), {0, 0}, 0);
  Frames(2);
  EXPECT_EQ(scene()->getChildrenCount(), 1u);
}

TEST_F(ScrollListTest, ClipNodeBoxIsWholePixelsAndFollowsItsPlace) {
  auto clip = MyClipNode::create(Rect(0, 0, 480, 600.7f));
  EXPECT_EQ(clip->computeClipRect(), Rect(0, 0, 480, 600));
  auto holder = engine::Node::create();
  holder->setPosition(10.5f, 20.9f);
  scene()->addChild(holder);
  auto inner = MyClipNode::create(Rect(5, 5, 100.9f, 50.2f));
  holder->addChild(inner);
  EXPECT_EQ(inner->computeClipRect(), Rect(15, 25, 100, 50));
  EXPECT_EQ(inner->getRect(), Rect(5, 5, 100.9f, 50.2f));
  // A clip node's own position counts once: 5 + 7 + 10.5 and 5 + 3 + 20.9, truncated.
  auto placed = MyClipNode::create(Rect(5, 5, 100, 50));
  placed->setPosition(7, 3);
  holder->addChild(placed);
  EXPECT_EQ(placed->computeClipRect(), Rect(22, 28, 100, 50));
}

TEST_F(ScrollListTest, ClipNodeShowsChildrenOnlyInsideAndInnerReplacesOuter) {
  UseDevice({200, 200, 1, 1});
  auto outer = MyClipNode::create(Rect(0, 0, 100, 100));
  scene()->addChild(outer);
  // One child a stretched single pixel, the other a stretched picture.
  KestuUtil::AddRect(outer.get(), Rect(0, 0, 200, 200), RgbColor(255, 0, 0), 0, true);
  auto inner = MyClipNode::create(Rect(150, 150, 40, 40));  // outside the outer box: not intersected
  outer->addChild(inner, 1);
  KestuUtil::AddSpriteWidth(inner.get(), "gfx_hd/tile.png", Vec2(0, 0), 200, Vec2(0, 0), RgbColor(0, 0, 255),
                            0);
  // Drawn after the inner clip node: the outer box applies again, not no box at all.
  KestuUtil::AddRect(outer.get(), Rect(0, 0, 200, 30), RgbColor(0, 255, 0), 2, true);
  engine::Director::instance().drawScene();
  engine::Image shot = engine::Director::instance().screenshot();
  // Image rows count from the top: screen y = 200 - row.
  EXPECT_EQ(shot.pixel(50, 150), engine::Color4B(255, 0, 0, 255));  // inside the outer box
  EXPECT_EQ(shot.pixel(150, 150).r, 0);                             // right of it: nothing
  EXPECT_EQ(shot.pixel(170, 30), engine::Color4B(0, 0, 255, 255));  // inside the inner box
  EXPECT_EQ(shot.pixel(120, 30).b, 0);
  EXPECT_EQ(shot.pixel(50, 185), engine::Color4B(0, 255, 0, 255));
  EXPECT_EQ(shot.pixel(150, 185).g, 0);
}

}  // namespace
