// Tests of the level list: the cards for a position in the game, scrolling limits, taps, odd catalogues.
#include "menus/PackLayer.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "menus/CommonLayer.h"
#include "menus/MenuScreenTest.h"
#include "toolkit/MyScrollList.h"

namespace {

using menutest::ShownTexts;

// Shows the level list for a given LevelNo and catalogue and checks its cards, its scrolling and
// where taps lead. Card rectangles are measured downwards from the top of the content, while
// touches and node positions count upwards from the bottom of the screen. Tests that compare the
// two flip with Height and allow for the scroll offset.
class PackTest : public menutest::MenuScreenTest {
 protected:
  std::vector<std::string> CardTexts(PackLayer* pack) { return ShownTexts(pack->Content()); }
  bool Contains(const std::vector<std::string>& texts, const std::string& t) {
    return std::find(texts.begin(), texts.end(), t) != texts.end();
  }
  // A drag of the list by dy points (positive moves the content up, showing cards further down).
  void Drag(float dy) {
    auto& touch = director().getTouchDispatcher();
    engine::Vec2 p(Width / 2, Height / 2);
    touch.touchBegan(p);
    // Ten equal steps, so a drag of 600 moves 60 points at a time. The release is at the last
    // point reached.
    for (int i = 1; i <= 10; ++i) touch.touchMoved({p.x, p.y + dy * i / 10});
    touch.touchEnded({p.x, p.y + dy});
    director().stepFrames(1);
  }
};

// One position in the game and the cards expected for it. In states, 1 is solved, 2 in progress
// and 3 locked.
struct CardCase {
  int levelNo;
  std::vector<int> states;  // of levels 1..10
  std::vector<std::string> texts;
  // Entry k belongs to card k + 1, as the first card has none. An empty entry stands for a card
  // that is not locked.
  std::vector<std::string> messages;  // unlock messages of levels 2.. (locked only)
};

// A card covers ten puzzles, and LevelNo is the next puzzle to solve. At LevelNo 10 nine are done,
// so the first card reads 9/10 and the second needs one more.
TEST_F(PackTest, CardsFollowTheLevelReached) {
  const CardCase cases[] = {
      {1,
       {2, 3, 3, 3, 3, 3, 3, 3, 3, 3},
       {"0/10", "puzzles"},
       {"Solve 10 puzzles to unlock", "Solve 20 puzzles to unlock"}},
      {10,
       {2, 3, 3, 3, 3, 3, 3, 3, 3, 3},
       {"9/10"},
       {"Solve 1 puzzle to unlock", "Solve 11 puzzles to unlock"}},
      {11,
       {1, 2, 3, 3, 3, 3, 3, 3, 3, 3},
       {"All puzzles completed", "0/10"},
       {"", "Solve 10 puzzles to unlock"}},
  };
  for (const CardCase& c : cases) {
    SCOPED_TRACE(c.levelNo);
    LevelNo = c.levelNo;
    Scenes.clear();
    PackLayer* pack = ShowPack();
    ASSERT_NE(pack, nullptr);
    const auto& cards = pack->Cards();
    // 95 puzzles make ten cards, the last one with only five puzzles.
    ASSERT_EQ(cards.size(), 10u);
    for (size_t i = 0; i < cards.size(); ++i) {
      EXPECT_EQ(cards[i].m_value, int(i) + 1);
      EXPECT_EQ(cards[i].m_arrangement, c.states[i]) << "level " << i + 1;
    }
    for (size_t k = 0; k < c.messages.size(); ++k) EXPECT_EQ(cards[k + 1].m_texts[0], c.messages[k]);
    // The tenth card opens after 90 solved puzzles and LevelNo - 1 are done, so 91 - LevelNo
    // remain: 80 at LevelNo 11.
    EXPECT_EQ(cards[9].m_texts[0], "Solve " + std::to_string(91 - c.levelNo) + " puzzles to unlock");
    const auto texts = CardTexts(pack);
    for (const auto& t : c.texts) EXPECT_TRUE(Contains(texts, t)) << t;
    EXPECT_TRUE(Contains(texts, "Level 10"));
    // The card in progress is brought to 150u below the list top, or the list stays at its top.
    float s0 = 0;
    for (const auto& card : cards)
      if (card.m_arrangement == PackInProgress) s0 = std::max(card.m_rect.origin.y - 510 * MyScaleFull, 0.0f);
    EXPECT_NEAR(pack->ScrollOffset(), s0, 1.0);
  }
}

TEST_F(PackTest, CardRectanglesStackDownFromTheHeader) {
  LevelNo = 11;
  PackLayer* pack = ShowPack();
  const float u = MyScaleFull;
  const auto& cards = pack->Cards();
  float y = 360 * u;
  for (const auto& card : cards) {
    EXPECT_NEAR(card.m_rect.origin.y, y, 0.01);
    EXPECT_NEAR(card.m_rect.size.width, Width - 120 * u, 0.01);
    // Leaves y one 50u gap below the last card, which the limit at the end of the test allows for.
    y += card.m_rect.size.height + 50 * u;
  }
  EXPECT_NEAR(cards[1].m_rect.size.height, 550 * u, 0.01);
  // The level bar of the card in progress is centred on the screen, 1000u wide.
  int bars = 0;
  menutest::ForEachNode(pack->Content(), [&](engine::Node* n) {
    // The level bar is the one node drawn through a render texture, so its kind is enough to find
    // it.
    if (std::string(n->engineKind()) != "RenderTexture") return;
    ++bars;
    const engine::Rect box = n->getWorldBoundingBox();
    EXPECT_NEAR(box.midX(), Width / 2, 1.0);
    EXPECT_NEAR(box.size.width, 1000 * u, 1.0);
    // Height - midY turns the screen position into one measured from the top, and adding the
    // offset gives the place in the content, where the card's rectangle is measured.
    EXPECT_NEAR(Height - box.midY() + pack->ScrollOffset(), cards[1].m_rect.origin.y + 255 * u, 1.0);
  });
  EXPECT_EQ(bars, 1);
  // The window is the screen below the 360u header. At this limit the last card's bottom stands
  // 310u above the bottom of the screen. A shorter list has the limit 0.
  EXPECT_NEAR(pack->MaxOffset(), std::max(y - 100 * u - (Height - 360 * u), 0.0f), 1.0);
}

TEST_F(PackTest, ListThatFitsDoesNotMove) {
  // The card count is rounded up: 0 puzzles give no card, 1, 9 and 10 give one, and 30 give three.
  for (int puzzles : {0, 1, 9, 10, 30}) {
    SCOPED_TRACE(puzzles);
    SetCatalogue(puzzles);
    Scenes.clear();
    PackLayer* pack = ShowPack();
    ASSERT_NE(pack, nullptr);
    EXPECT_EQ(pack->Cards().size(), size_t((puzzles + 9) / 10));
    EXPECT_EQ(pack->MaxOffset(), 0);
    Drag(600);
    // Time for the list to come to rest, since what counts is where it ends, not where the drag
    // held it.
    director().stepSeconds(1.0);
    EXPECT_EQ(pack->ScrollOffset(), 0);
    Drag(-600);
    director().stepSeconds(1.0);
    EXPECT_EQ(pack->ScrollOffset(), 0);
  }
}

TEST_F(PackTest, InProgressCardIsScrolledNearTheTopAndTheListStopsAtItsEnd) {
  LevelNo = 95;
  PackLayer* pack = ShowPack();
  const float u = MyScaleFull;
  // The last card is in progress and may lie too near the end to reach its place 150u below the
  // header. The list then stops at its limit.
  const float expected = std::min(pack->Cards()[9].m_rect.origin.y - 360 * u - 150 * u, pack->MaxOffset());
  EXPECT_GT(pack->MaxOffset(), 0);
  EXPECT_NEAR(pack->ScrollOffset(), std::max(expected, 0.0f), 1.0);
  // Both drags are meant to go beyond the list's ends, and the list must come back within them.
  Drag(3000);
  director().stepSeconds(3.0);
  EXPECT_LE(pack->ScrollOffset(), pack->MaxOffset());
  Drag(-6000);
  director().stepSeconds(3.0);
  EXPECT_EQ(pack->ScrollOffset(), 0);
}

TEST_F(PackTest, TapsOpenTheGameToastTheLockAndGoBack) {
  LevelNo = 11;
  // The landing screen goes on the stack first, so that the back button has something to return
  // to.
  KestuUtil::NextScene(SceneBuilders::Build(SceneLanding).get(), TransitionNone);
  Settle();
  PackLayer* pack = ShowPack();
  // Turns a card's place in the content into a touch point: subtract the offset, then flip with
  // Height.
  const auto card = [&](int i) {
    const engine::Rect& r = pack->Cards()[i].m_rect;
    // Near the card's bottom edge: its top may lie under the header.
    return engine::Vec2(r.midX(),
                        Height - (r.origin.y + r.size.height - 60 * MyScaleFull - pack->ScrollOffset()));
  };
  TapAt(card(2));  // locked
  ASSERT_EQ(m_toasts.size(), 1u);
  EXPECT_EQ(m_toasts[0], "Solve 10 puzzles to unlock");

  TapAt(card(0));  // solved: still plays the next puzzle in order
  Settle();
  EXPECT_EQ(current()->getName(), "game0");
  // Landing screen, level list and game.
  EXPECT_EQ(Scenes.size(), 3u);

  KestuUtil::PrevScene(1);
  Settle();
  // Takes the layer from the scene now on stage instead of trusting the pointer from before the
  // game.
  pack = dynamic_cast<PackLayer*>(current()->getChildren()[0]);
  ASSERT_NE(pack, nullptr);
  // The back button is a fixed item that does not scroll, so its rectangle needs no offset, unlike
  // a card's.
  const engine::Rect back = pack->List()->scroll().FixedItems().at(0).m_rect;
  TapAt({back.midX(), Height - back.midY()});
  Settle();
  EXPECT_EQ(current()->getTag(), SceneLanding);
  EXPECT_EQ(Scenes.size(), 1u);
}

TEST_F(PackTest, CardHiddenUnderTheHeaderTakesNoTap) {
  LevelNo = 95;
  PackLayer* pack = ShowPack();
  ASSERT_GT(pack->ScrollOffset(), 360 * MyScaleFull);  // some card lies under the header now
  // 250u from the top is inside the 360u header. A tap that got through to a card would open the
  // game or show a toast, and both are checked.
  TapAt({Width * 0.8f, Height - 250 * MyScaleFull});   // on the logo
  Settle();
  EXPECT_EQ(current()->getTag(), ScenePack);
  EXPECT_TRUE(m_toasts.empty());
}

TEST_F(PackTest, BackKeyClosesTheOverlayFirstThenStepsBack) {
  KestuUtil::NextScene(SceneBuilders::Build(SceneLanding).get(), TransitionNone);
  Settle();
  PackLayer* pack = ShowPack();
  pack->Common()->GetDialog()->Show(1, "Title", "Text", "OK", false);
  director().stepFrames(1);
  auto& touch = director().getTouchDispatcher();
  if (pack->Common()->GetDialog()->IsShown()) {
    EXPECT_TRUE(touch.dispatchBackKey());
    Settle();
    EXPECT_EQ(current()->getTag(), ScenePack);
    EXPECT_FALSE(pack->Common()->GetDialog()->IsShown());
  }
  EXPECT_TRUE(touch.dispatchBackKey());
  Settle();
  EXPECT_EQ(current()->getTag(), SceneLanding);
}

// With every puzzle solved no card is in progress. Nothing is scrolled to, and the "puzzles"
// caption of the card in progress is missing.
TEST_F(PackTest, LevelFarPastTheCatalogueShowsEveryCardSolved) {
  LevelNo = 100000;
  PackLayer* pack = ShowPack();
  for (const auto& card : pack->Cards()) EXPECT_EQ(card.m_arrangement, PackSolved);
  EXPECT_EQ(pack->ScrollOffset(), 0);
  EXPECT_FALSE(Contains(CardTexts(pack), "puzzles"));
}

TEST_F(PackTest, TenThousandPuzzlesBuildOnlyTheCardsNearTheWindow) {
  SetCatalogue(10000);
  // 5004 puzzles are solved, which fills 500 cards and leaves 4 on the next: index 500, titled
  // "Level 501", at 4/10.
  LevelNo = 5005;
  PackLayer* pack = ShowPack();
  ASSERT_EQ(pack->Cards().size(), 1000u);
  EXPECT_EQ(pack->Cards()[500].m_arrangement, PackInProgress);
  EXPECT_LT(pack->BuiltCards(), 30u);
  auto texts = CardTexts(pack);
  EXPECT_TRUE(Contains(texts, "Level 501"));
  EXPECT_TRUE(Contains(texts, "4/10"));
  EXPECT_FALSE(Contains(texts, "Level 1"));

  // Jump to the end between two updates: the frame drawn next has the cards already.
  pack->List()->scroll().setContentY(pack->MaxOffset());
  // Draws without stepping a frame, so the cards must be built while drawing and not only in an
  // update.
  director().drawScene();
  texts = CardTexts(pack);
  EXPECT_TRUE(Contains(texts, "Level 1000"));
  EXPECT_FALSE(Contains(texts, "Level 501"));
  EXPECT_LT(pack->BuiltCards(), 30u);
  // Every card inside the window has its nodes.
  const float s = pack->ScrollOffset();
  for (const auto& card : pack->Cards()) {
    // A card is in the window when its top is above the bottom of the screen and its bottom is
    // below the header.
    if (card.m_rect.origin.y - s < Height &&
        card.m_rect.origin.y + card.m_rect.size.height - s > 360 * MyScaleFull) {
      EXPECT_TRUE(Contains(texts, "Level " + std::to_string(card.m_value)));
    }
  }
}

}  // namespace
