// List scrolling as plain logic: drag threshold, whole clamped offsets, tap tests, fling and friction.
#include "toolkit/ListScroll.h"

#include <gtest/gtest.h>

#include <cmath>

#include "base/Globals.h"

namespace {

// A list on a 1000-point-high screen with u = 0.5: drag threshold 10, tap threshold 25 points.
class ListScrollTest : public ::testing::Test {
 protected:
  void SetUp() override {
    MyScaleFull = 0.5f;
    Height = 1000;
    StopScrollSpeed = 3.0f;
    m_list.contentY = [this] { return m_y; };
    m_list.setContentY = [this](float y) {
      m_y = y;
      ++m_moves;
    };
    m_list.performTool = [this](MyScrollItem* item) { m_taps.push_back(item); };
    m_list.setFlinging = [this](bool on) { m_flingScheduled = on; };
    m_list.SetMaxOffset(500.7f);
    // Fixed area: the top 100 points; content areas: cards of 200 points below it.
    m_back = &m_list.AddFixedItem(MyScrollItem(1, engine::Rect(0, 0, 200, 100)));
    for (int i = 0; i < 5; ++i)
      m_cards.push_back(
          &m_list.AddContentItem(MyScrollItem(3, i + 1, engine::Rect(0, 100 + 200 * i, 1000, 200))));
  }
  // Screen location at a depth from the top.
  static engine::Vec2 AtDepth(float x, float depth) { return {x, Height - depth}; }
  void Drag(engine::Vec2 start, const std::vector<float>& dys) {
    m_list.TouchBegan(start);
    engine::Vec2 p = start;
    for (float dy : dys) {
      p = p + engine::Vec2(0, dy);
      m_list.TouchMoved(p, {0, dy});
    }
  }
  int FlingFrames() {
    int frames = 0;
    while (m_flingScheduled && frames < 10000) {
      m_list.FlingStep();
      ++frames;
    }
    return frames;
  }

  ListScroll m_list;
  float m_y = 0;
  int m_moves = 0;
  bool m_flingScheduled = false;
  std::vector<MyScrollItem*> m_taps;
  MyScrollItem* m_back = nullptr;
  std::vector<MyScrollItem*> m_cards;
};

TEST_F(ListScrollTest, HitTestTriesFixedAreasFirstThenContentShiftedByOffset) {
  EXPECT_EQ(m_list.GetScrollItem(AtDepth(50, 50)), m_back);
  EXPECT_EQ(m_list.GetScrollItem(AtDepth(500, 150)), m_cards[0]);
  m_y = 250;  // content scrolled up by 250: depth 150 on screen is content depth 400
  EXPECT_EQ(m_list.GetScrollItem(AtDepth(500, 150)), m_cards[1]);
  EXPECT_EQ(m_list.GetScrollItem(AtDepth(50, 50)), m_back);  // fixed areas do not scroll
  EXPECT_EQ(m_list.GetScrollItem(AtDepth(500, 2000)), nullptr);
}

TEST_F(ListScrollTest, ShortDragReleasedOnTheSameAreaIsATap) {
  Drag(AtDepth(500, 150), {4, 5});  // 9 < 10 points of vertical drag
  m_list.TouchEnded(AtDepth(500, 141));
  ASSERT_EQ(m_taps.size(), 1u);
  EXPECT_EQ(m_taps[0], m_cards[0]);
  EXPECT_EQ(m_y, 0);
}

TEST_F(ListScrollTest, ReleaseOverAnotherAreaIsNoTap) {
  m_list.TouchBegan(AtDepth(500, 290));
  m_list.TouchMoved(AtDepth(515, 290), {15, 0});  // horizontal: no drag, 15 < 25 travel
  m_list.TouchEnded(AtDepth(500, 310));           // now over the second card
  EXPECT_TRUE(m_taps.empty());
}

TEST_F(ListScrollTest, DragPastThresholdScrollsFromTheNextMoveIncludingTheFirstPoints) {
  Drag(AtDepth(500, 500), {12});
  EXPECT_TRUE(m_list.IsDragging());
  EXPECT_EQ(m_moves, 0);  // the move that crosses 20u does not move the list yet
  m_list.TouchMoved(AtDepth(500, 483), {0, 5});
  EXPECT_EQ(m_y, 17);  // start offset + whole drag sum
  m_list.TouchEnded(AtDepth(500, 483));
  EXPECT_TRUE(m_taps.empty());
}

TEST_F(ListScrollTest, OffsetsAreWholeNumbersClampedToBothEnds) {
  struct Case {
    float start;
    std::vector<float> dys;
    float expected;
  } cases[] = {
      {0, {11, 0.6f, 0.6f}, 12},  // 12.2 truncated
      {100, {-11, -200}, 0},      // dragged above the top
      {400, {11, 50, 60}, 500},   // beyond 500.7: clamped to the truncated maximum
      {300.9f, {11, 0.2f}, 312},  // 300.9 + 11.2 = 312.1
  };
  for (const Case& c : cases) {
    m_y = c.start;
    Drag(AtDepth(500, 500), c.dys);
    EXPECT_EQ(m_y, c.expected) << "start " << c.start;
    m_list.TouchEnded(AtDepth(500, 500));
    m_list.StopFling();
  }
}

TEST_F(ListScrollTest, ThresholdsAtTheirExactValues) {
  // u = 0.5: a vertical drag sum of 10 (either way) starts dragging, a travel of 25 ends the tap.
  struct Case {
    std::vector<engine::Vec2> moves;
    bool dragging, tap;
  } cases[] = {
      {{{0, 9.9f}}, false, true},
      {{{0, 10}}, true, false},
      {{{0, -10}}, true, false},
      {{{0, 6}, {0, -6}}, false, true},  // travel 12, drag sum 0
      {{{24.9f, 0}}, false, true},
      {{{25, 0}}, false, false},
      {{{20, 0}, {0, 5}}, false, false},
      {{{0.5f, 0.5f}, {-0.5f, -0.5f}, {12, 0}, {-11.9f, 0}}, false, false},  // fractions count here
  };
  for (const Case& c : cases) {
    m_taps.clear();
    engine::Vec2 p = AtDepth(500, 150);
    m_list.TouchBegan(p);
    for (engine::Vec2 d : c.moves) {
      p = p + d;
      m_list.TouchMoved(p, d);
    }
    EXPECT_EQ(m_list.IsDragging(), c.dragging) << "travel " << m_list.MovedDistance();
    m_list.TouchEnded(p);
    EXPECT_EQ(m_taps.size(), c.tap ? 1u : 0u) << "travel " << m_list.MovedDistance();
    EXPECT_EQ(m_y, 0);
    m_list.StopFling();
  }
}

TEST_F(ListScrollTest, TravelOfFiftyUThatComesBackIsNoTap) {
  m_list.TouchBegan(AtDepth(500, 150));
  m_list.TouchMoved(AtDepth(513, 150), {13, 0});
  m_list.TouchMoved(AtDepth(500, 150), {-13, 0});  // 26 >= 25: no longer a tap
  m_list.TouchEnded(AtDepth(500, 150));
  EXPECT_TRUE(m_taps.empty());
  EXPECT_FALSE(m_list.IsDragging());
}

TEST_F(ListScrollTest, FlingStartsFromTheAverageOfTheLastThreeDeltasAndSlowsByFivePercent) {
  m_y = 100;
  Drag(AtDepth(500, 900), {12, 2, 10, 20, 30});  // recorded while dragging: 2, 10, 20, 30
  EXPECT_EQ(m_y, 100 + 12 + 2 + 10 + 20 + 30);
  m_list.TouchEnded(AtDepth(500, 826));
  ASSERT_TRUE(m_flingScheduled);
  EXPECT_FLOAT_EQ(m_list.Velocity().y, 20.0f);
  m_list.FlingStep();
  EXPECT_EQ(m_y, 174 + 19);  // 20 x 0.95
  m_list.FlingStep();
  EXPECT_EQ(m_y, 193 + 18);  // 19 x 0.95 = 18.05, truncated
  // 20 x 0.95^n <= 3 first holds at n = 37; that step still moves, and the fling then ends.
  EXPECT_EQ(2 + FlingFrames(), 37);
}

TEST_F(ListScrollTest, FlingWithFewerThanThreeDeltasAveragesWhatThereIs) {
  Drag(AtDepth(500, 900), {-12, -8});  // one recorded delta
  m_y = 300;
  m_list.TouchEnded(AtDepth(500, 920));
  EXPECT_FLOAT_EQ(m_list.Velocity().y, -8.0f);
}

TEST_F(ListScrollTest, FlingStopsAtTheEndsButKeepsSlowingToTheStopSpeed) {
  m_y = 490;
  Drag(AtDepth(500, 900), {12, 40, 40, 40});
  EXPECT_EQ(m_y, 500);
  m_list.TouchEnded(AtDepth(500, 768));
  int frames = FlingFrames();
  EXPECT_EQ(m_y, 500);
  // 40 x 0.95^n <= 3 first at n = 51.
  EXPECT_EQ(frames, 51);
  EXPECT_LE(std::fabs(m_list.Velocity().y), 3.0f);
}

TEST_F(ListScrollTest, DragEndedWithoutRecordedDeltaDoesNotFling) {
  Drag(AtDepth(500, 900), {12});
  m_list.TouchEnded(AtDepth(500, 888));
  EXPECT_FALSE(m_flingScheduled);
  EXPECT_TRUE(m_taps.empty());
}

TEST_F(ListScrollTest, NewTouchStopsARunningFlingWithoutMovingTheList) {
  Drag(AtDepth(500, 900), {12, 30, 30, 30});
  m_list.TouchEnded(AtDepth(500, 798));
  m_list.FlingStep();
  float y = m_y;
  m_list.TouchBegan(AtDepth(500, 500));
  EXPECT_FALSE(m_list.FlingStep());
  EXPECT_EQ(m_y, y);
  EXPECT_FALSE(m_flingScheduled);
}

TEST_F(ListScrollTest, ClaimOnlyOnItemAndHighlights) {
  m_list.m_claimOnlyOnItem = true;
  EXPECT_FALSE(m_list.TouchBegan(AtDepth(500, 5000)));
  m_list.m_claimOnlyOnItem = false;
  EXPECT_TRUE(m_list.TouchBegan(AtDepth(500, 5000)));
  m_list.TouchEnded(AtDepth(500, 5000));
  EXPECT_TRUE(m_taps.empty());
  // Areas without a highlight node ignore highlighting throughout.
  Drag(AtDepth(500, 150), {12, 20});
  m_list.TouchEnded(AtDepth(500, 118));
  MyScrollItem bare(4);
  bare.Highlight(true);
  EXPECT_EQ(bare.m_highlight, nullptr);
}

TEST_F(ListScrollTest, TapHandlerMayClearTheAreas) {
  m_list.performTool = [this](MyScrollItem*) { m_list.ClearItems(); };
  m_list.TouchBegan(AtDepth(500, 150));
  m_list.TouchEnded(AtDepth(500, 150));
  EXPECT_TRUE(m_list.ContentItems().empty());
  EXPECT_EQ(m_list.Pressed(), nullptr);
}

}  // namespace
