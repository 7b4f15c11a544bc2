// JniUtils: the game's calls into the host application's static Java methods.
#pragma once
#include <jni.h>

#include <string>

// Every function gets the calling thread's environment, finds the host class and the static
// method by name and signature, converts its arguments (text as UTF-16, so any UTF-8 arrives
// intact), calls, and returns the converted result. When the host cannot be reached, or the Java
// method throws (the exception is logged and cleared), a read gives its default or the neutral
// value (false, "") and a request is dropped; each failure writes one log line.
class JniUtils {
 public:
  // The calling thread's environment, attaching the thread when needed; null with a log line.
  static JNIEnv* AcquireJniEnv();

  // Finds the four host classes by path and keeps global references. Called from JNI_OnLoad: a
  // thread the host attached natively later finds only system classes by path.
  static void CacheHostClasses(JNIEnv* env);

  // "kestu/zentaro/KestuUtil"
  static std::string GetPrefStringJNI(const std::string& key, const std::string& def);
  static int GetPrefIntJNI(const std::string& key, int def);
  static bool GetPrefBoolJNI(const std::string& key, bool def);
  static void SetPrefStringJNI(const std::string& key, const std::string& value);
  static void SetPrefIntJNI(const std::string& key, int value);
  static void SetPrefBoolJNI(const std::string& key, bool value);
  static bool CheckAppInstalledJNI(const std::string& appId);
  static void GoToGooglePlayLinkJNI(const std::string& link);
  static void OpenURLJNI(const std::string& address);
  static void ScheduleNotificationJNI(int id, int delaySeconds, const std::string& text);
  static void CancelNotificationJNI(int id);
  static void AnalyticsRecordEventJNI(const std::string& name);

  // "kestu/zentaro/AdManager"
  static void ShowRewardedVideoJNI();
  static void ShowMoreAppsJNI();

  // "kestu/zentaro/ZentaroActivity"
  static void ShowGPlusJNI();
  static void HideGPlusJNI();
  static void ShowAchievementsJNI();
  static void ShowLeaderboardJNI();
  static void CheckAchievementsJNI(int kind, int count);
  static void SubmitScoreJNI(const std::string& board, int value);
  static void ShareFacebookJNI(const std::string& pictureId);
  static bool CheckStoragePermissionJNI();

  // "kestu/zentaro/AWSManager"
  static void AWS_InitJNI(const std::string& first, const std::string& second);
  static void AWS_UploadJNI(const std::string& request);
};
