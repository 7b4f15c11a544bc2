// Tests of the host's callbacks into the game.
#include "frame/HostCallbacks.h"

#include <thread>

#include "engine/MainThreadQueue.h"
#include "support/ProgressFixture.h"

using namespace progresstest;

namespace {

class Callbacks : public ProgressTest {};

TEST_F(Callbacks, InitStoresTheStartValues) {
  HostCallbacks::Init("1.4.2", 2.5f, 6.0f, "/data/zentaro");
  EXPECT_EQ(VersionName, "1.4.2");
  EXPECT_FLOAT_EQ(Density, 2.5f);
  EXPECT_FLOAT_EQ(DeviceSize, 6.0f);
  EXPECT_EQ(MainFolder, "/data/zentaro");
}

TEST_F(Callbacks, ResumeAndInstallCountTheLaunchBeforePosting) {
  // The start value of -1 cannot be mistaken for a launch count, so an observer that did not run
  // shows up in the checks.
  int launchesSeen = -1;
  auto& nc = engine::NotificationCenter::instance();
  // Both observers copy the stored count at the moment of the post. From 1, the resume must show 2
  // and the install 3; a count raised after posting would show the old number.
  for (const char* name : {"onResume", "onInstall"})
    nc.addObserver(&launchesSeen, name, [&](engine::Ref*) { launchesSeen = host().m_ints["no_launches"]; });

  host().m_ints["no_launches"] = 1;
  HostCallbacks::OnResume();
  EXPECT_EQ(m_posted["onResume"], 1);
  EXPECT_EQ(launchesSeen, 2);
  HostCallbacks::OnInstall();
  EXPECT_EQ(m_posted["onInstall"], 1);
  EXPECT_EQ(launchesSeen, 3);
  // The observers are keyed by a local variable's address and write to it, so they must go before
  // the function returns.
  nc.removeAllObservers(&launchesSeen);
}

TEST_F(Callbacks, VideoAndShareResultsReachTheLives) {
  host().m_ints["no_lives"] = 1;
  host().m_strings["StartRegenLivesTime"] = std::to_string(Now());
  // From one life, the video makes 2 and the "Y" answer 3. The "N" answer adds no life but still
  // shows a toast.
  HostCallbacks::OnCompleteRewardedVideo();
  EXPECT_EQ(host().m_ints["no_lives"], 2);
  PicNoPlay = "4";
  HostCallbacks::FacebookCallback("Y");
  EXPECT_EQ(host().m_ints["no_lives"], 3);
  HostCallbacks::FacebookCallback("N");
  EXPECT_EQ(m_texts["show_toast"],
            (std::vector<std::string>{"1 extra life earned!", "Facebook share succeeded!",
                                      "Facebook share failed."}));
}

TEST_F(Callbacks, NotificationOffTheMainThreadFlagIsPostedAtOnce) {
  // With the last argument false the observers run inside the call, without a drain, and an empty
  // text is delivered too.
  HostCallbacks::PostNotification("show_toast", "", false);
  EXPECT_EQ(m_posted["show_toast"], 1);
  EXPECT_EQ(m_texts["show_toast"], (std::vector<std::string>{""}));
}

TEST_F(Callbacks, NotificationsFromAHostThreadArriveAtTheNextDrainOnce) {
  engine::MainThreadQueue::instance().clear();
  std::thread hostThread([] {
    HostCallbacks::PostNotification("show_toast", "uploaded", true);
    HostCallbacks::PostNotification("show_toast", "", true);
  });
  // The join ensures that both posts have been made before the count is read, so the zero shows
  // that they are waiting in the queue.
  hostThread.join();
  EXPECT_EQ(m_posted["show_toast"], 0);
  engine::MainThreadQueue::instance().drain();
  EXPECT_EQ(m_texts["show_toast"], (std::vector<std::string>{"uploaded", ""}));
  // A second drain must find the queue empty: the total stays at 2, one for each post.
  engine::MainThreadQueue::instance().drain();
  EXPECT_EQ(m_posted["show_toast"], 2);
}

}  // namespace
