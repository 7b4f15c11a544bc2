// JniHost: the host interface over JniUtils, installed when a Java VM loads the library.
#pragma once
#include "host/Host.h"

class JniHost final : public Host {
 public:
  // The one instance, installed by JNI_OnLoad.
  static JniHost& instance();

  std::string GetPrefString(const std::string& key, const std::string& def) override;
  int GetPrefInt(const std::string& key, int def) override;
  bool GetPrefBool(const std::string& key, bool def) override;
  void SetPrefString(const std::string& key, const std::string& value) override;
  void SetPrefInt(const std::string& key, int value) override;
  void SetPrefBool(const std::string& key, bool value) override;
  bool CheckAppInstalled(const std::string& appId) override;
  void GoToGooglePlayLink(const std::string& appId) override;
  void OpenURL(const std::string& address) override;
  void ScheduleNotification(int id, int delaySeconds, const std::string& text) override;
  void CancelNotification(int id) override;
  void AnalyticsRecordEvent(const std::string& name) override;
  void ShowRewardedVideo() override;
  void ShowMoreApps() override;
  void ShowGPlus() override;
  void HideGPlus() override;
  void ShowAchievements() override;
  void ShowLeaderboard() override;
  void CheckAchievements(int kind, int count) override;
  void SubmitScore(const std::string& board, int value) override;
  void ShareFacebookStatic(const std::string& pictureId) override;
  bool CheckStoragePermission() override;
  void AWS_Init(const std::string& access1, const std::string& access2) override;
  void AWS_Upload(const std::string& localPath) override;
};
