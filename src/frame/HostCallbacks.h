// What the host calls into the game: start-up values, resume and install, video and share
// results, notifications from host threads. The JNI exports and the desktop host call these.
#pragma once
#include <string>

namespace HostCallbacks {
void Init(const std::string& versionName, float density, float deviceSize, const std::string& mainFolder);
void OnResume();
void OnInstall();
void OnCompleteRewardedVideo();
// May come from any thread; with mainThread the observers run at the next main-loop tick.
void PostNotification(const std::string& name, const std::string& text, bool mainThread);
void FacebookCallback(const std::string& result);
}  // namespace HostCallbacks
