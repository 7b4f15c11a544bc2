// Tests of the shop: which offers are listed, what each pays and how often, closing, the overlay
// sheet, and the scrolling of a long list.
#include "menus/ShopLayer.h"

#include <cmath>
#include <functional>

#include "menus/OverlayTest.h"

using namespace overlaytest;

namespace {

// Runs the shop on the stage set up by OverlayTest. The fixture opens it, finds an offer by its
// kind and turns the offer's area into a screen point; the tests tap or drag there as a player
// would. Results are read from the shop's own list, from the global lives count, from the settings
// and calls kept by the fake host, and from the notifications counted by the stage. A point holds
// for one scroll position, so it has to be computed again once the list has moved.
class Shop : public OverlayTest {
 protected:
  void Open(const std::string& type = "hnt_lives") {
    shop()->Show(type, false);
    director().stepSeconds(0.2);
  }
  // Screen point of the offer of that kind (its area shifted by the scroll offset).
  engine::Vec2 OfferPoint(int kind) {
    // An area centred at 700 with the content scrolled by 150 is looked for at 550, where it now
    // stands on the screen.
    for (const MyScrollItem& item : shop()->List()->scroll().ContentItems())
      if (item.m_value == kind) {
        const float offset = shop()->Content()->getPositionY();
        return FromTop(item.m_rect.midX(), item.m_rect.midY() - offset);
      }
    // ADD_FAILURE marks the test as failed but does not leave the function, so a point must still
    // be returned.
    ADD_FAILURE() << "no offer " << kind;
    return {};
  }
  // The close button is taken as the first fixed item; it does not move with the content, so no
  // scroll offset is subtracted.
  engine::Vec2 ClosePoint() { return Centre(shop()->List()->scroll().FixedItems().at(0).m_rect); }
};

TEST_F(Shop, OffersFollowTheirMarksAndPercentages) {
  struct Case {
    const char* what;
    int pctStore, pctFacebook, user;
    bool earnedRate, earnedLike, shared;
    std::vector<int> kinds;
  };
  const std::vector<int> all{ShopOfferVideo, ShopOfferRate, ShopOfferLike, ShopOfferShare};
  // An offer stays open up to and including its share: player 30 of 30 gets everything, player 31
  // just the video. Zero closes by itself: player 0 with share 0 is not above it and still sees
  // the video alone.
  const Case cases[] = {
      {"everything open", 100, 100, 10, false, false, false, all},
      {"all used", 100, 100, 10, true, true, true, {ShopOfferVideo}},
      {"no list (percentages 0)", 0, 0, 0, false, false, false, {ShopOfferVideo}},
      {"store share 0", 0, 100, 10, false, false, false, {ShopOfferVideo, ShopOfferLike, ShopOfferShare}},
      {"social share 0", 100, 0, 10, false, false, false, {ShopOfferVideo, ShopOfferRate}},
      {"player above both shares", 30, 30, 31, false, false, false, {ShopOfferVideo}},
      {"player at the share", 30, 30, 30, false, false, false, all},
      {"liked, picture not shared",
       100,
       100,
       10,
       false,
       true,
       false,
       {ShopOfferVideo, ShopOfferRate, ShopOfferShare}},
      {"rated and picture shared", 100, 100, 10, true, false, true, {ShopOfferVideo, ShopOfferLike}},
  };
  for (const Case& c : cases) {
    // Clears the marks of the case before; the new ones are set before Open because the list is
    // compared right after it.
    host().Reset();
    PctStore = c.pctStore;
    PctFacebook = c.pctFacebook;
    PctUser = c.user;
    host().m_bools["EarnedRateApp"] = c.earnedRate;
    host().m_bools["EarnedFacebook"] = c.earnedLike;
    host().m_bools["shared_fb_7"] = c.shared;
    Open();
    EXPECT_EQ(shop()->OfferKinds(), c.kinds) << c.what;
    shop()->Hide();
  }
}

TEST_F(Shop, RatingPaysThreeLivesOnceAndNeverComesBack) {
  Open();
  Tap(OfferPoint(ShopOfferRate));
  // The stage begins with 2 lives, so one payment of three gives 5.
  EXPECT_EQ(NoLives, 5);
  EXPECT_EQ(host().m_ints["no_lives"], 5);
  EXPECT_TRUE(host().m_bools["EarnedRateApp"]);
  EXPECT_EQ(host().CallsNamed("GoToGooglePlayLink"),
            (std::vector<testsupport::HostCall>{{"GoToGooglePlayLink", {""}}}));
  EXPECT_EQ(m_posted["life_balance_changed"], 1);
  ASSERT_TRUE(shop()->IsShown());
  EXPECT_EQ(shop()->GetType(), "hnt_lives");
  EXPECT_EQ(shop()->OfferKinds(), (std::vector<int>{ShopOfferVideo, ShopOfferLike, ShopOfferShare}));
  // The pay-once mark is written before the lives.
  const auto& writes = host().PrefWrites();
  // Guards the index below. With the mark first, a stop between the two writes cannot leave the
  // lives paid and the offer still open.
  ASSERT_GE(writes.size(), 2u);
  EXPECT_EQ(writes[0].args[0], "EarnedRateApp");

  shop()->Hide();
  // The host is not reset, so the stored mark has to keep the offer away in the reopened shop.
  Open();
  EXPECT_EQ(shop()->OfferKinds(), (std::vector<int>{ShopOfferVideo, ShopOfferLike, ShopOfferShare}));
  EXPECT_EQ(NoLives, 5);
}

TEST_F(Shop, LikingPaysThreeLivesOnceAndRebuildsWithTheSameType) {
  // A type other than the fixture's default, so a rebuild that fell back to the default would be
  // noticed.
  Open("hnt_add");
  Tap(OfferPoint(ShopOfferLike));
  EXPECT_EQ(NoLives, 5);
  EXPECT_TRUE(host().m_bools["EarnedFacebook"]);
  EXPECT_EQ(host().CountOf("OpenURL"), 1);
  EXPECT_EQ(shop()->GetType(), "hnt_add");
  EXPECT_EQ(shop()->OfferKinds(), (std::vector<int>{ShopOfferVideo, ShopOfferRate, ShopOfferShare}));
}

TEST_F(Shop, VideoAndShareLeaveTheLivesToTheHostAndStayOpen) {
  Open();
  Tap(OfferPoint(ShopOfferVideo));
  EXPECT_EQ(host().CountOf("ShowRewardedVideo"), 1);
  EXPECT_TRUE(m_senders.empty());
  Tap(OfferPoint(ShopOfferShare));
  // The share offer posts its notification with the shop itself as sender; the video before it
  // posted none.
  EXPECT_EQ(m_senders, (std::vector<engine::Ref*>{shop()}));
  EXPECT_TRUE(shop()->IsShown());
  EXPECT_EQ(NoLives, 2);
  EXPECT_EQ(m_posted["life_balance_changed"], 0);
}

TEST_F(Shop, CloseButtonHidesAndTheSheetKeepsEveryOtherTouchFromTheScreen) {
  Open();
  // The veil below the list and the header away from the close button: nothing happens.
  for (engine::Vec2 p : {FromTop(Width / 2, Height - 20), FromTop(Width / 2, 100 * MyScaleFull)}) {
    Tap(p);
    EXPECT_TRUE(shop()->IsShown());
    EXPECT_EQ(host().CountOf("ShowRewardedVideo"), 0);
  }
  // A drag on the header scrolls nothing.
  Drag(FromTop(Width / 2, 100 * MyScaleFull), FromTop(Width / 2, 600 * MyScaleFull));
  EXPECT_EQ(shop()->Content()->getPositionY(), 0);
  EXPECT_EQ(m_control.began, 0);
  Tap(ClosePoint());
  EXPECT_FALSE(shop()->IsShown());
  EXPECT_EQ(shop()->getChildrenCount(), 0u);
  EXPECT_TRUE(shop()->OfferKinds().empty());
  // The same stage control that counted no touch under the open shop now counts one, which shows
  // that the zero above came from the sheet.
  Tap(FromTop(Width / 2, Height / 2));
  EXPECT_EQ(m_control.began, 1);
}

TEST_F(Shop, AHiddenShopClaimsNothing) {
  Tap(FromTop(Width / 2, 500));
  EXPECT_EQ(m_control.began, 1);
  EXPECT_EQ(shop()->GetScrollItem(FromTop(Width / 2, 500)), nullptr);
  // Nothing is expected here except that the call returns.
  shop()->PerformTool(nullptr);
}

TEST_F(Shop, HeaderCountsTheKindOfTheShop) {
  // The three counts differ, so a header showing the wrong one is caught.
  struct Case {
    const char* type;
    std::string count;
  } cases[] = {{"hnt_lives", "2"}, {"hnt_add", "3"}, {"hnt_remove", "1"}};
  for (const Case& c : cases) {
    Open(c.type);
    bool found = false;
    // A std::function, since the walk calls itself by name for the children; a label must equal
    // the count as a whole.
    std::function<void(engine::Node*)> visit = [&](engine::Node* n) {
      if (auto text = n->dumpText(); text && *text == c.count) found = true;
      for (engine::Node* child : n->getChildren()) visit(child);
    };
    visit(shop());
    EXPECT_TRUE(found) << c.type;
    shop()->Hide();
  }
}

// On a short screen four offers scroll: a drag moves the list and is no tap; a tap still works.
class ShopShortScreen : public Shop {
 protected:
  void SetUp() override { SetUpStage(1080, 1200); }
};

TEST_F(ShopShortScreen, TheListScrollsAndFlingsWithinItsLimits) {
  Open();
  const float u = MyScaleFull;
  // With u = 1 and Height 1200 this is 480 + 4 * 345 - 1200 + 400 = 1060.
  const float max = 480 * u + 4 * 345 * u - Height + 400 * u;
  EXPECT_NEAR(shop()->List()->scroll().MaxOffset(), max, 0.5);
  const engine::Vec2 start = OfferPoint(ShopOfferRate);
  Drag(start, start + engine::Vec2(0, 200 * u));
  // count leaves the map alone, whereas operator[] would create the key.
  EXPECT_EQ(host().m_bools.count("EarnedRateApp"), 0u);  // a drag is no tap
  director().stepSeconds(3);
  const float offset = shop()->Content()->getPositionY();
  EXPECT_GT(offset, 0);
  EXPECT_LE(offset, max);
  EXPECT_FALSE(shop()->List()->scroll().IsFlinging());
  // The point is computed anew because the offers moved with the drag.
  Tap(OfferPoint(ShopOfferShare));
  EXPECT_EQ(m_senders, (std::vector<engine::Ref*>{shop()}));
  // Far past the end: the offset stops at the maximum (whole points).
  const engine::Vec2 again = OfferPoint(ShopOfferShare);
  Drag(again, again + engine::Vec2(0, 2000 * u), 40);
  director().stepSeconds(3);
  EXPECT_EQ(shop()->Content()->getPositionY(), std::floor(max));
}

}  // namespace
