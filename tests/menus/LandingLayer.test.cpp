// Tests of the landing screen: daily status, taps, badges, reminders, settings panel and back key.
#include "menus/LandingLayer.h"

#include <gtest/gtest.h>

#include "base/MyLevel.h"
#include "base/Numbers.h"
#include "engine/LabelBMFont.h"
#include "menus/CommonLayer.h"
#include "menus/MenuScreenTest.h"
#include "toolkit/MyButton.h"
#include "toolkit/MySprite.h"
#include "toolkit/TextTable.h"

namespace {

using menutest::HasTexture;
using menutest::ShownTexts;

// Puts the landing screen on a headless stage and checks what it shows and where its taps lead. A
// test first writes the saved values and globals such as LevelNo, then calls ShowLanding, which
// builds the scene and runs its frames, and then reads the layer through its accessors. Pointers
// from ShowLanding belong to the scene on stage, so a test that changes scene must fetch the layer
// again or hold a reference.
class LandingTest : public menutest::MenuScreenTest {
 protected:
  // The daily challenge started `ago` seconds before now, as the first one (a 12 h wait).
  void StartedDailyAgo(long ago) {
    host().m_ints["NoDailys"] = 1;
    // The start is saved as clock text, not as a number. With ago = 3600 it lies one hour back,
    // which leaves 11 of the 12 hours.
    host().m_strings["StartDailyTime"] = Numbers::FormatClock(KestuUtil::SecondsSince2013() - ago);
  }
  // Gives an empty text when the status node is missing or is no bitmap-font label, so a
  // comparison fails with a message instead of a crash.
  std::string Status(LandingLayer* landing) {
    auto* label = dynamic_cast<engine::LabelBMFont*>(landing->StatusLabel());
    return label ? *label->dumpText() : "";
  }
  // The list takes ownership of the picture. The deadline text set here is what the badge's toast
  // quotes.
  void AddSpecial(const std::string& id) {
    auto pics = menutest::Puzzle(id);
    pics->m_deadlineText = "31 December";
    SpecialPics.push_back(std::move(pics));
  }
};

// One row of the daily status table. In the table hand and notReady are opposites, but they are
// separate fields because a daily that turns ready on screen has no hand either.
struct DailyCase {
  const char* name;
  int levelNo;
  long startedAgo;  // < 0: never started
  const char* text;
  const char* icon;
  bool hand;
  bool notReady;
};

// The level decides before the timer does: level 10 stays locked even with a start saved 13 hours
// ago, while level 11 with no start saved can be claimed at once. The 13 hours are one more than
// the wait, so at level 30 the same start counts as over.
TEST_F(LandingTest, DailyStatusTagFollowsLevelAndTimer) {
  const DailyCase cases[] = {
      {"first launch", 1, -1, "Complete Level 1 to unlock", "gfx/locked.png", false, true},
      {"ten puzzles solved, never played", 11, -1, "Claim your 10 hints", "gfx/gift.png", true, false},
      {"one hour into the 12 h wait", 11, 3600, "11h 00m 00s", "gfx/locked.png", false, true},
      {"wait over", 30, 13 * 3600, "Claim your 10 hints", "gfx/gift.png", true, false},
      {"locked although a time is saved", 10, 13 * 3600, "Complete Level 1 to unlock", "gfx/locked.png",
       false, true},
  };
  for (const DailyCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Each row starts from a reset host, so the sound switch that SetUp turned off has to be
    // turned off again before the screen is built.
    host().Reset();
    host().m_bools["play_sfx"] = false;
    // Without this the landing screens of earlier rows would stay on the stack under the new one.
    Scenes.clear();
    LevelNo = c.levelNo;
    if (c.startedAgo >= 0) StartedDailyAgo(c.startedAgo);
    LandingLayer* landing = ShowLanding();
    // ShowLanding gives null when the scene has no children or its first child is another type.
    // The assert ends the test before the pointer is used.
    ASSERT_NE(landing, nullptr);
    EXPECT_EQ(Status(landing), c.text);
    EXPECT_TRUE(HasTexture(landing->DailyGroup(), c.icon));
    EXPECT_EQ(landing->Hand() != nullptr, c.hand);
    EXPECT_EQ(landing->IsDailyNotReady(), c.notReady);
  }
}

// The locked daily button answers with a toast and leaves the scene alone, so the PLAY tap after
// it still starts from the landing screen.
TEST_F(LandingTest, FirstLaunchPlayOpensLevelListAndDailyExplainsTheLock) {
  LandingLayer* landing = ShowLanding();
  Tap(landing->DailyButton());
  ASSERT_EQ(m_toasts.size(), 1u);
  EXPECT_EQ(m_toasts[0], "You must complete Level 1 to unlock the Daily Challenge");
  EXPECT_EQ(current()->getTag(), SceneLanding);

  Tap(landing->PlayButton());
  Settle();
  EXPECT_EQ(current()->getTag(), ScenePack);
  // The stack now holds the landing screen and the level list above it. The entry of the upper one
  // records the transition it came in with.
  ASSERT_EQ(Scenes.size(), 2u);
  EXPECT_EQ(Scenes[1].transition, TransitionMoveInRight);
}

// With a daily ready, PLAY leads to the daily game as well, not to the level list as on a first
// launch.
TEST_F(LandingTest, ReadyDailyIsStartedByBothButtons) {
  LevelNo = 11;
  for (int which = 0; which < 2; ++which) {
    SCOPED_TRACE(which == 0 ? "PLAY" : "DAILY CHALLENGE");
    // The first pass leaves a saved start time behind. If it stayed, the second pass would find
    // the 12 hour wait running and no daily to start.
    host().m_strings.erase("StartDailyTime");
    Scenes.clear();
    LandingLayer* landing = ShowLanding();
    Tap(which == 0 ? landing->PlayButton() : landing->DailyButton());
    Settle();
    EXPECT_EQ(current()->getName(), "game1");
    EXPECT_EQ(Scenes.back().sceneNo, SceneGame);
    EXPECT_TRUE(host().HasPref("StartDailyTime"));
    EXPECT_GT(MyLevel::CheckDaily(), 0);
  }
}

TEST_F(LandingTest, CountdownTicksAndTurnsReadyOnScreenWithoutTheHand) {
  LevelNo = 11;
  // Five seconds of the wait are left, few enough to run through on stage.
  StartedDailyAgo(12 * 3600 - 5);
  WallClock::Advance(0.5);  // half a second into the whole second: ticks never straddle a change
  // No settle time here, so that the label is read right after the first frame.
  LandingLayer* landing = ShowLanding(0.0);
  ASSERT_NE(landing, nullptr);
  EXPECT_EQ(Status(landing), "0h 00m 05s");
  // With the half second from above, 2.7 s have passed. That is two whole seconds, so the count
  // goes from 5 to 3.
  RunWithClock(2.2);
  EXPECT_EQ(Status(landing), "0h 00m 03s");
  Tap(landing->DailyButton());
  ASSERT_FALSE(m_toasts.empty());
  EXPECT_EQ(m_toasts.back(), "0h 00m 03s until the next Daily Challenge is available!");

  // Now 6.7 s have passed since the start was saved, beyond the 5 that were left, and the screen
  // must switch by itself without being built again.
  RunWithClock(4.0);
  EXPECT_EQ(Status(landing), "Claim your 10 hints");
  EXPECT_TRUE(HasTexture(landing->DailyGroup(), "gfx/gift.png"));
  EXPECT_FALSE(HasTexture(landing->DailyGroup(), "gfx/locked.png"));
  // The hand is part of a screen built with the daily ready, as the status table shows. Turning
  // ready on screen swaps the text and the icon but adds no hand.
  EXPECT_EQ(landing->Hand(), nullptr);
  EXPECT_FALSE(landing->IsDailyNotReady());
  // The check has nothing left to count once the daily is ready, so it must have been unscheduled.
  EXPECT_FALSE(landing->isScheduled("CheckTimeInterval"));

  Tap(landing->PlayButton());
  Settle();
  EXPECT_EQ(current()->getName(), "game1");
}

TEST_F(LandingTest, SpecialBadgeFollowsFinishedPicsAndItsReminderIsScheduledOnce) {
  AddSpecial("s_snowman");
  // Each row is a saved list of finished pictures. "s_snowma" lacks the last letter and so does
  // not count as the special, and broken text hides nothing.
  struct Case {
    const char* finished;
    bool badge;
  } cases[] = {{"", true},
               {"3,s_snowman,12", false},
               {"s_snowman", false},
               // The id anywhere in the text, the rule the game screen offers the special by.
               {"s_snowman2,xs_snowman", false},
               {"s_snowma,4", true},
               {",,garbage\x01,,", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.finished);
    host().m_strings["FinishedPics"] = c.finished;
    Scenes.clear();
    LandingLayer* landing = ShowLanding();
    EXPECT_EQ(landing->SpecialBadge() != nullptr, c.badge);
  }
  // Only the first build with a badge scheduled the reminder.
  int special = 0;
  // Three rows show the badge, yet one call is expected: the flag checked below outlives the
  // screens, because the host is not reset between rows.
  for (const auto& call : host().CallsNamed("ScheduleNotification"))
    if (call.args[0] == "5") {
      ++special;
      // The second argument is the delay in seconds, here 36 hours (36 * 3600 = 129600).
      EXPECT_EQ(call.args[1], "129600");
    }
  EXPECT_EQ(special, 1);
  EXPECT_TRUE(host().m_bools["scheduled_notif_s_snowman"]);
}

TEST_F(LandingTest, SpecialBadgeTapShowsTheEventToastAndStaysPut) {
  AddSpecial("s_snowman");
  LandingLayer* landing = ShowLanding();
  ASSERT_NE(landing->SpecialBadge(), nullptr);
  EXPECT_NEAR(landing->SpecialBadge()->getPositionX(), Width - 225 * MyScaleFull, 0.5);
  Tap(landing->SpecialBadge());
  ASSERT_EQ(m_toasts.size(), 1u);
  EXPECT_EQ(m_toasts[0], "Limited Time Event!\nFind this level before 31 December\nfor 30 free hints!!");
  EXPECT_EQ(current()->getTag(), SceneLanding);
}

// On a tablet the badge lies under the panel's corner: its toast waits for the panel to close (the
// toast would show behind the panel), once however often it was tapped.
TEST_F(LandingTest, OnATabletTheBadgeToastUnderTheOpenSettingsPanelWaitsForItToClose) {
  // Replaces the phone stage from SetUp. It also refills the catalogue, so the test adds its
  // special afterwards.
  SetUpStage(1536, 2048, 9.7f);
  AddSpecial("s_snowman");
  LandingLayer* landing = ShowLanding();
  ASSERT_NE(landing->SpecialBadge(), nullptr);
  landing->ShowSettings();
  director().stepSeconds(0.2);
  Tap(landing->SpecialBadge());
  Tap(landing->SpecialBadge());
  EXPECT_TRUE(m_toasts.empty());
  EXPECT_TRUE(landing->IsSettingsShown());
  landing->HideSettings();
  ASSERT_EQ(m_toasts.size(), 1u);
  EXPECT_EQ(m_toasts[0], "Limited Time Event!\nFind this level before 31 December\nfor 30 free hints!!");
  // Opening and closing the panel once more must bring no second toast: the waiting one was used
  // up when it was shown.
  landing->ShowSettings();
  landing->HideSettings();
  EXPECT_EQ(m_toasts.size(), 1u);
  // With the panel closed the toast comes at once.
  Tap(landing->SpecialBadge());
  EXPECT_EQ(m_toasts.size(), 2u);
}

TEST_F(LandingTest, SpecialWithoutBadgePictureShowsNoBadgeAndLogsOnce) {
  AddSpecial("s_missing");
  // The capture has to exist before the screen is built, since the line is written during the
  // build.
  testsupport::LogCapture log;
  LandingLayer* landing = ShowLanding();
  EXPECT_EQ(landing->SpecialBadge(), nullptr);
  int lines = 0;
  // Only lines naming the picture are counted, so other log output cannot upset the result.
  for (const auto& line : log.lines())
    if (line.find("s_missing") != std::string::npos) ++lines;
  EXPECT_EQ(lines, 1);
}

TEST_F(LandingTest, MoreAppsOpensTheListAndTheBadgeIsGoneNextTime) {
  LandingLayer* landing = ShowLanding();
  EXPECT_NE(landing->MoreGamesBadge(), nullptr);
  Tap(landing->MoreButton());
  EXPECT_EQ(host().CountOf("ShowMoreApps"), 1);
  EXPECT_TRUE(host().m_bools["ClickedCrossPromoBadge"]);
  EXPECT_NE(landing->MoreGamesBadge(), nullptr);  // stays until the screen is built again

  // Builds a second landing screen, which reads the saved flag afresh. The old pointer is not used
  // after this.
  KestuUtil::ChangeScene(SceneBuilders::Build(SceneLanding).get(), TransitionNone, false);
  director().stepSeconds(2.0);
  auto* again = dynamic_cast<LandingLayer*>(current()->getChildren()[0]);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->MoreGamesBadge(), nullptr);
}

TEST_F(LandingTest, WeeklyReminderFallsOnTheComingSaturday) {
  // 6 January 2013 was a Sunday.
  for (int w = 0; w < 7; ++w) {
    SCOPED_TRACE(w);
    // Five days after the base date is Sunday the 6th, so w runs from 0 for Sunday to 6 for
    // Saturday, the numbering GetDayOfWeek uses.
    WallClock::Set(static_cast<double>(menutest::kEpochUtc + (5 + w) * 86400 + 5 * 3600));
    ASSERT_EQ(KestuUtil::GetDayOfWeek(), w);
    host().ClearCalls();
    // Creating the layer is enough to schedule the reminder; it is never put on stage here.
    engine::RefPtr<LandingLayer> landing = LandingLayer::create();
    std::vector<testsupport::HostCall> weekly;
    // Both kinds of call are kept in one list to check their order as well: the old reminder is
    // cancelled before the new one is set.
    for (const auto& call : host().Calls())
      if ((call.name == "ScheduleNotification" || call.name == "CancelNotification") && call.args[0] == "3")
        weekly.push_back(call);
    ASSERT_EQ(weekly.size(), 2u);
    EXPECT_EQ(weekly[0], (testsupport::HostCall{"CancelNotification", {"3"}}));
    // On Sunday the delay is 6 days (518400 s) and on Friday one day. On Saturday itself it is a
    // full week, not zero.
    const int delay = w == 6 ? 7 * 86400 : (6 - w) * 86400;
    EXPECT_EQ(weekly[1], (testsupport::HostCall{"ScheduleNotification", {"3", std::to_string(delay), ""}}));
  }
}

TEST_F(LandingTest, SettingsPanelCaptionsAndToggles) {
  // The texts of the colour-name switch, as the shipped text table has them, for this test only.
  struct Texts {
    // Constructor and destructor do the work so that the texts are taken out again even when an
    // assert leaves the test early.
    Texts() {
      MyStrings["colour_assist_on"] = "COLOUR NAMES: ON";
      MyStrings["colour_assist_off"] = "COLOUR NAMES: OFF";
    }
    ~Texts() {
      MyStrings.erase("colour_assist_on");
      MyStrings.erase("colour_assist_off");
    }
  } texts;
  LandingLayer* landing = ShowLanding();
  Tap(landing->SettingsIcon());
  director().stepSeconds(0.2);
  ASSERT_TRUE(landing->IsSettingsShown());
  const auto& buttons = landing->SettingsButtons();
  // An assert, because the indexes up to 4 below would otherwise run past the end.
  ASSERT_EQ(buttons.size(), 5u);
  // Asks the layer for its buttons on each call, so the captions are those after the latest tap.
  auto captions = [&] {
    std::vector<std::string> out;
    for (const auto& b : landing->SettingsButtons()) out.push_back(ShownTexts(b.get()).at(0));
    return out;
  };
  EXPECT_EQ(captions(), (std::vector<std::string>{"SOUNDS: OFF", "NOTIFY 1ST LIFE", "RATE APP",
                                                  "LIKE ON FACEBOOK", "COLOUR NAMES: OFF"}));
  // The colour-name switch is the last row, below the others, in their style; off until first tapped.
  EXPECT_GT(buttons[3]->getPositionY(), buttons[4]->getPositionY());
  EXPECT_EQ(buttons[4]->getContentSize().width, buttons[3]->getContentSize().width);
  // The key must be absent, not merely false: showing the panel may not write the setting.
  EXPECT_EQ(host().m_bools.count("colour_assist"), 0u);
  Tap(buttons[4].get());
  EXPECT_TRUE(host().m_bools.at("colour_assist"));
  EXPECT_EQ(captions()[4], "COLOUR NAMES: ON");
  Tap(landing->SettingsButtons()[4].get());
  EXPECT_FALSE(host().m_bools.at("colour_assist"));
  EXPECT_EQ(captions()[4], "COLOUR NAMES: OFF");

  // SOUNDS lies over PLAY: the panel's button takes the tap.
  Tap(buttons[0].get());
  EXPECT_TRUE(KestuUtil::GetSFX());
  EXPECT_EQ(captions()[0], "SOUNDS: ON");
  // The tap has turned sound on. It goes off again before the next taps, as there is no audio
  // device.
  host().m_bools["play_sfx"] = false;

  // Three taps go once round the modes and end on the caption the panel opened with.
  const char* modes[] = {"NOTIFY FULL LIVES", "NOTIFICATIONS: OFF", "NOTIFY 1ST LIFE"};
  for (const char* mode : modes) {
    Tap(landing->SettingsButtons()[1].get());
    EXPECT_EQ(captions()[1], mode);
  }
  EXPECT_EQ(KestuUtil::GetNotifications(), 1);

  Tap(landing->SettingsButtons()[2].get());
  EXPECT_EQ(host().CallsNamed("GoToGooglePlayLink"),
            (std::vector<testsupport::HostCall>{{"GoToGooglePlayLink", {""}}}));
  Tap(landing->SettingsButtons()[3].get());
  EXPECT_EQ(host().CountOf("OpenURL"), 1);
  EXPECT_EQ(current()->getTag(), SceneLanding);  // none of the taps reached the menu buttons below
  EXPECT_EQ(Scenes.size(), 1u);

  Tap(landing->CloseIcon());
  EXPECT_FALSE(landing->IsSettingsShown());
  EXPECT_TRUE(landing->SettingsButtons().empty());
  Tap(landing->PlayButton());  // the menu buttons take taps again
  Settle();
  EXPECT_EQ(current()->getTag(), ScenePack);
}

// Each press closes one thing, from the top down. The checks after a press make sure that the
// layer below is still there, so one press never closes two.
TEST_F(LandingTest, BackKeyClosesOverlayThenSettingsThenEndsTheGame) {
  LandingLayer* landing = ShowLanding();
  auto& touch = director().getTouchDispatcher();
  landing->ShowSettings();
  landing->Common()->GetShop()->Show("hnt_lives", false);
  director().stepFrames(2);
  ASSERT_TRUE(landing->Common()->GetShop()->IsShown());

  EXPECT_TRUE(touch.dispatchBackKey());
  EXPECT_FALSE(landing->Common()->GetShop()->IsShown());
  EXPECT_TRUE(landing->IsSettingsShown());
  EXPECT_FALSE(director().isEnded());

  EXPECT_TRUE(touch.dispatchBackKey());
  EXPECT_FALSE(landing->IsSettingsShown());
  EXPECT_FALSE(director().isEnded());

  EXPECT_TRUE(touch.dispatchBackKey());
  EXPECT_TRUE(director().isEnded());
}

TEST_F(LandingTest, ObservesItsNotificationsOnlyWhileOnStage) {
  LandingLayer* landing = ShowLanding();
  auto& nc = engine::NotificationCenter::instance();
  for (const char* name : {"onResume", "onInstall", "life_balance_changed"})
    EXPECT_TRUE(nc.hasObserver(landing, name));
  landing->Common()->GetShop()->Show("hnt_lives", false);
  director().stepFrames(1);
  // The change in the number of lives reaches the screen as a notification, and the open shop
  // closes in answer.
  MyLevel::IncrNoLives(1);
  director().stepFrames(1);
  EXPECT_FALSE(landing->Common()->GetShop()->IsShown());

  // Holds the layer through the scene change, so that its address still stands for this layer when
  // the observers are looked up.
  engine::RefPtr<LandingLayer> keep(landing);
  KestuUtil::NextScene(SceneBuilders::Build(ScenePack).get(), TransitionNone);
  Settle();
  for (const char* name : {"onResume", "onInstall", "life_balance_changed"})
    EXPECT_FALSE(nc.hasObserver(landing, name));
  EXPECT_EQ(host().CountOf("HideGPlus"), 1);
}

}  // namespace
