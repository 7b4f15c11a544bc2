// The game side of the host's callbacks: start-up values, resume and install, video and share results.
#include "host/HostCallbacks.h"

#include "engine/NotificationCenter.h"
#include "frame/Globals.h"
#include "frame/KestuUtil.h"
#include "progress/MyLevel.h"

namespace HostCallbacks {

// MainFolder must be set before a picture is shared, because PictureShare::SharePath refuses an
// empty one.
void Init(const std::string& versionName, float density, float deviceSize, const std::string& mainFolder) {
  VersionName = versionName;
  Density = density;
  DeviceSize = deviceSize;
  MainFolder = mainFolder;
}

void OnResume() {
  // Counting comes before the notification, so observers that run during the post already see the
  // new launch count.
  KestuUtil::IncrNoLaunches();
  engine::NotificationCenter::getInstance().postNotification("onResume");
}

void OnInstall() {
  // An install counts as a launch too, exactly as a resume does.
  KestuUtil::IncrNoLaunches();
  engine::NotificationCenter::getInstance().postNotification("onInstall");
}

void OnCompleteRewardedVideo() { MyLevel::DidCompleteVideo(); }

void PostNotification(const std::string& name, const std::string& text, bool mainThread) {
  KestuUtil::PostNotification(name, text, mainThread);
}

// Receives the outcome of an earlier ShareFacebookStatic request.
void FacebookCallback(const std::string& result) { MyLevel::HandleFacebookCallback(result); }

}  // namespace HostCallbacks
