// The game side of the host's callbacks: start-up values, resume and install, video and share results.
#include "frame/HostCallbacks.h"

#include "base/Globals.h"
#include "base/KestuUtil.h"
#include "base/MyLevel.h"
#include "engine/NotificationCenter.h"

namespace HostCallbacks {

// Only stores the values in the globals. DeviceSize, for one, decides how high the end-of-level
// panel places its lines.
void Init(const std::string& versionName, float density, float deviceSize, const std::string& mainFolder) {
  VersionName = versionName;
  Density = density;
  DeviceSize = deviceSize;
  MainFolder = mainFolder;
}

// The launch count is raised before the observers run. GameLayer, while on stage, answers by
// checking lives and hint awards.
void OnResume() {
  KestuUtil::IncrNoLaunches();
  engine::NotificationCenter::instance().postNotification("onResume");
}

// Counts like a resume, but GameLayer's observer for this name checks hint awards and leaves the
// lives alone.
void OnInstall() {
  KestuUtil::IncrNoLaunches();
  engine::NotificationCenter::instance().postNotification("onInstall");
}

void OnCompleteRewardedVideo() { MyLevel::DidCompleteVideo(); }

void PostNotification(const std::string& name, const std::string& text, bool mainThread) {
  KestuUtil::PostNotification(name, text, mainThread);
}

void FacebookCallback(const std::string& result) { MyLevel::HandleFacebookCallback(result); }

}  // namespace HostCallbacks
