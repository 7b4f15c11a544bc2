// The settings and service wrappers: one host call each, the switches, sounds and notifications.
#include "base/KestuUtil.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>

#include "engine/FileUtils.h"
#include "engine/MainThreadQueue.h"
#include "engine/NotificationCenter.h"
#include "host/HostSettings.h"
#include "support/FakeHost.h"
#include "support/LogCapture.h"

namespace {

using testsupport::FakeHost;
using testsupport::HostCall;
using testsupport::ScopedFakeHost;

// Runs the KestuUtil wrappers against a recording fake host. A test calls a wrapper and compares
// the calls and preference writes the fake recorded, or plants values in the fake and reads them
// back through KestuUtil. The fixture holds the host for the length of one test, while the
// MoreGames and NoHost tests call SetHost themselves. The notification tests use no host: they
// observe the NotificationCenter and drain the MainThreadQueue by hand when a post is deferred.
class Wrappers : public ::testing::Test {
 protected:
  ScopedFakeHost m_host;
};

TEST_F(Wrappers, EachServiceMakesExactlyItsOneHostCall) {
  struct Case {
    std::function<void()> call;
    HostCall expected;
  };
  // The fake records arguments as text, so numbers are expected in decimal:
  // ScheduleNotification(6, 176400, "RED") must appear as "6", "176400", "RED". An empty store
  // link is still passed on, as one empty argument.
  const Case cases[] = {
      {[] { KestuUtil::CheckAppInstalled("com.kestu.other"); }, {"CheckAppInstalled", {"com.kestu.other"}}},
      {[] { KestuUtil::CheckStoragePermission(); }, {"CheckStoragePermission", {}}},
      {[] { KestuUtil::OpenURL("https://example.org/x?a=1"); }, {"OpenURL", {"https://example.org/x?a=1"}}},
      {[] { KestuUtil::GoToStoreLink(""); }, {"GoToGooglePlayLink", {""}}},
      {[] { KestuUtil::GoToStoreLink("kestu.other"); }, {"GoToGooglePlayLink", {"kestu.other"}}},
      {[] { KestuUtil::GoToFacebookLike(); }, {"OpenURL", {FacebookPageURL}}},
      {[] { KestuUtil::ScheduleNotification(6, 176400, "RED"); },
       {"ScheduleNotification", {"6", "176400", "RED"}}},
      {[] { KestuUtil::CancelNotification(3); }, {"CancelNotification", {"3"}}},
      {[] { KestuUtil::AnalyticsRecordEvent("level_up"); }, {"AnalyticsRecordEvent", {"level_up"}}},
      {[] { KestuUtil::ShowAchievements(); }, {"ShowAchievements", {}}},
      {[] { KestuUtil::ShowLeaderboard(); }, {"ShowLeaderboard", {}}},
      {[] { KestuUtil::CheckAchievements(2, 17); }, {"CheckAchievements", {"2", "17"}}},
      {[] { KestuUtil::SubmitScore("puzzles_solved", 42); }, {"SubmitScore", {"puzzles_solved", "42"}}},
      {[] { KestuUtil::ShareFacebook("pics/12.png"); }, {"ShareFacebookStatic", {"pics/12.png"}}},
      {[] { KestuUtil::ShowGPlus(); }, {"ShowGPlus", {}}},
      {[] { KestuUtil::HideGPlus(); }, {"HideGPlus", {}}},
      {[] { KestuUtil::ShowRewardedVideo(); }, {"ShowRewardedVideo", {}}},
  };
  for (const Case& c : cases) {
    // Drops the previous case's record, since the comparison below expects a list of exactly one
    // call.
    m_host->ClearCalls();
    c.call();
    EXPECT_EQ(m_host->Calls(), std::vector<HostCall>{c.expected});
    EXPECT_TRUE(m_host->PrefWrites().empty()) << c.expected;
  }
  // The GoToFacebookLike case compares the constant with itself and would pass if it were empty,
  // so its content is checked here.
  EXPECT_FALSE(FacebookPageURL.empty());
}

TEST_F(Wrappers, ServiceAnswersComeFromTheHost) {
  m_host->m_installed = {"kestu.other"};
  EXPECT_TRUE(KestuUtil::CheckAppInstalled("kestu.other"));
  EXPECT_FALSE(KestuUtil::CheckAppInstalled("kestu.none"));
  m_host->m_storagePermission = false;
  EXPECT_FALSE(KestuUtil::CheckStoragePermission());
  m_host->m_storagePermission = true;
  EXPECT_TRUE(KestuUtil::CheckStoragePermission());
}

TEST_F(Wrappers, SettingsComeBackAsWrittenOrAsTheDefault) {
  EXPECT_EQ(KestuUtil::GetPrefString("FinishedPics", "none"), "none");
  EXPECT_EQ(KestuUtil::GetPrefInt("LevelNo", -1), -1);
  EXPECT_TRUE(KestuUtil::GetPrefBool("play_sfx", true));
  // Separators, a newline and a two-byte UTF-8 character must come back byte for byte.
  const std::string list = "3,s1,12=C|x\n\xc3\xa9";
  KestuUtil::SetPrefString("FinishedPics", list);
  KestuUtil::SetPrefInt("LevelNo", -7);
  KestuUtil::SetPrefBool("EarnedFacebook", true);
  EXPECT_EQ(KestuUtil::GetPrefString("FinishedPics", ""), list);
  EXPECT_EQ(KestuUtil::GetPrefInt("LevelNo", -1), -7);
  EXPECT_TRUE(KestuUtil::GetPrefBool("EarnedFacebook", false));
  // Exactly three writes, in call order: the reads that returned defaults earlier stored nothing.
  EXPECT_EQ(m_host->PrefWrites(), (std::vector<HostCall>{{"SetPrefString", {"FinishedPics", list}},
                                                         {"SetPrefInt", {"LevelNo", "-7"}},
                                                         {"SetPrefBool", {"EarnedFacebook", "true"}}}));
  // Preference access is recorded apart from service calls, so this list stays empty.
  EXPECT_TRUE(m_host->Calls().empty());
}

TEST_F(Wrappers, SoundSwitchDefaultsToOn) {
  EXPECT_TRUE(KestuUtil::GetSFX());
  KestuUtil::SetSFX(false);
  EXPECT_FALSE(m_host->m_bools["play_sfx"]);
  EXPECT_FALSE(KestuUtil::GetSFX());
  KestuUtil::SetSFX(true);
  EXPECT_TRUE(KestuUtil::GetSFX());
}

TEST_F(Wrappers, ReminderModeCyclesThroughTwoAndZero) {
  EXPECT_EQ(KestuUtil::GetNotifications(), 1);
  // Starting from the default 1, four toggles give 2, 0, 1, 2, which covers the whole cycle and
  // its restart.
  const int cycle[] = {2, 0, 1, 2};
  for (int mode : cycle) {
    KestuUtil::ToggleNotificaitons();
    EXPECT_EQ(KestuUtil::GetNotifications(), mode);
  }
  // Values outside 0 to 2 are planted directly in the store, and one toggle must bring each back
  // to 0. INT_MAX is among them because adding one to it would overflow a signed int.
  for (int corrupt : {3, 7, -3, INT_MAX, INT_MIN}) {
    m_host->m_ints["notifications"] = corrupt;
    KestuUtil::ToggleNotificaitons();
    EXPECT_EQ(KestuUtil::GetNotifications(), 0) << corrupt;
  }
}

// Checks at the moment the list opens that the badge was already stored.
class MoreAppsHost : public FakeHost {
 public:
  // Reads the badge while the request is being made, because the order of a write and a call can't
  // be told from the two separate records afterwards. It then forwards to the base so the call is
  // still recorded.
  void ShowMoreApps() override {
    m_badgeSetFirst = GetPrefBool("ClickedMoreGamesBadge", false);
    FakeHost::ShowMoreApps();
  }
  bool m_badgeSetFirst = false;
};

TEST(MoreGames, StoresTheBadgeThenOpensTheList) {
  MoreAppsHost host;
  SetHost(&host);
  KestuUtil::MoreGames();
  // The host is a local object, so the global pointer is cleared before it goes out of scope.
  SetHost(nullptr);
  EXPECT_TRUE(host.m_badgeSetFirst);
  EXPECT_EQ(host.Calls(), (std::vector<HostCall>{{"ShowMoreApps", {}}}));
  EXPECT_EQ(host.PrefWrites(), (std::vector<HostCall>{{"SetPrefBool", {"ClickedMoreGamesBadge", "true"}}}));
}

TEST(NoHost, ReadsGiveTheirDefaultsAndRequestsAreDropped) {
  SetHost(nullptr);
  // The write has nowhere to go, so the read below gives its default -1 and not 5.
  KestuUtil::SetPrefInt("LevelNo", 5);
  EXPECT_EQ(KestuUtil::GetPrefInt("LevelNo", -1), -1);
  EXPECT_EQ(KestuUtil::GetPrefString("PicNo", "d"), "d");
  EXPECT_FALSE(KestuUtil::CheckAppInstalled("x"));
  KestuUtil::MoreGames();
  KestuUtil::ScheduleNotification(1, 10, "t");
}

TEST_F(Wrappers, PlayEffectLooksForTheFileOnlyWhenSoundIsOn) {
  auto& files = engine::FileUtils::instance();
  std::vector<std::string> roots = files.getSearchRoots();
  // With a root that doesn't exist the lookup must fail, and the logged failure is the evidence
  // that a lookup took place. No log line therefore means the sound switch stopped the call
  // earlier.
  files.setAssetRoot("/nonexistent-zentaro-assets");
  testsupport::LogCapture log;
  m_host->m_bools["play_sfx"] = false;
  KestuUtil::PlayEffect("click", 1.0f);
  EXPECT_TRUE(log.lines().empty());
  m_host->m_bools["play_sfx"] = true;
  KestuUtil::PlayEffect("click", 1.0f);
  EXPECT_EQ(log.countContaining("sfx/click.ogg"), 1);  // looked up, missing, logged once
  // FileUtils is shared by the whole process, so the saved roots are put back in their old order,
  // the first through setAssetRoot and the rest appended.
  files.setAssetRoot(roots.empty() ? "" : roots[0]);
  for (size_t i = 1; i < roots.size(); ++i) files.addSearchRoot(roots[i]);
}

class Notifications : public ::testing::Test {
 protected:
  void SetUp() override { engine::MainThreadQueue::instance().clear(); }
  void TearDown() override {
    // The observers capture this fixture, so they must be gone before it is destroyed.
    engine::NotificationCenter::instance().removeAllObservers(this);
    engine::MainThreadQueue::instance().clear();
  }
  void Observe(const std::string& name) {
    engine::NotificationCenter::instance().addObserver(this, name, [this, name](engine::Ref* object) {
      // The cast gives null for a missing object or another type, which keeps "no string" distinct
      // from an empty text, shown as "[]".
      auto* text = dynamic_cast<engine::StringRef*>(object);
      m_seen.push_back(name + ":" + (text ? "[" + text->getString() + "]" : std::string("no string")));
    });
  }
  std::vector<std::string> m_seen;
};

TEST_F(Notifications, PostedAtOnceWithAStringObject) {
  Observe("AWS_Upload");
  KestuUtil::PostNotification("AWS_Upload", "ok", false);
  KestuUtil::PostNotification("AWS_Upload", "", false);
  EXPECT_EQ(m_seen, (std::vector<std::string>{"AWS_Upload:[ok]", "AWS_Upload:[]"}));
}

TEST_F(Notifications, MainThreadPostsWaitForTheQueueAndArriveOnceEach) {
  Observe("onResume");
  Observe("AWS_Upload");
  KestuUtil::PostNotification("AWS_Upload", "first", true);
  KestuUtil::PostNotification("AWS_Upload", "", true);
  KestuUtil::PostNotification("onResume", "x", true);
  EXPECT_TRUE(m_seen.empty());
  engine::MainThreadQueue::instance().drain();
  EXPECT_EQ(m_seen, (std::vector<std::string>{"AWS_Upload:[first]", "AWS_Upload:[]", "onResume:[x]"}));
  // A second drain must deliver nothing more, so the count stays at three.
  engine::MainThreadQueue::instance().drain();
  EXPECT_EQ(m_seen.size(), 3u);
}

TEST_F(Notifications, ShowToastPostsTheText) {
  Observe("show_toast");
  KestuUtil::ShowToast("+1 life");
  // The text is there without a drain, so the toast is posted at once.
  EXPECT_EQ(m_seen, std::vector<std::string>{"show_toast:[+1 life]"});
}

}  // namespace
