// JniUtils: host classes cached at load, one static-method call per function, exceptions cleared.
#include "jnilib/JniUtils.h"

#include <atomic>

#include "engine/Log.h"
#include "engine/jni/EngineJni.h"

namespace {

enum HostClass { kKestuUtil, kAdManager, kZentaroActivity, kAWSManager, kHostClassCount };

constexpr const char* kClassPaths[kHostClassCount] = {"kestu/zentaro/KestuUtil", "kestu/zentaro/AdManager",
                                                      "kestu/zentaro/ZentaroActivity",
                                                      "kestu/zentaro/AWSManager"};

// Global references, set in JNI_OnLoad; read from whichever thread calls.
std::atomic<jclass> s_classes[kHostClassCount];

// Throwable.toString() of a caught exception; "?" when even that fails.
std::string Describe(JNIEnv* env, jthrowable exception) {
  std::string text = "?";
  jclass cls = env->GetObjectClass(exception);
  jmethodID toString = env->GetMethodID(cls, "toString", "()Ljava/lang/String;");
  if (env->ExceptionCheck()) {
    env->ExceptionClear();
  } else if (toString) {
    auto s = static_cast<jstring>(env->CallObjectMethod(exception, toString));
    if (env->ExceptionCheck()) {
      env->ExceptionClear();
    } else if (s) {
      text = engine::jni::toUtf8(env, s);
    }
    if (s) env->DeleteLocalRef(s);
  }
  env->DeleteLocalRef(cls);
  return text;
}

// A Java string made from UTF-8 for the length of one call.
class LocalString {
 public:
  LocalString(JNIEnv* env, const std::string& utf8) : m_env(env), m_ref(engine::jni::newString(env, utf8)) {}
  ~LocalString() {
    if (m_ref) m_env->DeleteLocalRef(m_ref);
  }
  LocalString(const LocalString&) = delete;
  LocalString& operator=(const LocalString&) = delete;
  jstring get() const { return m_ref; }
  bool ok() const { return m_ref != nullptr; }

 private:
  JNIEnv* m_env;
  jstring m_ref;
};

// One call of a host class's static method: environment, class and method id, and the check
// that follows the call.
class HostCall {
 public:
  HostCall(HostClass which, const char* method, const char* signature)
      : m_which(which), m_method(method), m_env(JniUtils::AcquireJniEnv()) {
    if (!m_env) return;
    m_class = s_classes[which].load();
    if (!m_class) {
      // Not found at load: a thread the host created can still find it by path.
      m_class = m_env->FindClass(kClassPaths[which]);
      m_localClass = true;
      if (Failed("FindClass")) return;
    }
    m_id = m_env->GetStaticMethodID(m_class, method, signature);
    if (Failed("GetStaticMethodID")) m_id = nullptr;
  }
  ~HostCall() {
    if (m_localClass && m_class) m_env->DeleteLocalRef(m_class);
  }
  HostCall(const HostCall&) = delete;
  HostCall& operator=(const HostCall&) = delete;

  bool ready() const { return m_id != nullptr; }
  JNIEnv* env() const { return m_env; }
  jclass cls() const { return m_class; }
  jmethodID id() const { return m_id; }

  // After the call: true when the Java method threw; the exception is logged and cleared.
  bool Threw() { return Failed(nullptr); }

 private:
  bool Failed(const char* step) {
    jthrowable exception = m_env->ExceptionOccurred();
    if (!exception) return false;
    m_env->ExceptionClear();
    const std::string text = Describe(m_env, exception);
    m_env->DeleteLocalRef(exception);
    const char* path = kClassPaths[m_which];
    if (step) {
      engine::log("host: %s of %s.%s failed: %s", step, path, m_method, text.c_str());
    } else {
      engine::log("host: %s.%s threw %s", path, m_method, text.c_str());
    }
    return true;
  }

  HostClass m_which;
  const char* m_method;
  JNIEnv* m_env;
  jclass m_class = nullptr;
  bool m_localClass = false;
  jmethodID m_id = nullptr;
};

// A static void method; strings are made first, and a string the VM refuses drops the call.
template <typename... Args>
void CallVoid(HostClass which, const char* method, const char* signature, Args... args) {
  HostCall call(which, method, signature);
  if (!call.ready()) return;
  call.env()->CallStaticVoidMethod(call.cls(), call.id(), args...);
  call.Threw();
}

void CallVoidStrings(HostClass which, const char* method, const char* signature, const std::string& a) {
  HostCall call(which, method, signature);
  if (!call.ready()) return;
  LocalString ja(call.env(), a);
  if (!ja.ok()) return;
  call.env()->CallStaticVoidMethod(call.cls(), call.id(), ja.get());
  call.Threw();
}

}  // namespace

JNIEnv* JniUtils::AcquireJniEnv() { return engine::jni::getEnv(); }

void JniUtils::CacheHostClasses(JNIEnv* env) {
  for (int i = 0; i < kHostClassCount; ++i) {
    jclass local = env->FindClass(kClassPaths[i]);
    if (env->ExceptionCheck()) {
      env->ExceptionClear();
      engine::log("host: class %s not found at load", kClassPaths[i]);
      continue;
    }
    auto global = static_cast<jclass>(env->NewGlobalRef(local));
    env->DeleteLocalRef(local);
    if (jclass old = s_classes[i].exchange(global)) env->DeleteGlobalRef(old);
  }
}

std::string JniUtils::GetPrefStringJNI(const std::string& key, const std::string& def) {
  HostCall call(kKestuUtil, "GetPrefString", "(Ljava/lang/String;Ljava/lang/String;)Ljava/lang/String;");
  if (!call.ready()) return def;
  JNIEnv* env = call.env();
  LocalString jkey(env, key);
  LocalString jdef(env, def);
  if (!jkey.ok() || !jdef.ok()) return def;
  auto result =
      static_cast<jstring>(env->CallStaticObjectMethod(call.cls(), call.id(), jkey.get(), jdef.get()));
  if (call.Threw()) return def;
  if (!result) return def;  // the host promises never null; read it as the default
  std::string text = engine::jni::toUtf8(env, result);
  env->DeleteLocalRef(result);
  return text;
}

int JniUtils::GetPrefIntJNI(const std::string& key, int def) {
  HostCall call(kKestuUtil, "GetPrefInt", "(Ljava/lang/String;I)I");
  if (!call.ready()) return def;
  LocalString jkey(call.env(), key);
  if (!jkey.ok()) return def;
  const jint value = call.env()->CallStaticIntMethod(call.cls(), call.id(), jkey.get(), jint(def));
  return call.Threw() ? def : int(value);
}

bool JniUtils::GetPrefBoolJNI(const std::string& key, bool def) {
  HostCall call(kKestuUtil, "GetPrefBool", "(Ljava/lang/String;Z)Z");
  if (!call.ready()) return def;
  LocalString jkey(call.env(), key);
  if (!jkey.ok()) return def;
  const jboolean value =
      call.env()->CallStaticBooleanMethod(call.cls(), call.id(), jkey.get(), def ? JNI_TRUE : JNI_FALSE);
  return call.Threw() ? def : value != JNI_FALSE;
}

void JniUtils::SetPrefStringJNI(const std::string& key, const std::string& value) {
  HostCall call(kKestuUtil, "SetPrefString", "(Ljava/lang/String;Ljava/lang/String;)V");
  if (!call.ready()) return;
  LocalString jkey(call.env(), key);
  LocalString jvalue(call.env(), value);
  if (!jkey.ok() || !jvalue.ok()) return;
  call.env()->CallStaticVoidMethod(call.cls(), call.id(), jkey.get(), jvalue.get());
  call.Threw();
}

void JniUtils::SetPrefIntJNI(const std::string& key, int value) {
  HostCall call(kKestuUtil, "SetPrefInt", "(Ljava/lang/String;I)V");
  if (!call.ready()) return;
  LocalString jkey(call.env(), key);
  if (!jkey.ok()) return;
  call.env()->CallStaticVoidMethod(call.cls(), call.id(), jkey.get(), jint(value));
  call.Threw();
}

void JniUtils::SetPrefBoolJNI(const std::string& key, bool value) {
  HostCall call(kKestuUtil, "SetPrefBool", "(Ljava/lang/String;Z)V");
  if (!call.ready()) return;
  LocalString jkey(call.env(), key);
  if (!jkey.ok()) return;
  call.env()->CallStaticVoidMethod(call.cls(), call.id(), jkey.get(), value ? JNI_TRUE : JNI_FALSE);
  call.Threw();
}

bool JniUtils::CheckAppInstalledJNI(const std::string& appId) {
  HostCall call(kKestuUtil, "CheckAppInstalled", "(Ljava/lang/String;)Z");
  if (!call.ready()) return false;
  LocalString jid(call.env(), appId);
  if (!jid.ok()) return false;
  const jboolean value = call.env()->CallStaticBooleanMethod(call.cls(), call.id(), jid.get());
  return !call.Threw() && value != JNI_FALSE;
}

void JniUtils::GoToGooglePlayLinkJNI(const std::string& link) {
  CallVoidStrings(kKestuUtil, "GoToGooglePlayLink", "(Ljava/lang/String;)V", link);
}

void JniUtils::OpenURLJNI(const std::string& address) {
  CallVoidStrings(kKestuUtil, "OpenURL", "(Ljava/lang/String;)V", address);
}

void JniUtils::ScheduleNotificationJNI(int id, int delaySeconds, const std::string& text) {
  HostCall call(kKestuUtil, "ScheduleNotification", "(IILjava/lang/String;)V");
  if (!call.ready()) return;
  LocalString jtext(call.env(), text);
  if (!jtext.ok()) return;
  call.env()->CallStaticVoidMethod(call.cls(), call.id(), jint(id), jint(delaySeconds), jtext.get());
  call.Threw();
}

void JniUtils::CancelNotificationJNI(int id) { CallVoid(kKestuUtil, "CancelNotification", "(I)V", jint(id)); }

void JniUtils::AnalyticsRecordEventJNI(const std::string& name) {
  CallVoidStrings(kKestuUtil, "AnalyticsRecordEvent", "(Ljava/lang/String;)V", name);
}

void JniUtils::ShowRewardedVideoJNI() { CallVoid(kAdManager, "ShowRewardedVideo", "()V"); }

void JniUtils::ShowMoreAppsJNI() { CallVoid(kAdManager, "ShowMoreApps", "()V"); }

void JniUtils::ShowGPlusJNI() { CallVoid(kZentaroActivity, "ShowGPlus", "()V"); }

void JniUtils::HideGPlusJNI() { CallVoid(kZentaroActivity, "HideGPlus", "()V"); }

void JniUtils::ShowAchievementsJNI() { CallVoid(kZentaroActivity, "ShowAchievements", "()V"); }

void JniUtils::ShowLeaderboardJNI() { CallVoid(kZentaroActivity, "ShowLeaderboard", "()V"); }

void JniUtils::CheckAchievementsJNI(int kind, int count) {
  CallVoid(kZentaroActivity, "CheckAchievements", "(II)V", jint(kind), jint(count));
}

void JniUtils::SubmitScoreJNI(const std::string& board, int value) {
  HostCall call(kZentaroActivity, "SubmitScore", "(Ljava/lang/String;I)V");
  if (!call.ready()) return;
  LocalString jboard(call.env(), board);
  if (!jboard.ok()) return;
  call.env()->CallStaticVoidMethod(call.cls(), call.id(), jboard.get(), jint(value));
  call.Threw();
}

void JniUtils::ShareFacebookJNI(const std::string& pictureId) {
  CallVoidStrings(kZentaroActivity, "ShareFacebookStatic", "(Ljava/lang/String;)V", pictureId);
}

bool JniUtils::CheckStoragePermissionJNI() {
  HostCall call(kZentaroActivity, "CheckStoragePermission", "()Z");
  if (!call.ready()) return false;
  const jboolean value = call.env()->CallStaticBooleanMethod(call.cls(), call.id());
  return !call.Threw() && value != JNI_FALSE;
}

void JniUtils::AWS_InitJNI(const std::string& first, const std::string& second) {
  HostCall call(kAWSManager, "AWS_Init", "(Ljava/lang/String;Ljava/lang/String;)V");
  if (!call.ready()) return;
  LocalString jfirst(call.env(), first);
  LocalString jsecond(call.env(), second);
  if (!jfirst.ok() || !jsecond.ok()) return;
  call.env()->CallStaticVoidMethod(call.cls(), call.id(), jfirst.get(), jsecond.get());
  call.Threw();
}

void JniUtils::AWS_UploadJNI(const std::string& request) {
  CallVoidStrings(kAWSManager, "AWS_Upload", "(Ljava/lang/String;)V", request);
}
