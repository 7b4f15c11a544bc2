// Tests of the reward dialog and the install check: what is credited, closing, and the lives paid
// once per promoted game opened from the game and then installed.
#include <algorithm>
#include <functional>

#include "base/MyLevel.h"
#include "engine/LabelBMFont.h"
#include "promo/PromoTest.h"
#include "toolkit/MyButton.h"

using namespace promotest;

namespace {

// Runs the reward dialog and the install check on a stepped clock. HintAwarded credits a reward
// and puts up a dialog frame, CONTINUE closes the frames and then calls the owner back, and
// CheckHintAwards pays lives for promoted games that were opened from the game and later
// installed. The fixture places the layer in a scene and collects what the owner's callback
// receives in m_closed. Growth, closing and the delayed check move on only when a test steps the
// director, so results are read after enough time has been stepped.
class Reward : public PromoTest {
 protected:
  void SetUp() override {
    PromoTest::SetUp();
    m_layer = CrossPromo::create(m_scene.get(), [this](engine::Ref* sender, int* data) {
      EXPECT_EQ(sender, m_layer.get());
      // The value is read through the pointer on the next line, so a null one has to end the
      // callback here.
      ASSERT_NE(data, nullptr);
      m_closed.push_back(*data);
    });
    m_scene->addChild(m_layer, 20);
  }
  void TearDown() override {
    m_layer = nullptr;
    PromoTest::TearDown();
  }
  // Dialog frames on show.
  size_t Dialogs() const { return m_layer->getChildrenCount(); }
  // Collects label texts depth first, a node before its children. A null node gives an empty list.
  std::vector<std::string> Texts(engine::Node* node) {
    std::vector<std::string> out;
    if (!node) return out;
    if (auto* l = dynamic_cast<engine::LabelBMFont*>(node)) out.push_back(l->getString());
    for (engine::Node* child : node->getChildren())
      for (const std::string& t : Texts(child)) out.push_back(t);
    return out;
  }
  // Collects texture names in the same order, leaving out nodes that have none. Unlike Texts it
  // needs a node that is not null.
  std::vector<std::string> Textures(engine::Node* node) {
    std::vector<std::string> out;
    if (auto t = node->dumpTexture()) out.push_back(*t);
    for (engine::Node* child : node->getChildren())
      for (const std::string& t : Textures(child)) out.push_back(t);
    return out;
  }
  // Replaces the whole set of installed games, so an empty list uninstalls everything.
  void Installed(const std::vector<std::string>& storeIds) {
    host().m_installed.clear();
    for (auto& id : storeIds) host().m_installed.insert(id);
  }

  engine::RefPtr<CrossPromo> m_layer;
  // Holds one entry per call of the owner, so its size tells how often the owner was told.
  std::vector<int> m_closed;
};

TEST_F(Reward, ShowingTheDialogCreditsTheRewardAtOnce) {
  struct Case {
    const char* type;
    int amount;
    std::vector<int> hints;
    int lives;
    const char* icon;
    const char* posted;
  };
  const Case cases[] = {
      {"hnt_add", 2, {4, 2}, 1, "gfx/hint_add_letter_shop.png", "hint_balance_changed"},
      {"hnt_remove", 3, {2, 5}, 1, "gfx/hint_remove_letters_shop.png", "hint_balance_changed"},
      {"hnt_remove", 0, {2, 2}, 1, "gfx/hint_remove_letters_shop.png", "hint_balance_changed"},
      {"hnt_lives", 3, {2, 2}, 4, "gfx/heart_shop.png", "life_balance_changed"},
  };
  for (const Case& c : cases) {
    // Each case starts from two hints of both kinds and one life, so results do not add up across
    // cases: hnt_add 2 gives 4 and 2, hnt_remove 3 gives 2 and 5.
    NoHints = {2, 2, 0, 0};
    MyLevel::SetNoHints();
    host().m_ints["no_lives"] = 1;
    NoLives = 1;
    m_posted.clear();
    // The frame of the case before has to go, or the count of one dialog below would fail.
    m_layer->HideAll();
    m_layer->HintAwarded("DAILY CHALLENGE UNLOCKED!", "Come back tomorrow!", c.type, c.amount);
    EXPECT_EQ(NoHints[0], c.hints[0]) << c.type << c.amount;
    EXPECT_EQ(NoHints[1], c.hints[1]) << c.type << c.amount;
    EXPECT_EQ(NoLives, c.lives) << c.type << c.amount;
    // The change is posted once even for an amount of 0.
    EXPECT_EQ(m_posted[c.posted], 1) << c.type << c.amount;
    ASSERT_EQ(Dialogs(), 1u);
    const auto textures = Textures(m_layer.get());
    EXPECT_NE(std::find(textures.begin(), textures.end(), c.icon), textures.end()) << c.type;
    const auto texts = Texts(m_layer.get());
    for (const char* t : {"DAILY CHALLENGE UNLOCKED!", "Come back tomorrow!", "CONTINUE"})
      EXPECT_NE(std::find(texts.begin(), texts.end(), t), texts.end()) << t;
  }
  m_log.clear();
  m_layer->HintAwarded("?", "?", "hnt_gold", 5);
  EXPECT_TRUE(m_log.has("reward type hnt_gold unknown, nothing credited"));
  // The last case left 1 + 3 = 4 lives, and an unknown type must not change that.
  EXPECT_EQ(NoLives, 4);
}

TEST_F(Reward, TheFrameGrowsIntoPlaceWithinTheScreen) {
  m_layer->HintAwarded("LEVEL UP!", "You have earned 2 hints!", "hnt_add", 2);
  // The frame starts at scale 0, so its place and size can be measured only after the growth has
  // run.
  EXPECT_EQ(m_layer->Frame()->getScale(), 0);
  director().stepSeconds(2.0);
  const engine::Rect box = m_layer->Frame()->getWorldBoundingBox();
  EXPECT_NEAR(box.midX(), Width / 2, 1);
  EXPECT_NEAR(box.midY(), 750 * MyScale, 1);
  EXPECT_GE(box.minX(), 0);
  EXPECT_LE(box.maxX(), Width);
  EXPECT_NEAR(box.size.height, 1300 * MyScale, 1);
}

// Stacked dialogs (two rewards at one check, or a level-up reward then the daily unlock) close with
// one tap on the "CONTINUE" on top, through the touch dispatcher as a player taps; a second tap while
// they close does nothing; the owner hears once; the screen below takes taps again afterwards.
TEST_F(Reward, OneTapOnTopClosesStackedDialogsAndReportsOnce) {
  int screenTaps = 0;
  auto below = MyButton::create([&screenTaps](engine::Ref*) { ++screenTaps; }, "button_rectangle_green.png",
                                RgbColor(255, 255, 255), "", "BELOW", "fonts/museosans.fnt", 0.7f,
                                630 * MyScale, 270 * MyScale, -1);
  m_scene->addChild(below.get(), 0);
  auto& touches = director().getTouchDispatcher();
  // A touch that begins and ends on the same point counts as a tap. Only one frame passes after
  // it, so two taps in a row both fall within the close.
  const auto tap = [&touches, this](engine::Vec2 p) {
    touches.touchBegan(p);
    touches.touchEnded(p);
    director().stepFrames(1);
  };
  for (int stacked : {2, 3}) {
    SCOPED_TRACE(stacked);
    m_closed.clear();
    screenTaps = 0;
    for (int i = 0; i < stacked; ++i) m_layer->HintAwarded("LEVEL UP!", "a", "hnt_lives", 1);
    director().stepSeconds(2.0);
    ASSERT_EQ(Dialogs(), size_t(stacked));
    const engine::Rect box = m_layer->ContinueButton()->getWorldBoundingBox();
    const engine::Vec2 p(box.midX(), box.midY());
    // The lower button is moved exactly under CONTINUE, so a tap that got through the dialog would
    // raise screenTaps.
    below->setPosition(p);
    tap(p);
    tap(p);  // during the 0.1 s close
    // The owner is told when the close has ended, not at the tap.
    EXPECT_TRUE(m_closed.empty());
    EXPECT_EQ(screenTaps, 0);
    director().stepSeconds(0.3);
    // Two or three frames give a single callback with the value 0.
    EXPECT_EQ(m_closed, std::vector<int>{0});
    EXPECT_EQ(Dialogs(), 0u);
    EXPECT_EQ(m_layer->ContinueButton(), nullptr);
    tap(p);
    EXPECT_EQ(screenTaps, 1);
    EXPECT_EQ(m_closed.size(), 1u);
  }
  // Any other control does nothing.
  m_layer->HintAwarded("C", "c", "hnt_lives", 1);
  // The sender is the scene and not the CONTINUE button, so the frame stays.
  m_layer->menuCallback(m_scene.get());
  director().stepSeconds(0.3);
  EXPECT_EQ(Dialogs(), 1u);
}

// The title wraps in the label's own units at W - 200u, so it shows 1.1u times that wide; the icon
// is drawn at its natural size whatever the frame's scale (on this 1080-point phone it fits).
TEST_F(Reward, TitleWrapsInItsOwnUnitsAndTheIconKeepsItsNaturalSize) {
  m_layer->HintAwarded("DAILY CHALLENGE COMPLETE! DAILY CHALLENGE COMPLETE!", "You win 10 free hints!!",
                       "hnt_lives", 0);
  director().stepSeconds(2.0);
  // The frame is 1500 units wide but at most 94 % of the screen, which is 1015.2 points on a width
  // of 1080.
  const float W = std::min(1500 * MyScale, 0.94f * Width);
  engine::LabelBMFont* title = nullptr;
  engine::Sprite* icon = nullptr;
  std::function<void(engine::Node*)> find = [&](engine::Node* n) {
    // The walk meets the title before the other labels, so the first label found is kept.
    if (auto* l = dynamic_cast<engine::LabelBMFont*>(n); l && !title) title = l;
    if (n->dumpTexture() && *n->dumpTexture() == "gfx/heart_shop.png")
      icon = dynamic_cast<engine::Sprite*>(n);
    for (engine::Node* c : n->getChildren()) find(c);
  };
  find(m_layer.get());
  ASSERT_NE(title, nullptr);
  ASSERT_NE(icon, nullptr);
  // This is the wrap width in the label's own units, before the label's scale enlarges it on
  // screen.
  EXPECT_FLOAT_EQ(title->getWidth(), W - 200 * MyScaleFull);
  EXPECT_GT(title->getContentSize().height, 1.5f * title->getLineHeight());  // wrapped
  EXPECT_LE(title->getContentSize().width, W - 200 * MyScaleFull + 1);
  EXPECT_GT(title->getWorldBoundingBox().size.width, (W - 200 * MyScaleFull) * 0.6f);
  const engine::Rect iconBox = icon->getWorldBoundingBox();
  // The box on screen equals the unscaled content size, so the frame's scale must be cancelled out
  // for the icon.
  EXPECT_NEAR(iconBox.size.width, icon->getContentSize().width, 0.5);
  EXPECT_NEAR(iconBox.size.height, icon->getContentSize().height, 0.5);
}

TEST_F(Reward, WithoutOwnerCallbackContinueJustCloses) {
  // A separate layer is needed because the fixture's layer already has a callback.
  auto layer = CrossPromo::create(m_scene.get(), nullptr);
  m_scene->addChild(layer, 20);
  layer->HintAwarded("A", "a", "hnt_lives", 1);
  layer->menuCallback(layer->ContinueButton());
  director().stepSeconds(0.2);
  EXPECT_EQ(layer->getChildrenCount(), 0u);
}

// The install check: AppsClicked, installed store ids, list received -> lives paid and marks after.
TEST_F(Reward, InstallsPayThreeLivesOncePerGameOpenedFromTheGame) {
  struct Case {
    const char* what;
    std::string clicked;
    std::vector<std::string> installed;
    bool list;
    size_t dialogs;
    int lives;
    std::string after;
  };
  // In AppsClicked, C marks a game opened from here and E one already paid. Each payment adds
  // three lives and one dialog: two installs give 1 + 3 + 3 = 7, and a duplicate entry pays once,
  // 1 + 3 = 4. A payment also writes the record anew, without its malformed entries.
  const Case cases[] = {
      {"two installs",
       "dotmeadow=C,tilebloom=C",
       {"kestu.tilebloom", "kestu.dotmeadow"},
       true,
       2,
       7,
       "dotmeadow=E,tilebloom=E"},
      {"installed, not opened from the game", "", {"kestu.tilebloom"}, true, 0, 1, ""},
      {"opened, not installed", "tilebloom=C", {}, true, 0, 1, "tilebloom=C"},
      {"already paid", "tilebloom=E", {"kestu.tilebloom"}, true, 0, 1, "tilebloom=E"},
      {"no list received", "tilebloom=C", {"kestu.tilebloom"}, false, 0, 1, "tilebloom=C"},
      {"not in the list", "other=C", {"other"}, true, 0, 1, "other=C"},
      {"a duplicate entry pays once",
       "tilebloom=C,tilebloom=C",
       {"kestu.tilebloom"},
       true,
       1,
       4,
       "tilebloom=E"},
      {"garbage around an entry", ",x,=C,tilebloom=C,", {"kestu.tilebloom"}, true, 1, 4, "tilebloom=E"},
  };
  for (const Case& c : cases) {
    CrossPromo::ResetList();
    CrossPromo::SetListUrl(m_server.Url("/none"));
    host().m_strings["AppsClicked"] = c.clicked;
    // The list is read while nothing is installed, because GetValidApps leaves installed games out
    // of AllApps. The installs follow afterwards, as when a player installs a game while this one
    // is running.
    Installed({});
    if (c.list) {
      StrAllApps = SampleList();
      CrossPromo::GetValidApps();
    }
    Installed(c.installed);
    host().m_ints["no_lives"] = 1;
    NoLives = 1;
    m_layer->HideAll();
    m_layer->CheckHintAwards();
    // The check acts after 1.2 s: 1.1 s is still too early, and the further 0.2 s bring the total
    // to 1.3 s.
    director().stepSeconds(1.1);
    EXPECT_EQ(Dialogs(), 0u) << c.what << ": before 1.2 s";
    director().stepSeconds(0.2);
    EXPECT_EQ(Dialogs(), c.dialogs) << c.what;
    EXPECT_EQ(NoLives, c.lives) << c.what;
    EXPECT_EQ(host().m_strings["AppsClicked"], c.after) << c.what;
    // A paid game is no longer promoted.
    for (const MyApp& app : AllApps) EXPECT_FALSE(CrossPromo::HasEarnedForApp(app.m_id)) << c.what;
    // A second check pays nothing more.
    m_layer->CheckHintAwards();
    director().stepSeconds(1.3);
    // The E written by the first check is what stops a second payment, though the game is still
    // installed.
    EXPECT_EQ(NoLives, c.lives) << c.what << ": second check";
  }
}

}  // namespace
