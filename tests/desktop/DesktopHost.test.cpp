// Tests of the desktop host: the journal, redacted credentials, simulated callbacks and their timing.
#include "desktop/DesktopHost.h"

#include <gtest/gtest.h>

#include "desktop/Automation.h"

using desktop::DesktopHost;
using desktop::HostCallbackSink;
using desktop::SettingsStore;
using nlohmann::json;

namespace {

// What the callbacks delivered, in order of arrival. A notification is kept as its name, its text
// and the main thread flag.
struct Recorded {
  int videos = 0;
  std::vector<std::string> shares;
  std::vector<std::tuple<std::string, std::string, bool>> notifications;
};

// Gives each test a fresh in-memory store and a host whose callbacks write into got. Simulated
// time moves only through advance, so the tests step through delays without really waiting.
class DesktopHostTest : public ::testing::Test {
 protected:
  DesktopHostTest()
      : store(":memory:"),
        host(store, HostCallbackSink{[this] { ++got.videos; },
                                     [this](const std::string& r) { got.shares.push_back(r); },
                                     [this](const std::string& n, const std::string& t, bool m) {
                                       got.notifications.emplace_back(n, t, m);
                                     }}) {}

  // Runs frames of 1/60 s as the main loop does.
  void frames(int n) {
    for (int i = 0; i < n; ++i) host.advance(1.0 / 60.0);
  }

  // Declaration order matters: the host is built from the store and its callbacks write to got, so
  // both must be constructed before it and destroyed after it.
  SettingsStore store;
  Recorded got;
  DesktopHost host;
};

}  // namespace

TEST_F(DesktopHostTest, JournalHoldsServiceCallsInOrderButNoSettings) {
  host.SetPrefInt("LevelNo", 4);
  // This read and the write before it must leave no entry, as the expected journal starts with
  // ScheduleNotification.
  EXPECT_EQ(host.GetPrefInt("LevelNo", 1), 4);
  host.ScheduleNotification(6, 176400, "RED");
  host.CancelNotification(2);
  host.SubmitScore("puzzles_solved", 12);
  host.CheckAchievements(1, 10);
  host.ShowMoreApps();
  host.OpenURL("https://example.invalid/page");
  host.GoToGooglePlayLink("");
  EXPECT_FALSE(host.CheckAppInstalled("other.game"));
  EXPECT_TRUE(host.CheckStoragePermission());

  auto calls = host.takeCalls();
  std::vector<std::pair<std::string, json>> want = {
      {"ScheduleNotification", json::array({6, 176400, "RED"})},
      {"CancelNotification", json::array({2})},
      {"SubmitScore", json::array({"puzzles_solved", 12})},
      {"CheckAchievements", json::array({1, 10})},
      {"ShowMoreApps", json::array()},
      {"OpenURL", json::array({"https://example.invalid/page"})},
      {"GoToGooglePlayLink", json::array({""})},
      {"CheckAppInstalled", json::array({"other.game"})},
      {"CheckStoragePermission", json::array()},
  };
  // Stops the test on a difference in length, because the loop below indexes calls up to the size
  // of want.
  ASSERT_EQ(calls.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) {
    EXPECT_EQ(calls[i].call, want[i].first);
    EXPECT_EQ(calls[i].args, want[i].second) << calls[i].args.dump();
  }
  EXPECT_TRUE(host.takeCalls().empty());  // taken once
}

TEST_F(DesktopHostTest, CredentialsNeverReachJournalOrLog) {
  // Has to exist before AWS_Init runs, so that the lines logged during the call are collected.
  desktop::LogCollector logs;
  host.AWS_Init("AKIA-secret-one", "secret-two-value");
  auto calls = host.takeCalls();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].call, "AWS_Init");
  // The journal still shows that two arguments were passed, but neither of their values.
  EXPECT_EQ(calls[0].args, json::array({"***", "***"}));
  // Both credentials contain "secret", so one search covers either of them leaking.
  for (const auto& line : logs.take()) {
    EXPECT_EQ(line.find("secret"), std::string::npos) << line;
  }
}

TEST_F(DesktopHostTest, AnswersFollowTheConfiguration) {
  host.config().installed = {"kestu.other", "kestu.third"};
  host.config().storage = false;
  EXPECT_TRUE(host.CheckAppInstalled("kestu.third"));
  // "kestu" is only the start of the installed ids; a match must be on the whole id.
  EXPECT_FALSE(host.CheckAppInstalled("kestu"));
  EXPECT_FALSE(host.CheckStoragePermission());
}

TEST_F(DesktopHostTest, VideoAndShareReportBackAfterTheirDelayOnlyWithAutocomplete) {
  host.ShowRewardedVideo();
  host.ShareFacebookStatic("57");
  EXPECT_EQ(got.videos, 0);  // never at once, inside the request
  // Stops one frame short of the share delay; a delay of 0.5 s, for example, would give 29 frames.
  // The single frame after it must then deliver the result, which pins the timing to one frame.
  frames(static_cast<int>(DesktopHost::kShareDelay * 60) - 1);
  EXPECT_TRUE(got.shares.empty());
  frames(1);
  EXPECT_EQ(got.shares, std::vector<std::string>{"Y"});
  EXPECT_EQ(got.videos, 0);
  // Both requests were made at the same moment and the share delay has already passed, so only the
  // difference between the two delays is left to run.
  frames(static_cast<int>((DesktopHost::kVideoDelay - DesktopHost::kShareDelay) * 60));
  EXPECT_EQ(got.videos, 1);
  frames(120);
  EXPECT_EQ(got.videos, 1);  // exactly once
  EXPECT_EQ(host.pendingCallbacks(), 0u);

  // From here on requests get no answer: the video and share counts must stay as they were, and
  // only the journal grows.
  host.config().autocomplete = false;
  host.ShowRewardedVideo();
  host.ShareFacebookStatic("58");
  frames(120);
  EXPECT_EQ(got.videos, 1);
  EXPECT_EQ(got.shares.size(), 1u);
  // Two requests with autocomplete and two without. The journal was not taken in between, so it
  // holds all four.
  EXPECT_EQ(host.takeCalls().size(), 4u);  // still journalled
}

TEST_F(DesktopHostTest, UploadPostsItsResultOnTheMainThreadFlag) {
  struct Case {
    bool ok;
    bool autocomplete;
  };
  for (Case c : {Case{true, true}, Case{false, true}, Case{true, false}}) {
    SCOPED_TRACE(testing::Message() << "ok=" << c.ok << " autocomplete=" << c.autocomplete);
    // Cleared on each pass, so that the result of this upload is the one at index 0.
    got.notifications.clear();
    host.config().uploadOk = c.ok;
    host.config().autocomplete = c.autocomplete;  // the upload always reports
    // The backtick separates the local file from its target name. On success the target,
    // "pics/57.png", comes back as the piece before "^".
    host.AWS_Upload("/tmp/main/.temp/57.png`pics/57.png");
    EXPECT_TRUE(got.notifications.empty());
    frames(static_cast<int>(DesktopHost::kUploadDelay * 60));
    ASSERT_EQ(got.notifications.size(), 1u);
    auto& [name, text, mainThread] = got.notifications[0];
    EXPECT_EQ(name, "AWS_Upload");
    EXPECT_TRUE(mainThread);
    // The game shares only when the result splits at "^" into more than one piece.
    EXPECT_EQ(text.find('^') != std::string::npos, c.ok) << text;
    if (c.ok) {
      EXPECT_EQ(text.substr(0, text.find('^')), "pics/57.png");
    }
  }
  auto calls = host.takeCalls();
  // One entry per pass, the failed upload included, since the journal records the request and not
  // its outcome.
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_EQ(calls[0].args, json::array({"/tmp/main/.temp/57.png`pics/57.png"}));
}

// Covers a callback that calls back into the host while advance is delivering. The new request
// must be kept without being answered in that same advance.
TEST_F(DesktopHostTest, CallbackMayRequestAnotherOneForALaterFrame) {
  HostCallbackSink sink;
  int videos = 0;
  SettingsStore s(":memory:");
  // The callback needs the host and the host needs the sink first, so the pointer is filled in
  // after construction. It must be set before the first advance.
  DesktopHost* self = nullptr;
  sink.completeRewardedVideo = [&] {
    // Only the first delivery asks again; without this condition every delivery would queue
    // another.
    if (++videos == 1) self->ShowRewardedVideo();
  };
  DesktopHost h(s, sink);
  self = &h;
  h.ShowRewardedVideo();
  h.advance(DesktopHost::kVideoDelay);
  // The follow-up request waits its own full delay, so the count goes to 1 here and to 2 after the
  // next advance.
  EXPECT_EQ(videos, 1);
  h.advance(DesktopHost::kVideoDelay);
  EXPECT_EQ(videos, 2);
}

TEST_F(DesktopHostTest, ScoresAndAchievementsAreKeptInTheStoreBesideTheJournal) {
  host.SubmitScore("puzzles_solved", 9);
  host.SubmitScore("puzzles_solved", 12);
  host.SubmitScore("puzzles_solved", 3);
  // 12 pictures reach the milestones at 1 and 10, which gives two names; the mystery picture below
  // adds the third.
  host.CheckAchievements(1, 12);
  host.CheckAchievements(1, 12);  // reported again: unlocked once
  host.CheckAchievements(4, 2);
  host.CheckAchievements(7, 50);  // a kind the desktop has no milestones for

  auto scores = store.scores();
  ASSERT_EQ(scores.size(), 1u);
  EXPECT_EQ(scores[0].value, 12);
  std::vector<std::string> names;
  for (const auto& a : store.achievements()) names.push_back(a.name);
  // Sorted so that the comparison does not depend on the order in which the store returns the
  // unlocks.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"10 pictures painted", "First picture painted",
                                             "Mystery picture 2 solved"}));
  auto lines = desktop::PlayRecordLines(store);
  ASSERT_GE(lines.size(), 2u);
  EXPECT_NE(lines[1].find("puzzles_solved  12"), std::string::npos) << lines[1];
  // Three scores and four achievement reports. The lower score, the repeat and the unknown kind
  // are journalled too, although they change nothing in the store.
  EXPECT_EQ(host.takeCalls().size(), 7u);  // every call still journalled
}

TEST_F(DesktopHostTest, LinksAreOnlyJournalledUnlessTheRunMayOpenTheBrowser) {
  // openLinks is off by default (headless, automation, --no-browser): nothing is started.
  host.OpenURL("https://example.invalid/page");
  host.GoToGooglePlayLink("kestu.tilebloom");
  host.ShowMoreApps();
  auto calls = host.takeCalls();
  // Guards the indexing below, and shows that the store link is journalled as well.
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_EQ(calls[0].call, "OpenURL");
  EXPECT_EQ(calls[2].call, "ShowMoreApps");
}
