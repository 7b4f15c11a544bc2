// The host application's operations, each described once; the host interface, the JNI calls,
// the inert host, the journals of the desktop host and the test fake are all made from these lists.
#pragma once
#include <string>

// One row per operation:
//   X(Result, Name, (typed parameters), (argument names), fallback, JavaClass, "JNI signature", JniName)
// Name is the host's static method and the name the journals show; JavaClass is one of KestuUtil,
// AdManager, ZentaroActivity, AWSManager under "kestu/zentaro/"; JniName the JniUtils function
// without its "JNI" suffix. The fallback is what a read gives when the host cannot answer ({} for
// a request, which then is dropped).

// Settings store: typed, never journalled; every host serves them itself.
#define ZENTARO_HOST_SETTINGS(X)                                                                          \
  X(std::string, GetPrefString, (const std::string& key, const std::string& def), (key, def), def,        \
    KestuUtil, "(Ljava/lang/String;Ljava/lang/String;)Ljava/lang/String;", GetPrefString)                 \
  X(int, GetPrefInt, (const std::string& key, int def), (key, def), def, KestuUtil,                       \
    "(Ljava/lang/String;I)I", GetPrefInt)                                                                 \
  X(bool, GetPrefBool, (const std::string& key, bool def), (key, def), def, KestuUtil,                    \
    "(Ljava/lang/String;Z)Z", GetPrefBool)                                                                \
  X(void, SetPrefString, (const std::string& key, const std::string& value), (key, value), {}, KestuUtil, \
    "(Ljava/lang/String;Ljava/lang/String;)V", SetPrefString)                                             \
  X(void, SetPrefInt, (const std::string& key, int value), (key, value), {}, KestuUtil,                   \
    "(Ljava/lang/String;I)V", SetPrefInt)                                                                 \
  X(void, SetPrefBool, (const std::string& key, bool value), (key, value), {}, KestuUtil,                 \
    "(Ljava/lang/String;Z)V", SetPrefBool)

// Services: every call is journalled under its name by the desktop host and the test fake.
#define ZENTARO_HOST_SERVICES(X)                                                                             \
  /* Links and installed apps; an empty id opens this game's own store page. */                              \
  X(bool, CheckAppInstalled, (const std::string& appId), (appId), false, KestuUtil, "(Ljava/lang/String;)Z", \
    CheckAppInstalled)                                                                                       \
  X(void, GoToGooglePlayLink, (const std::string& appId), (appId), {}, KestuUtil, "(Ljava/lang/String;)V",   \
    GoToGooglePlayLink)                                                                                      \
  X(void, OpenURL, (const std::string& address), (address), {}, KestuUtil, "(Ljava/lang/String;)V", OpenURL) \
  /* Local reminders: delay in seconds; a new one replaces a pending one of the same id. */                  \
  X(void, ScheduleNotification, (int id, int delaySeconds, const std::string& text),                         \
    (id, delaySeconds, text), {}, KestuUtil, "(IILjava/lang/String;)V", ScheduleNotification)                \
  X(void, CancelNotification, (int id), (id), {}, KestuUtil, "(I)V", CancelNotification)                     \
  X(void, AnalyticsRecordEvent, (const std::string& name), (name), {}, KestuUtil, "(Ljava/lang/String;)V",   \
    AnalyticsRecordEvent)                                                                                    \
  /* Ads and the more-games list; the video's completion comes back as OnCompleteRewardedVideo. */           \
  X(void, ShowRewardedVideo, (), (), {}, AdManager, "()V", ShowRewardedVideo)                                \
  X(void, ShowMoreApps, (), (), {}, AdManager, "()V", ShowMoreApps)                                          \
  /* Social button, achievements and score boards. */                                                        \
  X(void, ShowGPlus, (), (), {}, ZentaroActivity, "()V", ShowGPlus)                                          \
  X(void, HideGPlus, (), (), {}, ZentaroActivity, "()V", HideGPlus)                                          \
  X(void, ShowAchievements, (), (), {}, ZentaroActivity, "()V", ShowAchievements)                            \
  X(void, ShowLeaderboard, (), (), {}, ZentaroActivity, "()V", ShowLeaderboard)                              \
  X(void, CheckAchievements, (int kind, int count), (kind, count), {}, ZentaroActivity, "(II)V",             \
    CheckAchievements)                                                                                       \
  X(void, SubmitScore, (const std::string& board, int value), (board, value), {}, ZentaroActivity,           \
    "(Ljava/lang/String;I)V", SubmitScore)                                                                   \
  /* Sharing an uploaded picture; the result comes back as FacebookCallback. */                              \
  X(void, ShareFacebookStatic, (const std::string& pictureId), (pictureId), {}, ZentaroActivity,             \
    "(Ljava/lang/String;)V", ShareFacebook)                                                                  \
  /* False while the player has not yet allowed storage. */                                                  \
  X(bool, CheckStoragePermission, (), (), false, ZentaroActivity, "()Z", CheckStoragePermission)             \
  /* Cloud upload; when done the host posts "AWS_Upload" with a result text. */                              \
  X(void, AWS_Init, (const std::string& access1, const std::string& access2), (access1, access2), {},        \
    AWSManager, "(Ljava/lang/String;Ljava/lang/String;)V", AWS_Init)                                         \
  X(void, AWS_Upload, (const std::string& localPath), (localPath), {}, AWSManager, "(Ljava/lang/String;)V",  \
    AWS_Upload)

// Every operation, settings first.
#define ZENTARO_HOST_CALLS(X) ZENTARO_HOST_SETTINGS(X) ZENTARO_HOST_SERVICES(X)

// The services by name, in the order of the list.
enum class HostService {
#define ZENTARO_HOST_ENUM(R, Name, ...) Name,
  ZENTARO_HOST_SERVICES(ZENTARO_HOST_ENUM)
#undef ZENTARO_HOST_ENUM
      Count
};

// The host method's name of a service, as the journals show it.
const char* HostServiceName(HostService service);
