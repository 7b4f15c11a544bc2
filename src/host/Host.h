// The host application's services: the one interface the game's wrappers call.
#pragma once
#include <string>

// Each method mirrors one static method of the host application, under the same name.
// Implementations: the JNI host, the desktop host (SQLite settings, journal of calls)
// and the in-memory fake of the tests.
class Host {
 public:
  virtual ~Host() = default;

  // Settings store: the stored value, else the default. Writes are persistent at once.
  virtual std::string GetPrefString(const std::string& key, const std::string& def) = 0;
  virtual int GetPrefInt(const std::string& key, int def) = 0;
  virtual bool GetPrefBool(const std::string& key, bool def) = 0;
  virtual void SetPrefString(const std::string& key, const std::string& value) = 0;
  virtual void SetPrefInt(const std::string& key, int value) = 0;
  virtual void SetPrefBool(const std::string& key, bool value) = 0;

  // Links and installed apps.
  virtual bool CheckAppInstalled(const std::string& appId) = 0;
  virtual void GoToGooglePlayLink(const std::string& appId) = 0;  // this game's page when empty
  virtual void OpenURL(const std::string& address) = 0;

  // Local reminders: delay in seconds; a new one replaces a pending one of the same id.
  virtual void ScheduleNotification(int id, int delaySeconds, const std::string& text) = 0;
  virtual void CancelNotification(int id) = 0;

  virtual void AnalyticsRecordEvent(const std::string& name) = 0;

  // Ads and the more-games list. The video's completion comes back as OnCompleteRewardedVideo.
  virtual void ShowRewardedVideo() = 0;
  virtual void ShowMoreApps() = 0;

  // Social button, achievements and score boards.
  virtual void ShowGPlus() = 0;
  virtual void HideGPlus() = 0;
  virtual void ShowAchievements() = 0;
  virtual void ShowLeaderboard() = 0;
  virtual void CheckAchievements(int kind, int count) = 0;
  virtual void SubmitScore(const std::string& board, int value) = 0;

  // Sharing an uploaded picture; the result comes back as FacebookCallback.
  virtual void ShareFacebookStatic(const std::string& pictureId) = 0;
  // False while the player has not yet allowed storage.
  virtual bool CheckStoragePermission() = 0;

  // Cloud upload; when done the host posts "AWS_Upload" with a result text.
  virtual void AWS_Init(const std::string& access1, const std::string& access2) = 0;
  virtual void AWS_Upload(const std::string& localPath) = 0;
};

// The host the game talks to. Set once by whoever embeds the game (desktop, JNI, tests).
Host& CurrentHost();
// Installs a host (not owned); nullptr restores the inert default host.
void SetHost(Host* host);
