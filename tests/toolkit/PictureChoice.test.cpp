// Picture choice rules, nine-slice cell placement and touch travel, without any node.
#include "toolkit/PictureChoice.h"

#include <gtest/gtest.h>

#include "base/Globals.h"
#include "base/KestuUtil.h"
#include "model/MyPics.h"
#include "toolkit/MyScaled.h"

namespace {

TEST(PictureChoice, Table) {
  struct Case {
    const char* name;
    float scale;
    const char* special;
    const char* folder;
    float chosen;
  } cases[] = {
      {"heart.png", 0.5f, "", "gfx_sd/", 1.0f},
      {"heart.png", 0.51f, "", "gfx_hd/", 0.51f},
      {"heart.png", 0.25f, "", "gfx_sd/", 0.5f},
      {"heart.png", 1.3f, "", "gfx_hd/", 1.3f},
      {"back.png", 0.3f, "", "gfx/", 0.3f},
      {"back.png", 0.9f, "", "gfx/", 0.9f},
      {"pixel.png", 0.5f, "", "gfx/", 0.5f},
      {"back2.png", 0.4f, "", "gfx/", 0.4f},
      {"achievements.png", 0.4f, "", "gfx/", 0.4f},
      {"store.png", 0.4f, "", "gfx/", 0.4f},
      {"leaderboard.png", 0.4f, "", "gfx/", 0.4f},
      {"skip_level.png", 0.4f, "", "gfx/", 0.4f},
      {"facebook.png", 0.4f, "", "gfx/", 0.4f},
      {"show_video.png", 0.4f, "", "gfx/", 0.4f},
      {"promo_", 0.2f, "", "gfx/", 0.2f},
      {"promo_colorgame.png", 0.2f, "", "gfx/", 0.2f},
      {"promo.png", 0.2f, "", "gfx_sd/", 0.4f},  // the prefix includes the underscore
      {"Back.png", 0.2f, "", "gfx_sd/", 0.4f},   // byte-for-byte comparison
      {"back.png ", 0.2f, "", "gfx_sd/", 0.4f},
      {"xpromo_a.png", 0.2f, "", "gfx_sd/", 0.4f},  // a prefix, not a substring
      {"s12.png", 0.2f, "s12.png", "gfx/", 0.2f},   // the special puzzle's picture
      {"s13.png", 0.2f, "s12.png", "gfx_sd/", 0.4f},
      {".png", 0.2f, "", "gfx_sd/", 0.4f},  // no special puzzle: nothing matches it
  };
  for (const Case& c : cases) {
    PictureChoice choice = ChoosePicture(c.name, c.scale, c.special);
    EXPECT_EQ(choice.folder, c.folder) << c.name << " at " << c.scale;
    EXPECT_FLOAT_EQ(choice.scale, c.chosen) << c.name << " at " << c.scale;
  }
}

// The special name is the first list entry's name with .png added, so s7 matches s7.png. With an
// empty list the same request falls back to the ordinary folder rule.
TEST(PictureChoice, GetScaledFollowsTheFirstOpenSpecialPuzzle) {
  // The list is global, so it is emptied before the first check and again at the end to keep
  // entries from leaking between tests.
  SpecialPics.clear();
  EXPECT_EQ(KestuUtil::GetScaled("s7.png", 0.4f)->m_path, "gfx_sd/s7.png");
  SpecialPics.push_back(std::make_unique<MyPics>("s7", 1, "Seven", std::vector<RgbColor>{},
                                                 std::vector<RgbColor>{}, std::vector<std::string>{}));
  SpecialPics.push_back(std::make_unique<MyPics>("s8", 1, "Eight", std::vector<RgbColor>{},
                                                 std::vector<RgbColor>{}, std::vector<std::string>{}));
  engine::RefPtr<MyScaled> first = KestuUtil::GetScaled("s7.png", 0.4f);
  EXPECT_EQ(first->m_path, "gfx/s7.png");
  EXPECT_FLOAT_EQ(first->m_scale, 0.4f);
  EXPECT_EQ(KestuUtil::GetScaled("s8.png", 0.4f)->m_path, "gfx_sd/s8.png");  // only the first is offered
  EXPECT_EQ(KestuUtil::GetScaled("heart.png", 0.7f)->m_path, "gfx_hd/heart.png");
  SpecialPics.clear();
}

// Screen box of one cell sprite: 100 x 100 pixels scaled, placed by its anchor.
engine::Rect ScreenBox(const NinePatchCell& c) {
  // Undoes the anchor: a cell anchored at (1, 1) has its position at its top right corner, so the
  // full width and height are subtracted to reach the bottom left one.
  float w = 100 * c.scaleX, h = 100 * c.scaleY;
  return {c.position.x - c.anchor.x * w, c.position.y - c.anchor.y * h, w, h};
}

// With these numbers the column edges are 100, 160, 540 and 600, and the row edges 800, 740, 560
// and 500. The corners stay 60 x 60 while the middle cell stretches to 380 x 180.
TEST(PictureChoice, NinePatchCellsTileTheRectangleExactly) {
  const float screenH = 1000;
  const engine::Rect rect(100, 200, 500, 300);  // from the top: screen y from 500 to 800
  const float border = 60;
  auto cells = NinePatchLayout(rect, border, screenH);
  // Columns and rows of the panel on screen, left to right and top to bottom.
  const float xs[4] = {100, 100 + border, 600 - border, 600};
  // Runs downwards because the rectangle is measured from the top: its upper edge is 1000 - 200 =
  // 800. A row's top is therefore at its own index and its bottom at the next one.
  const float ys[4] = {screenH - 200, screenH - 200 - border, screenH - 500 + border, screenH - 500};
  struct Expect {
    float cellX, cellY;
    // The eight outer cells come row by row and the centre comes last, at index 8. The zero border
    // test relies on this order too.
    int col, row;
  } order[9] = {{0, 0, 0, 0},   {100, 0, 1, 0},   {200, 0, 2, 0},   {0, 100, 0, 1},  {200, 100, 2, 1},
                {0, 200, 0, 2}, {100, 200, 1, 2}, {200, 200, 2, 2}, {100, 100, 1, 1}};
  for (int i = 0; i < 9; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(cells[i].cell, engine::Rect(order[i].cellX, order[i].cellY, 100, 100));
    engine::Rect box = ScreenBox(cells[i]);
    EXPECT_NEAR(box.minX(), xs[order[i].col], 1e-3);
    EXPECT_NEAR(box.maxX(), xs[order[i].col + 1], 1e-3);
    EXPECT_NEAR(box.maxY(), ys[order[i].row], 1e-3);
    EXPECT_NEAR(box.minY(), ys[order[i].row + 1], 1e-3);
  }
}

TEST(PictureChoice, NinePatchWithBorderZeroStretchesTheCentreOverEverything) {
  const engine::Rect rect(10, 20, 300, 150);
  auto cells = NinePatchLayout(rect, 0, 600);
  // An edge cell may keep its length while its thickness is 0, so the area is checked and not each
  // side.
  for (int i = 0; i < 8; ++i) {
    engine::Rect box = ScreenBox(cells[i]);
    EXPECT_EQ(box.size.width * box.size.height, 0) << "cell " << i;
  }
  engine::Rect centre = ScreenBox(cells[8]);
  // The bottom edge lies 20 + 150 = 170 below the top of a 600-point screen, which puts it at y =
  // 430.
  EXPECT_EQ(centre, engine::Rect(10, 600 - 170, 300, 150));
}

// Each coordinate is cut towards zero, then the absolute values are added: (-2.7, 3.2) gives 2 + 3
// = 5. For (0.9, -0.9), cutting only the sum of 1.8 would give 1 instead of 0.
TEST(PictureChoice, TouchTravelTruncatesEachCoordinate) {
  struct Case {
    engine::Vec2 d;
    float travel;
  } cases[] = {{{0.9f, -0.9f}, 0}, {{1.5f, 0}, 1}, {{-2.7f, 3.2f}, 5}, {{10, -20}, 30}};
  for (const Case& c : cases) EXPECT_EQ(TouchTravel(c.d), c.travel) << c.d.x << "," << c.d.y;
}

}  // namespace
