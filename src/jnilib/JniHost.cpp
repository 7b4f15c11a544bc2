// JniHost: each host service is one JniUtils call into the host's Java classes.
#include "jnilib/JniHost.h"

#include "jnilib/JniUtils.h"

JniHost& JniHost::instance() {
  static JniHost host;
  return host;
}

std::string JniHost::GetPrefString(const std::string& key, const std::string& def) {
  return JniUtils::GetPrefStringJNI(key, def);
}
int JniHost::GetPrefInt(const std::string& key, int def) { return JniUtils::GetPrefIntJNI(key, def); }
bool JniHost::GetPrefBool(const std::string& key, bool def) { return JniUtils::GetPrefBoolJNI(key, def); }
void JniHost::SetPrefString(const std::string& key, const std::string& value) {
  JniUtils::SetPrefStringJNI(key, value);
}
void JniHost::SetPrefInt(const std::string& key, int value) { JniUtils::SetPrefIntJNI(key, value); }
void JniHost::SetPrefBool(const std::string& key, bool value) { JniUtils::SetPrefBoolJNI(key, value); }
bool JniHost::CheckAppInstalled(const std::string& appId) { return JniUtils::CheckAppInstalledJNI(appId); }
void JniHost::GoToGooglePlayLink(const std::string& appId) { JniUtils::GoToGooglePlayLinkJNI(appId); }
void JniHost::OpenURL(const std::string& address) { JniUtils::OpenURLJNI(address); }
void JniHost::ScheduleNotification(int id, int delaySeconds, const std::string& text) {
  JniUtils::ScheduleNotificationJNI(id, delaySeconds, text);
}
void JniHost::CancelNotification(int id) { JniUtils::CancelNotificationJNI(id); }
void JniHost::AnalyticsRecordEvent(const std::string& name) { JniUtils::AnalyticsRecordEventJNI(name); }
void JniHost::ShowRewardedVideo() { JniUtils::ShowRewardedVideoJNI(); }
void JniHost::ShowMoreApps() { JniUtils::ShowMoreAppsJNI(); }
void JniHost::ShowGPlus() { JniUtils::ShowGPlusJNI(); }
void JniHost::HideGPlus() { JniUtils::HideGPlusJNI(); }
void JniHost::ShowAchievements() { JniUtils::ShowAchievementsJNI(); }
void JniHost::ShowLeaderboard() { JniUtils::ShowLeaderboardJNI(); }
void JniHost::CheckAchievements(int kind, int count) { JniUtils::CheckAchievementsJNI(kind, count); }
void JniHost::SubmitScore(const std::string& board, int value) { JniUtils::SubmitScoreJNI(board, value); }
void JniHost::ShareFacebookStatic(const std::string& pictureId) { JniUtils::ShareFacebookJNI(pictureId); }
bool JniHost::CheckStoragePermission() { return JniUtils::CheckStoragePermissionJNI(); }
void JniHost::AWS_Init(const std::string& access1, const std::string& access2) {
  JniUtils::AWS_InitJNI(access1, access2);
}
void JniHost::AWS_Upload(const std::string& localPath) { JniUtils::AWS_UploadJNI(localPath); }
