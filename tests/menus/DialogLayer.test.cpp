// Tests of the dialog: layout rules, the press-drag-cancel of its buttons, stacked dialogs, results,
// the rating prompt's rules and the offer gate.
#include "menus/DialogLayer.h"

#include <functional>

#include "engine/LabelBMFont.h"
#include "menus/OverlayTest.h"

using namespace overlaytest;

namespace {

// Shows dialogs on the common layer, touches them through the dispatcher and reads back layout,
// results and the calls and settings recorded by the test host. A choice goes from the touched
// area to the dialog's clicked number and then to the owner's callback, which adds the sender to
// m_senders; Results turns that into numbers. The rating rules lie in KestuUtil, which goes by the
// global DialogCurrent that Show sets. A Show over a shown dialog stacks a second one, so loops
// over several dialogs call Hide in between.
class Dialog : public OverlayTest {
 protected:
  void ShowTwoButtons() {
    dialog()->Show(DialogMessage, "msg_new_version", "msg_new_version_text", "msg_update|msg_cancel", false);
    director().stepSeconds(0.2);
  }
  // The rect is measured from the top of the screen with y down, while touches use y up; Centre
  // and FromTop turn it into a touch point.
  const engine::Rect& Button(int i) { return dialog()->Clickables().at(size_t(i)).m_rect; }
  // The clicked numbers the owner received.
  std::vector<int> Results() {
    // The number is read now, not when the callback ran, so after two clicks both entries would
    // show the later one. Clear m_senders before the click that is to be examined.
    std::vector<int> out;
    for (engine::Ref* s : m_senders) {
      EXPECT_EQ(s, dialog());
      out.push_back(dialog()->GetClickedNo());
    }
    return out;
  }
  // The labels of the dialog's panels (texts the player sees).
  std::vector<engine::LabelBMFont*> Labels() {
    // Labels are looked for two levels down, as children of the panels. With stacked dialogs the
    // list holds the labels of all of them.
    std::vector<engine::LabelBMFont*> out;
    for (engine::Node* panel : dialog()->getChildren())
      for (engine::Node* n : panel->getChildren())
        if (auto* l = dynamic_cast<engine::LabelBMFont*>(n)) out.push_back(l);
    return out;
  }
};

TEST_F(Dialog, SideBySideButtonsShareThePanelAndStackedOnesTakeItsWidth) {
  ShowTwoButtons();
  // The panel takes 85% of the screen width: 918 on a screen 1080 wide, which leaves 459 for each
  // of two buttons.
  const float W = 0.85f * Width;
  ASSERT_EQ(dialog()->Clickables().size(), 2u);
  EXPECT_FLOAT_EQ(Button(0).size.width, W / 2);
  EXPECT_FLOAT_EQ(Button(1).origin.x, Button(0).maxX());
  EXPECT_FLOAT_EQ(Button(0).size.height, 190 * MyScale);
  const engine::Sprite* lit = dialog()->Clickables()[0].m_spHighlight.get();
  EXPECT_NEAR(lit->getScaleX(), W / 2 - 200 * MyScale, 0.01);
  EXPECT_FALSE(lit->isVisible());
  // The panel is centred vertically and holds both buttons.
  const engine::Rect panel = dialog()->PanelRect();
  EXPECT_NEAR(panel.midY(), Height / 2, 0.5);
  // With y down, maxY is the lower edge: the button row ends where the panel ends.
  EXPECT_NEAR(Button(0).maxY(), panel.maxY(), 0.5);
  EXPECT_EQ(DialogCurrent, DialogMessage);

  // Shown on top of the first dialog without hiding it, yet the clickable areas are only the three
  // new ones. Two buttons share a row, three take a row each.
  dialog()->Show(DialogMessage, "", "One line", "msg_ok|msg_cancel|msg_update", true);
  ASSERT_EQ(dialog()->Clickables().size(), 3u);
  for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(Button(i).size.width, W) << i;
  EXPECT_FLOAT_EQ(Button(1).origin.y, Button(0).maxY());
}

TEST_F(Dialog, ALongMessageTitleShrinksToThePanelButTheRatingTitleKeepsItsScale) {
  const std::string title = "A title far too long to fit on the panel of the dialog in one line at all";
  for (int type : {DialogMessage, DialogRating}) {
    // Without this the earlier dialog would stay underneath, and its label with the same title
    // could be the one found.
    dialog()->Hide();
    dialog()->Show(type, title, "text", "msg_ok", true);
    engine::LabelBMFont* shown = nullptr;
    for (auto* l : Labels())
      if (l->getString() == title) shown = l;
    ASSERT_NE(shown, nullptr) << type;
    const float W = 0.85f * Width;
    if (type == DialogMessage) {
      // Content size is unscaled, so the width seen on screen is content width times scale.
      EXPECT_NEAR(shown->getContentSize().width * shown->getScaleX(), 0.9f * W, 0.5);
    } else {
      EXPECT_FLOAT_EQ(shown->getScaleX(), 0.7f * MyScale);
    }
  }
}

// Body lines wrap at W - 2M in the label's own units, so a long line shows 0.55 s times that wide; the
// rating dialog's stars sit between two separator lines.
TEST_F(Dialog, BodyLinesWrapInTheirOwnUnitsAndTheStarsHaveALineAboveAndBelow) {
  const std::string line =
      "A line of the dialog's text long enough to be wrapped onto several lines of the panel";
  for (int type : {DialogMessage, DialogRating}) {
    SCOPED_TRACE(type);
    dialog()->Hide();
    dialog()->Show(type, "", line, "msg_ok", true);
    // The rating dialog has the wider margin. With MyScale 1 and W = 918 the wrap width is 918 -
    // 140 = 778 for a message and 918 - 240 = 678 for a rating.
    const float W = 0.85f * Width, M = (type == DialogRating ? 120 : 70) * MyScale;
    engine::LabelBMFont* body = nullptr;
    for (auto* l : Labels())
      if (l->getString() == line) body = l;
    ASSERT_NE(body, nullptr);
    EXPECT_FLOAT_EQ(body->getWidth(), W - 2 * M);
    EXPECT_LE(body->getContentSize().width, W - 2 * M + 1);
    // More than one and a half line heights means that the text really broke into at least two
    // lines.
    EXPECT_GT(body->getContentSize().height, 1.5f * body->getLineHeight());
    int separators = 0;
    // Separators are recognised by their colour alone; each comparison adds 0 or 1.
    for (engine::Node* panel : dialog()->getChildren())
      for (engine::Node* n : panel->getChildren()) separators += n->getColor() == RgbColor(0x8E, 0x93, 0x9D);
    EXPECT_EQ(separators, type == DialogRating ? 2 : 0);
  }
}

TEST_F(Dialog, ALongTextStopsTheButtonsAt300AboveTheBottom) {
  std::string text;
  for (int i = 0; i < 40; ++i) text += "Line " + std::to_string(i) + "|";
  dialog()->Show(DialogMessage, "msg_new_version", text, "msg_ok", true);
  // Built at depth Height - 300 s, then the whole panel moves down by (Height - P) / 2.
  const float P = Height - 300 * MyScale + 190 * MyScale;
  // P is the button's depth plus its own height of 190. With Height 1920 and MyScale 1, the depth
  // is 1620, P is 1810 and the shift is 55, so the button starts at 1675.
  EXPECT_NEAR(Button(0).origin.y, Height - 300 * MyScale + (Height - P) / 2, 0.5);
}

// Each case: where the finger goes down, how it moves, where it comes up; the result expected.
TEST_F(Dialog, PressDragAndReleaseRules) {
  struct Case {
    const char* what;
    // Functions rather than points, because the button and panel rects exist only once the loop
    // has shown the dialog for the case.
    std::function<engine::Vec2()> down, up;
    float drag;  // travel before the release, in MyScale points, straight down from the start
    std::vector<int> results;
    bool stillShown;
  };
  auto button0 = [this] { return Centre(Button(0)); };
  auto button1 = [this] { return Centre(Button(1)); };
  // Just under the panel's top edge, well away from the buttons at its bottom.
  auto inPanel = [this] {
    return FromTop(dialog()->PanelRect().midX(), dialog()->PanelRect().minY() + 20 * MyScale);
  };
  // The panel leaves 7.5% of the width free on either side, 81 of 1080, so this corner is clear of
  // it.
  auto outside = [] { return FromTop(10, 10); };
  // The two edge points lie 5 to each side of the shared border, only 10 apart. It is therefore
  // the change of button, not the distance, that voids the press.
  auto edge0 = [this] { return FromTop(Button(0).maxX() - 5, Button(0).midY()); };
  auto edge1 = [this] { return FromTop(Button(1).minX() + 5, Button(1).midY()); };
  const Case cases[] = {
      {"tap on the first button", button0, button0, 0, {0}, false},
      {"tap on the second button", button1, button1, 0, {1}, false},
      {"tap in the panel off the buttons", inPanel, inPanel, 0, {}, true},
      {"tap outside the panel", outside, outside, 0, {DialogLayer::kOutside}, false},
      {"press, move 49 and release on it", button0, button0, 49, {0}, false},
      {"press, drag 50, release outside", button0, outside, 50, {DialogLayer::kOutside}, false},
      {"press, drag 50, release in the panel", button0, inPanel, 50, {}, true},
      {"press one button, release on the next", edge0, edge1, 0, {}, true},
  };
  for (const Case& c : cases) {
    ShowTwoButtons();
    m_senders.clear();
    const engine::Vec2 down = c.down();
    touches().touchBegan(down);
    if (c.drag > 0) {
      const MyClickable* pressed = dialog()->GetClickable(down);
      ASSERT_NE(pressed, nullptr) << c.what;
      EXPECT_TRUE(pressed->m_spHighlight->isVisible()) << c.what;
      // Two moves of half the travel each (down, then back up to the start).
      touches().touchMoved(down + engine::Vec2(0, -c.drag * MyScale / 2));
      // The finger is back where it began, so what counts is the path travelled, not the
      // displacement: 24.5 + 24.5 = 49 keeps the press, 25 + 25 = 50 cancels it and puts the light
      // out.
      touches().touchMoved(down);
      EXPECT_EQ(pressed->m_spHighlight->isVisible(), c.drag < 50) << c.what;
    }
    touches().touchEnded(c.up());
    director().stepFrames(1);
    // Once a press is cancelled, the place of release decides: outside the panel closes the dialog
    // with kOutside, inside it nothing happens.
    EXPECT_EQ(Results(), c.results) << c.what;
    EXPECT_EQ(dialog()->IsShown(), c.stillShown) << c.what;
    if (c.stillShown) {
      for (const MyClickable& area : dialog()->Clickables())
        EXPECT_FALSE(area.m_spHighlight->isVisible()) << c.what;
    }
    // This counter is not reset between cases, so it has to stay at zero through the whole table.
    EXPECT_EQ(m_control.began, 0) << c.what << ": the screen behind got the touch";
    // Some cases leave the dialog open, and the next ShowTwoButtons would stack on it.
    dialog()->Hide();
  }
}

TEST_F(Dialog, AHiddenDialogLetsTouchesThroughAndAShownOneKeepsThemAll) {
  Tap(FromTop(Width / 2, Height / 2));
  EXPECT_EQ(m_control.began, 1);
  ShowTwoButtons();
  Tap(FromTop(Width / 2, dialog()->PanelRect().minY() + 5));
  // Still 1 from the tap before the dialog was shown: a tap on the panel off the buttons does
  // nothing, but is kept from the screen behind.
  EXPECT_EQ(m_control.began, 1);
}

TEST_F(Dialog, AStackedDialogTakesTheChoiceAndTheChoiceClosesBoth) {
  // With no stored value the rating prompt is due, so CheckRateApp is sure to show it.
  host().m_strings.erase("RateApp");
  DialogLayer::CheckRateApp(dialog());
  ASSERT_TRUE(dialog()->IsShown());
  EXPECT_EQ(DialogCurrent, DialogRating);
  ShowTwoButtons();
  EXPECT_EQ(DialogCurrent, DialogMessage);
  EXPECT_EQ(dialog()->getChildrenCount(), 4u);  // two sheets, two panels
  ASSERT_EQ(dialog()->Clickables().size(), 2u);
  // Only the new buttons respond.
  Tap(Centre(Button(1)));
  // A single result, although the choice took down two dialogs.
  EXPECT_EQ(Results(), (std::vector<int>{1}));
  EXPECT_EQ(dialog()->getChildrenCount(), 0u);
  // The choice belonged to the message on top, so DialogCurrent is not the rating and nothing is
  // written for it; the prompt underneath stays due.
  EXPECT_FALSE(KestuUtil::HandleGenericDialog(dialog()->GetClickedNo()));
  EXPECT_FALSE(host().HasPref("RateApp"));
}

TEST_F(Dialog, GenericHandlingOfTheRatingResults) {
  struct Case {
    int current, clicked;
    bool handled;
    std::string rateApp;  // "" = not written
    int storeLinks;
  };
  // For a message nothing is handled. For a rating, 0 opens the store and ends the prompt, -1 only
  // ends it, and another number counts as handled but writes nothing.
  const Case cases[] = {
      {DialogMessage, 0, false, "", 0},     {DialogMessage, -1, false, "", 0},
      {DialogRating, 0, true, "Ignore", 1}, {DialogRating, -1, true, "Ignore", 0},
      {DialogRating, 3, true, "", 0},
  };
  for (const Case& c : cases) {
    host().Reset();
    // Set by hand with no dialog on show: the handling depends on this global and the clicked
    // number alone.
    DialogCurrent = c.current;
    EXPECT_EQ(KestuUtil::HandleGenericDialog(c.clicked), c.handled) << c.current << " " << c.clicked;
    // Indexing a missing key yields an empty string, which the table uses for "not written". It
    // also adds the key, which the Reset of the next round clears.
    EXPECT_EQ(host().m_strings["RateApp"], c.rateApp) << c.current << " " << c.clicked;
    EXPECT_EQ(host().CountOf("GoToGooglePlayLink"), c.storeLinks) << c.current << " " << c.clicked;
    if (c.storeLinks) {
      EXPECT_EQ(host().CallsNamed("GoToGooglePlayLink")[0].args, std::vector<std::string>{""});
    }
  }
}

TEST_F(Dialog, TheRatingPromptIsDueOnceAndAfterItsWaitingTime) {
  const long now = KestuUtil::SecondsSince2013();
  struct Case {
    std::string stored;
    // Tells a missing setting from a stored one.
    bool set;
    bool due;
  };
  // The wait is 86400 seconds, one day: a time exactly that old is not yet due, one second older
  // is. A time in the future is not due either.
  const Case cases[] = {
      {"", false, true},
      {"Ignore", true, false},
      {std::to_string(now - 86400), true, false},
      {std::to_string(now - 86401), true, true},
      {std::to_string(now + 1000), true, false},
      {"soon", true, true},  // not a time: logged, due
  };
  for (const Case& c : cases) {
    host().m_strings.erase("RateApp");
    if (c.set) host().m_strings["RateApp"] = c.stored;
    EXPECT_EQ(KestuUtil::NeedDisplayMessage("RateApp"), c.due) << c.stored;
    dialog()->Hide();
    DialogLayer::CheckRateApp(dialog());
    EXPECT_EQ(dialog()->IsShown(), c.due) << c.stored;
    if (c.due) {
      EXPECT_EQ(DialogCurrent, DialogRating);
    }
  }
  // Two for the one bad value: the direct call logs it, and CheckRateApp asks again.
  EXPECT_EQ(m_log.countContaining("RateApp value soon is not a time"), 2);
  DialogLayer::CheckRateApp(nullptr);  // no dialog: nothing
}

TEST_F(Dialog, TappingTheStarsOpensTheStoreAndTheBackKeyStoresNothing) {
  DialogLayer::CheckRateApp(dialog());
  ASSERT_TRUE(dialog()->IsShown());
  EXPECT_TRUE(m_common->KeyBackClicked());
  EXPECT_FALSE(dialog()->IsShown());
  EXPECT_TRUE(m_senders.empty());
  // Unlike a tap outside, which the owner hands on as -1, the back key gives no result, so nothing
  // is stored and the next check shows the prompt again.
  EXPECT_FALSE(host().HasPref("RateApp"));

  DialogLayer::CheckRateApp(dialog());
  director().stepSeconds(0.2);
  Tap(Centre(Button(0)));
  ASSERT_EQ(Results(), (std::vector<int>{0}));
  // The owner's callback here only records the sender, so the test passes the result on itself, as
  // a screen would have to.
  EXPECT_TRUE(KestuUtil::HandleGenericDialog(0));
  EXPECT_EQ(host().m_strings["RateApp"], "Ignore");
  EXPECT_EQ(host().CountOf("GoToGooglePlayLink"), 1);
  dialog()->Hide();
  DialogLayer::CheckRateApp(dialog());
  EXPECT_FALSE(dialog()->IsShown());
}

TEST_F(Dialog, TheOfferGate) {
  struct Case {
    int pct, user;
    // A user number up to and including the percentage is let in, 30 of 30 but not 31. Zero or
    // less shuts the gate even for user 0.
    bool shown;
  } cases[] = {{0, 0, false},   {0, 50, false}, {100, 100, true}, {30, 30, true},
               {30, 31, false}, {1, 0, true},   {-5, 0, false}};
  for (const Case& c : cases) {
    PctUser = c.user;
    EXPECT_EQ(KestuUtil::CheckShow(c.pct), c.shown) << c.pct << " " << c.user;
  }
}

}  // namespace
