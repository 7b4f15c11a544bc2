// Tests of the toast: its cycle and single "toast_finished", replacement, size, hiding, and the
// notifications that show it, with their bad forms.
#include "menus/ToastLayer.h"

#include "menus/OverlayTest.h"

using namespace overlaytest;

namespace {

class Toast : public OverlayTest {
 protected:
  // The toast's lower edge in screen points (the layer's offset plus the background's bottom).
  float LowerEdge() {
    const engine::Sprite* bg = toast()->Background();
    return toast()->getPositionY() + Height - bg->getContentSize().height * bg->getScaleY();
  }
  void Post(const std::string& name, engine::Ref* object = nullptr) {
    engine::NotificationCenter::instance().postNotification(name, object);
  }
};

TEST_F(Toast, ShowsForFourSecondsAndFinishesOnce) {
  KestuUtil::ShowToast("Hello");
  ASSERT_NE(toast()->Label(), nullptr);
  EXPECT_EQ(toast()->Label()->getString(), "Hello");
  const float h = toast()->getPositionY();
  EXPECT_GT(h, 0);
  director().stepSeconds(0.35);
  EXPECT_NEAR(toast()->getPositionY(), 0, 0.5);  // shown
  director().stepSeconds(4.0);
  EXPECT_EQ(m_posted["toast_finished"], 0);
  director().stepSeconds(0.4);
  EXPECT_EQ(m_posted["toast_finished"], 1);
  director().stepSeconds(1.0);
  EXPECT_GE(LowerEdge(), Height);  // out of view
  EXPECT_EQ(m_posted["toast_finished"], 1);
}

TEST_F(Toast, ASecondToastReplacesTheFirstAndOnlyItFinishes) {
  KestuUtil::ShowToast("First");
  director().stepSeconds(2.0);
  KestuUtil::ShowToast("Second");
  EXPECT_EQ(toast()->Label()->getString(), "Second");
  EXPECT_GT(toast()->getPositionY(), 0);  // moves in again from above
  director().stepSeconds(4.5);
  EXPECT_EQ(m_posted["toast_finished"], 0);
  director().stepSeconds(0.2);  // 4.6 s after the second
  EXPECT_EQ(m_posted["toast_finished"], 1);
  director().stepSeconds(6.0);
  EXPECT_EQ(m_posted["toast_finished"], 1);
}

// The wrap width is in the label's own units: Width - 180u, shown 0.6u times as wide.
TEST_F(Toast, ALongTextWrapsInTheLabelsOwnUnits) {
  KestuUtil::ShowToast("A toast with a text long enough to need more than one line on any screen at all");
  const auto* label = toast()->Label();
  EXPECT_FLOAT_EQ(label->getWidth(), Width - 180 * MyScaleFull);
  EXPECT_LE(label->getContentSize().width, Width - 180 * MyScaleFull + 1);
  EXPECT_GT(label->getContentSize().height, 1.5f * label->getLineHeight());
}

TEST_F(Toast, LinesGrowTheBackgroundButNotItsWidth) {
  KestuUtil::ShowToast("One line");
  const engine::Sprite* bg = toast()->Background();
  const float w = bg->getContentSize().width * bg->getScaleX();
  const float h1 = bg->getContentSize().height * bg->getScaleY();
  EXPECT_NEAR(w, Width - 60 * MyScaleFull, 0.5);
  KestuUtil::ShowToast("Line one|Line two|Line three");
  EXPECT_EQ(toast()->Label()->getString(), "Line one\nLine two\nLine three");
  const float h3 = bg->getContentSize().height * bg->getScaleY();
  const float pad = 100 * MyScaleFull;  // the height is the label's plus 100u
  EXPECT_NEAR(h3 - pad, 3 * (h1 - pad), 0.1f * (h1 - pad));
  EXPECT_NEAR(bg->getContentSize().width * bg->getScaleX(), w, 0.01);
  EXPECT_EQ(toast()->getChildrenCount(), 2u);  // background and label are reused
}

TEST_F(Toast, HideToastMovesItOutWithoutFinishing) {
  KestuUtil::ShowToast("Going");
  director().stepSeconds(1.0);
  Post("hide_toast");
  director().stepSeconds(6.0);
  EXPECT_EQ(m_posted["toast_finished"], 0);
  EXPECT_GE(LowerEdge(), Height);
}

// A toast taller than the 400u that Hide moves to must still leave the screen entirely.
TEST_F(Toast, ATallToastLeavesTheScreenWhenHidden) {
  std::string text;
  for (int i = 0; i < 12; ++i) text += "Line " + std::to_string(i) + "|";
  KestuUtil::ShowToast(text);
  director().stepSeconds(1.0);
  ASSERT_GT(toast()->getPositionY() + 1, 0);
  toast()->Hide();
  director().stepSeconds(1.0);
  EXPECT_GE(LowerEdge(), Height - 0.5f);
}

TEST_F(Toast, BadShowToastPostsShowNothingAndLogOnce) {
  struct Case {
    const char* what;
    engine::RefPtr<engine::Ref> object;
    const char* log;
  };
  const Case cases[] = {
      {"no object", nullptr, "show_toast without a text"},
      {"an object that is no text", engine::Scene::create(), "show_toast without a text"},
      {"empty text", engine::StringRef::create(""), "toast without text"},
  };
  for (const Case& c : cases) {
    m_log.clear();
    Post("show_toast", c.object.get());
    director().stepSeconds(5.0);
    EXPECT_EQ(toast()->Label(), nullptr) << c.what;
    EXPECT_EQ(m_log.countContaining(c.log), 1) << c.what;
    EXPECT_EQ(m_posted["toast_finished"], 0) << c.what;
  }
  // A text of bars only shows as blank lines: it is not empty after the replacement.
  EXPECT_TRUE(toast()->Show("|"));
  // An empty text leaves a toast on show alone.
  KestuUtil::ShowToast("Kept");
  director().stepSeconds(1.0);
  EXPECT_FALSE(toast()->Show(""));
  EXPECT_EQ(toast()->Label()->getString(), "Kept");
}

TEST_F(Toast, OnlyTheScreenOnStageShowsToasts) {
  m_common->removeFromParent();
  KestuUtil::ShowToast("Nobody");
  EXPECT_EQ(toast()->Label(), nullptr);
  m_scene->addChild(m_common, 500);
  KestuUtil::ShowToast("Back");
  ASSERT_NE(toast()->Label(), nullptr);
  EXPECT_EQ(toast()->Label()->getString(), "Back");
}

}  // namespace
