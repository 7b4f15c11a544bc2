// The current host and the inert default used until one is installed.
#include "host/Host.h"

namespace {
// Answers every read with its default and ignores every request.
class NullHost final : public Host {
 public:
  std::string GetPrefString(const std::string&, const std::string& def) override { return def; }
  int GetPrefInt(const std::string&, int def) override { return def; }
  bool GetPrefBool(const std::string&, bool def) override { return def; }
  void SetPrefString(const std::string&, const std::string&) override {}
  void SetPrefInt(const std::string&, int) override {}
  void SetPrefBool(const std::string&, bool) override {}
  bool CheckAppInstalled(const std::string&) override { return false; }
  void GoToGooglePlayLink(const std::string&) override {}
  void OpenURL(const std::string&) override {}
  void ScheduleNotification(int, int, const std::string&) override {}
  void CancelNotification(int) override {}
  void AnalyticsRecordEvent(const std::string&) override {}
  void ShowRewardedVideo() override {}
  void ShowMoreApps() override {}
  void ShowGPlus() override {}
  void HideGPlus() override {}
  void ShowAchievements() override {}
  void ShowLeaderboard() override {}
  void CheckAchievements(int, int) override {}
  void SubmitScore(const std::string&, int) override {}
  void ShareFacebookStatic(const std::string&) override {}
  bool CheckStoragePermission() override { return false; }
  void AWS_Init(const std::string&, const std::string&) override {}
  void AWS_Upload(const std::string&) override {}
};

NullHost nullHost;
Host* currentHost = &nullHost;
}  // namespace

Host& CurrentHost() { return *currentHost; }

void SetHost(Host* host) { currentHost = host ? host : &nullHost; }
