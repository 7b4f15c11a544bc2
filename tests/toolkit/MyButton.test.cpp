// MyButton driven through the real touch dispatcher with virtual time: travel limit, drag exit and
// enter, disabled buttons, sizes on both picture resolutions, layout, zoom, tint and captions.
#include "toolkit/MyButton.h"

#include <gtest/gtest.h>

#include "base/Globals.h"
#include "engine/FileUtils.h"
#include "engine/LabelBMFont.h"
#include "engine/LabelTTF.h"
#include "support/Support.h"
#include "toolkit/ToolkitScreen.h"

namespace {

using engine::Rect;
using engine::Size;
using engine::Vec2;
using toolkittest::Device;

// Drives MyButton with simulated touches on a real scene and checks taps, control events, size,
// layout and appearance. AddButton puts a button at the screen centre with two kinds of listeners:
// the creation callback raises m_taps, and one action per control event appends its bit to
// m_events. A test then sends a touch with Begin, MoveBy and End, or with Gesture in one call, and
// compares both records. Zooming runs on virtual time, so Frames has to pass before a scale is
// checked.
class MyButtonTest : public toolkittest::ToolkitScreen {
 protected:
  // A 300 x 100 button centred on the screen that counts its taps and records every event.
  MyButton* AddButton(const std::string& icon = "", const std::string& text = "", float width = 300,
                      float height = 100, int priority = 0, RgbColor color = RgbColor::white(),
                      const std::string& background = "btn.png") {
    // The callback given to create is the tap action. It is separate from the event actions added
    // below, so a test can see events arrive without a tap.
    auto b = MyButton::create([this](engine::Ref*) { ++m_taps; }, background, color, icon, text,
                              "fonts/museosans.fnt", 0.6f, width, height, priority);
    EXPECT_NE(b, nullptr);
    // Registers one action for each of the eight single-bit event masks from 1 to 128. The bit is
    // captured by value, because the loop variable changes before any action runs.
    for (int bit = 1; bit <= 128; bit <<= 1)
      b->addTargetWithActionForControlEvents(
          this, [this, bit](engine::Ref*) { m_events.push_back(bit); }, bit);
    b->setPosition(Width / 2, Height / 2);
    scene()->addChild(b);
    // The scene holds the button as a child, so the raw pointer stays valid after the local owner
    // ends, until the button is removed.
    return b.get();
  }
  Vec2 Centre() const { return {Width / 2, Height / 2}; }

  // Counts runs of the tap callback for the buttons made by AddButton. Tests with several cases
  // reset it themselves.
  int m_taps = 0;
  // Event bits in the order in which they fired.
  std::vector<int> m_events;
};

// Travel is the summed path, not the distance from the start. Five steps of 5 give exactly 25 and
// still tap, one step of (13, 13) gives 26 and does not. The moves stay inside the 300 x 100
// button, so it is the travel that cancels the tap.
TEST_F(MyButtonTest, TravelBeyondFiftyTimesMyScaleFullCancelsTheTap) {
  // MyScaleFull 0.5: the limit is 25 points of |dx| + |dy|.
  struct Case {
    Vec2 step;
    int count;
    int taps;
  } cases[] = {{{2, 3}, 2, 1}, {{5, 0}, 5, 1}, {{13, 13}, 1, 0}, {{15, 15}, 1, 0}, {{5, -5}, 3, 0}};
  for (const Case& c : cases) {
    UseDevice({1080, 1920, 0.5f, 0.5f});
    m_taps = 0;
    MyButton* b = AddButton();
    Gesture(Centre(), c.step, c.count);
    EXPECT_EQ(m_taps, c.taps) << "travel " << (std::abs(c.step.x) + std::abs(c.step.y)) * c.count;
    // Lets the zoom finish, so that the scale is compared at rest. A press cancelled by travel
    // must return to normal just like a tap.
    Frames(10);
    EXPECT_FLOAT_EQ(b->getScale(), 0.5f);
    EXPECT_FALSE(b->isPushed());
    EXPECT_EQ(b->getState(), ControlState::Normal);
  }
}

// Each axis is judged by itself: 0.6 and 0.9 are both below one point and add nothing, although
// their sum is 1.5. Counted in full, 200 moves would give 300 points and cancel the tap. The
// alternating signs keep the finger near the centre.
TEST_F(MyButtonTest, MovesOfLessThanOnePointAddNothing) {
  AddButton();
  Begin(Centre());
  for (int i = 0; i < 200; ++i) MoveBy(i % 2 ? Vec2(-0.6f, 0.9f) : Vec2(0.6f, -0.9f));
  EXPECT_EQ(m_events.size(), 201u);  // touch down, then drag inside for every move
  End();
  EXPECT_EQ(m_taps, 1);
}

TEST_F(MyButtonTest, LeavingAndComingBackFiresWithDragExitAndEnter) {
  MyButton* b = AddButton();
  // Measured from the right edge, the finger goes from -5 to -3, +5, +6 and back to -3. The path
  // is 20 points long, which is under the limit of 25, so the tap still counts.
  Rect box = b->getWorldBoundingBox();
  Begin({box.maxX() - 5, box.midY()});
  MoveBy({2, 0});   // still inside
  MoveBy({8, 0});   // out past the right edge
  MoveBy({1, 0});   // outside again
  MoveBy({-9, 0});  // back in
  End();
  // Each move yields one event. On a crossing, DragExit or DragEnter takes the place of the
  // outside or inside event.
  std::vector<int> expected = {ControlEvent::TouchDown, ControlEvent::DragInside,
                               ControlEvent::DragExit,  ControlEvent::DragOutside,
                               ControlEvent::DragEnter, ControlEvent::TouchUpInside};
  EXPECT_EQ(m_events, expected);
  EXPECT_EQ(m_taps, 1);
}

TEST_F(MyButtonTest, LiftedOutsideReportsTouchUpOutside) {
  MyButton* b = AddButton();
  Rect box = b->getWorldBoundingBox();
  // Starting 3 points inside the left edge and moving 10 ends 7 points outside. The travel is well
  // under the limit, so the missing tap is due to the position on release.
  Begin({box.minX() + 3, box.midY()});
  MoveBy({-10, 0});
  End();
  EXPECT_EQ(m_taps, 0);
  EXPECT_EQ(m_events.back(), ControlEvent::TouchUpOutside);
}

TEST_F(MyButtonTest, CancelledTouchReportsCancelAndReleases) {
  MyButton* b = AddButton();
  Begin(Centre());
  EXPECT_TRUE(b->isPushed());
  // A cancelled touch is finished, so no End follows. The pushed state drops at once, while the
  // scale needs a few frames to return.
  Cancel();
  EXPECT_EQ(m_events.back(), ControlEvent::TouchCancel);
  EXPECT_FALSE(b->isPushed());
  Frames(5);
  EXPECT_FLOAT_EQ(b->getScale(), MyScaleFull);
  EXPECT_EQ(m_taps, 0);
}

// A handler below every button, to see which touches the buttons let through.
struct Below : engine::TouchDelegate {
  // Number of touches that got past the buttons.
  int began = 0;
  // Counts the touch and then claims it.
  bool onTouchBegan(engine::Touch&) override { return ++began, true; }
};

TEST_F(MyButtonTest, DisabledOrHiddenButtonClaimsNothing) {
  MyButton* b = AddButton();
  Below below;
  // Priority 100 comes after the button's 0, so this handler sees a touch only if the button did
  // not swallow it.
  touches().addTargetedDelegate(&below, 100, true);
  b->setEnabled(false);
  Gesture(Centre(), {0, 0}, 0);
  EXPECT_EQ(below.began, 1);
  EXPECT_TRUE(m_events.empty());
  b->setEnabled(true);
  b->setVisible(false);
  Gesture(Centre(), {0, 0}, 0);
  EXPECT_EQ(below.began, 2);
  b->setVisible(true);
  Gesture(Centre(), {0, 0}, 0);
  EXPECT_EQ(below.began, 2);  // claimed and swallowed
  EXPECT_EQ(m_taps, 1);
  // The handler lives on this test's stack, so the dispatcher must drop its pointer before the
  // test returns.
  touches().removeDelegate(&below);
}

// Both buttons cover the same spot. The one with priority -3 is asked before the one with 5 and
// swallows the touch, so a single callback runs.
TEST_F(MyButtonTest, LowerPriorityNumberIsAskedFirstAndSwallows) {
  AddButton("", "", 300, 100, 5);
  int otherTaps = 0;
  auto first = MyButton::create([&](engine::Ref*) { ++otherTaps; }, "btn.png", RgbColor::white(), "", "", "",
                                0, 300, 100, -3);
  first->setPosition(Centre());
  scene()->addChild(first);
  Gesture(Centre(), {0, 0}, 0);
  EXPECT_EQ(otherTaps, 1);
  EXPECT_EQ(m_taps, 0);
}

TEST_F(MyButtonTest, CoversTheRequestedPointsOnHalfAndFullResolutionPictures) {
  for (const Device& d : {Device{540, 960, 0.4f, 0.4f}, Device{1080, 1920, 0.5f, 0.5f},
                          Device{1080, 1920, 0.8f, 0.8f}, Device{1536, 2048, 1.0f, 1.0f}}) {
    UseDevice(d);
    MyButton* b = AddButton("icon.png", "GO", 300, 100);
    // The requested size is in final screen points: the box stays 300 x 100 on all four devices,
    // whatever the scale or picture folder.
    Size box = b->getWorldBoundingBox().size;
    EXPECT_NEAR(box.width, 300, 0.01) << "MyScaleFull " << d.scaleFull;
    EXPECT_NEAR(box.height, 100, 0.01) << "MyScaleFull " << d.scaleFull;
    // Without a width the button takes its picture's size: 200 x 100 design points.
    MyButton* natural = AddButton("", "", 0, 0);
    // A picture-sized button does follow the device scale: 200 x 100 design points become 80 x 40
    // at 0.4 and 160 x 80 at 0.8.
    EXPECT_NEAR(natural->getWorldBoundingBox().size.width, 200 * d.scaleFull, 0.01);
    EXPECT_NEAR(natural->getWorldBoundingBox().size.height, 100 * d.scaleFull, 0.01);
    // The flag tells the two kinds apart: true when the size comes from the picture, false when it
    // was requested.
    EXPECT_TRUE(natural->getAdjustBackgroundImage());
    EXPECT_FALSE(b->getAdjustBackgroundImage());
  }
}

TEST_F(MyButtonTest, IconAndCaptionSitAgainstTheFinalSize) {
  for (float u : {0.4f, 0.8f}) {
    UseDevice({1080, 1920, u, u});
    MyButton* iconOnly = AddButton("icon.png", "", 400, 150);
    Size size = iconOnly->getContentSize();
    // Content size is kept before scaling, so 400 points are 1000 units at 0.4 and 500 units at
    // 0.8. The positions below are in these units.
    EXPECT_NEAR(size.width * u, 400, 0.01);
    EXPECT_EQ(iconOnly->getMySprite()->getPosition(), Vec2(size.width / 2, size.height / 2));

    MyButton* both = AddButton("icon.png", "PLAY", 400, 150);
    size = both->getContentSize();
    // With a caption beside it the icon sits at a fixed 130 units and the left-anchored text
    // starts at 215, regardless of the button's width.
    EXPECT_EQ(both->getMySprite()->getPosition(), Vec2(130, size.height / 2));
    EXPECT_EQ(both->getMyLabel()->getPosition(), Vec2(215, size.height / 2));
    EXPECT_EQ(both->getMyLabel()->getAnchorPoint(), Vec2(0, 0.5f));

    MyButton* arrow = AddButton("arrow_down.png", "MORE", 400, 150);
    size = arrow->getContentSize();
    // arrow_down.png gets a different layout: the icon is placed 120 units in from the right side
    // and the caption is centred on the whole button.
    EXPECT_EQ(arrow->getMySprite()->getPosition(), Vec2(size.width - 120, size.height / 2));
    EXPECT_EQ(arrow->getMyLabel()->getPosition(), Vec2(size.width / 2, size.height / 2));
    EXPECT_EQ(arrow->getMyLabel()->getAnchorPoint(), Vec2(0.5f, 0.5f));
    // The icon is drawn at the requested scale whichever resolution was chosen.
    EXPECT_NEAR(iconOnly->getMySprite()->getWorldBoundingBox().size.width, 80 * u, 0.01);
  }
}

// Disabling lowers the icon's opacity to 70 when the button has no caption. With a caption the
// icon keeps 255.
TEST_F(MyButtonTest, DisabledIconOnlyButtonDimsItsIcon) {
  MyButton* iconOnly = AddButton("icon.png", "");
  MyButton* both = AddButton("icon.png", "GO");
  iconOnly->setEnabled(false);
  both->setEnabled(false);
  EXPECT_EQ(iconOnly->getMySprite()->getOpacity(), 70);
  EXPECT_EQ(both->getMySprite()->getOpacity(), 255);
  iconOnly->setEnabled(true);
  EXPECT_EQ(iconOnly->getMySprite()->getOpacity(), 255);
}

TEST_F(MyButtonTest, SystemFontCaptionDimsWhenDisabled) {
  engine::FileUtils::instance().addSearchRoot(testsupport::AssetDir());
  // The TrueType part needs a font file on disk, so the test is skipped when that file is absent.
  if (!engine::FileUtils::instance().fileExists("fonts/Cabin-Bold.ttf")) GTEST_SKIP() << "no generated fonts";
  MyButton* b = AddButton("", "SHOP", 300, 100, 0, RgbColor::white(), "btn.png");
  // A .ttf path selects a system-font label, for which the next number is the font size, 40. For a
  // .fnt path the same argument is the label's scale, 0.6 in AddButton. This button is not added
  // to the scene and is kept alive by its local owner.
  auto ttf = MyButton::create(nullptr, "btn.png", RgbColor::white(), "", "SHOP", "fonts/Cabin-Bold.ttf", 40,
                              300, 100, 0);
  // The static casts that follow depend on this type check, so a failure has to end the test here.
  ASSERT_NE(dynamic_cast<engine::LabelTTF*>(ttf->getMyLabel()), nullptr);
  EXPECT_FLOAT_EQ(static_cast<engine::LabelTTF*>(ttf->getMyLabel())->getFontSize(), 40);
  ttf->setEnabled(false);
  b->setEnabled(false);
  EXPECT_EQ(ttf->getMyLabel()->getOpacity(), 70);
  EXPECT_EQ(b->getMyLabel()->getOpacity(), 255);  // bitmap-font captions keep theirs
  ttf->setEnabled(true);
  EXPECT_EQ(ttf->getMyLabel()->getOpacity(), 255);
  ttf->SetText("BUY");
  EXPECT_EQ(static_cast<engine::LabelTTF*>(ttf->getMyLabel())->getString(), "BUY");
}

TEST_F(MyButtonTest, PressZoomsByTenPercentAndBack) {
  MyButton* b = AddButton();
  Begin(Centre());
  Frames(3);  // 0.05 s
  // The resting scale is 0.5, so a full press shows 0.55. Three frames cover the 0.05 s that the
  // zoom takes in either direction.
  EXPECT_NEAR(b->getScale(), 0.5f * 1.1f, 1e-5);
  End();
  Frames(3);
  EXPECT_NEAR(b->getScale(), 0.5f, 1e-5);
  // With zooming off, a press leaves the scale as it is.
  b->setZoomOnTouchDown(false);
  Begin(Centre());
  Frames(3);
  EXPECT_NEAR(b->getScale(), 0.5f, 1e-5);
  End();
}

// The background string holds picture names separated by '|', and their number decides which
// states get one: one, two or four names fill as many states.
TEST_F(MyButtonTest, BackgroundNamesMapToStates) {
  MyButton* one = AddButton("", "", 300, 100, 0, RgbColor::white(), "btn.png");
  EXPECT_EQ(one->getBackgroundSpriteDispatchTable().size(), 1u);
  MyButton* two = AddButton("", "", 300, 100, 0, RgbColor::white(), "btn.png|btn_on.png");
  ASSERT_EQ(two->getBackgroundSpriteDispatchTable().size(), 2u);
  EXPECT_TRUE(two->getBackgroundSpriteDispatchTable().count(ControlState::Selected));
  two->setSelected(true);
  // Selecting switches the current sprite and its visibility together, so the Normal picture must
  // be hidden while the Selected one shows.
  EXPECT_EQ(two->getBackgroundSprite(), two->getBackgroundSpriteForState(ControlState::Selected));
  EXPECT_EQ(two->getBackgroundSprite()->dumpTexture().value_or(""), "gfx_sd/btn_on.png");
  EXPECT_TRUE(two->getBackgroundSprite()->isVisible());
  EXPECT_FALSE(two->getBackgroundSpriteForState(ControlState::Normal)->isVisible());
  MyButton* four = AddButton("", "", 300, 100, 0, RgbColor::white(), "btn.png|btn_on.png|btn.png|btn_on.png");
  std::vector<int> states;
  for (const auto& [state, sprite] : four->getBackgroundSpriteDispatchTable()) states.push_back(state);
  EXPECT_EQ(states, (std::vector<int>{1, 2, 9, 10}));
  // The pictures of all four states share the button's preferred size, so a state change does not
  // alter its area.
  for (const auto& [state, sprite] : four->getBackgroundSpriteDispatchTable())
    EXPECT_EQ(sprite->getPreferredSize(), four->getPreferredSize()) << "state " << state;
  MyButton* three = AddButton("", "", 300, 100, 0, RgbColor::white(), "btn.png|btn.png|btn.png");
  // Three names match none of the accepted counts, so no state gets a picture, and the requested
  // 300 x 100 is not applied either.
  EXPECT_TRUE(three->getBackgroundSpriteDispatchTable().empty());
  EXPECT_EQ(three->getContentSize(), Size());
  // A state without a picture falls back to the normal one.
  EXPECT_EQ(one->getBackgroundSpriteForState(ControlState::Highlighted),
            one->getBackgroundSpriteForState(ControlState::Normal));
}

// White stands for no tint. Another colour is applied to the pictures of both states, including
// the one that is hidden at the moment.
TEST_F(MyButtonTest, WhiteLeavesPicturesUntintedOtherColoursTintThemAll) {
  MyButton* plain = AddButton("", "", 300, 100, 0, RgbColor::white(), "btn.png|btn_on.png");
  MyButton* tinted = AddButton("", "", 300, 100, 0, RgbColor(0x4C, 0xAF, 0x50), "btn.png|btn_on.png");
  for (const auto& [state, sprite] : plain->getBackgroundSpriteDispatchTable())
    EXPECT_EQ(sprite->getColor(), RgbColor::white());
  for (const auto& [state, sprite] : tinted->getBackgroundSpriteDispatchTable())
    EXPECT_EQ(sprite->getColor(), RgbColor(0x4C, 0xAF, 0x50));
}

TEST_F(MyButtonTest, SetTextChangesTheCaptionOnly) {
  MyButton* bare = AddButton("icon.png", "");
  size_t children = bare->getChildrenCount();
  bare->SetText("NEW");
  // SetText changes an existing caption but does not create one, so a button made without text
  // stays without a label.
  EXPECT_EQ(bare->getChildrenCount(), children);
  EXPECT_EQ(bare->getMyLabel(), nullptr);
  MyButton* captioned = AddButton("", "OLD");
  captioned->SetText("NEW");
  auto* label = dynamic_cast<engine::LabelBMFont*>(captioned->getMyLabel());
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->getString(), "NEW");
  // The caption scale given at creation survives the change of text.
  EXPECT_FLOAT_EQ(label->getScale(), 0.6f);
}

TEST_F(MyButtonTest, SettingAStatesOwnPictureAgainKeepsIt) {
  MyButton* b = AddButton("", "", 300, 100, 0, RgbColor::white(), "btn.png|btn_on.png");
  // The pointer is borrowed from the button. If setting the same sprite again removed and released
  // it first, the pointer would dangle, so the table entry is compared before the sprite is read.
  engine::NineSliceSprite* normal = b->getBackgroundSpriteForState(ControlState::Normal);
  b->setBackgroundSpriteForState(normal, ControlState::Normal);
  ASSERT_EQ(b->getBackgroundSpriteForState(ControlState::Normal), normal);
  EXPECT_EQ(normal->getParent(), b);
  EXPECT_EQ(b->getBackgroundSprite(), normal);
  EXPECT_TRUE(normal->isVisible());
  // Setting the picture again must not reset the requested width.
  EXPECT_NEAR(b->getWorldBoundingBox().size.width, 300, 0.01);
}

TEST_F(MyButtonTest, MissingPicturesAndFontNeitherCrashNorLoseTheButtonArea) {
  // Both names are given but neither file exists. Unlike the three-name case above, the button
  // keeps its requested 300 x 100 and still takes taps.
  auto b = MyButton::create([this](engine::Ref*) { ++m_taps; }, "no_such.png|none_either.png",
                            RgbColor(1, 2, 3), "no_icon.png", "TEXT", "fonts/no_font.fnt", 0.6f, 300, 100, 0);
  ASSERT_NE(b, nullptr);
  b->setPosition(Centre());
  scene()->addChild(b);
  // Changing the text and switching the state both ways run through the label and sprite code with
  // no font or texture loaded.
  b->SetText("OTHER");
  b->setSelected(true);
  b->setSelected(false);
  Gesture(Centre(), {0, 0}, 0);
  Frames(5);
  EXPECT_EQ(m_taps, 1);
  EXPECT_NEAR(b->getWorldBoundingBox().size.width, 300, 0.01);
}

TEST_F(MyButtonTest, CallbackMayRemoveTheButton) {
  auto b =
      MyButton::create([](engine::Ref* sender) { static_cast<engine::Node*>(sender)->removeFromParent(); },
                       "btn.png", RgbColor::white(), "", "", "", 0, 300, 100, 0);
  b->setPosition(Centre());
  scene()->addChild(b);
  MyButton* raw = b.get();
  // Gives up the test's ownership, so the removal in the callback cannot lean on it. The raw
  // pointer must not be dereferenced after the gesture.
  b.reset();
  Gesture(Centre(), {0, 0}, 0);
  EXPECT_EQ(scene()->getChildrenCount(), 0u);
  (void)raw;
  // Runs time on past the removal, so that a zoom still under way would show if it touched the
  // removed button.
  Frames(2);
}

}  // namespace
