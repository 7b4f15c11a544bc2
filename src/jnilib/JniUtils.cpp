// JniUtils: host classes cached at load, one static-method call per operation of host/HostCalls.h,
// exceptions cleared.
#include "jnilib/JniUtils.h"

#include <atomic>
#include <vector>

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

// One call of a host class's static method: environment, class and method id, the arguments in
// JNI form (the strings it made are its own) and the check that follows the call.
class HostCall {
 public:
  HostCall(HostClass which, const char* method, const char* signature);
  // The class first, then each string made for the call, in argument order.
  ~HostCall();
  HostCall(const HostCall&) = delete;
  HostCall& operator=(const HostCall&) = delete;

  bool ready() const { return m_id != nullptr; }
  // False when the VM refused to make one of the argument strings: the call is dropped.
  bool argsOk() const { return m_argsOk; }

  jvalue Arg(const std::string& utf8);
  jvalue Arg(int i);
  jvalue Arg(bool b);

  // Calls with the matching return kind; the fallback stands for a call that threw.
  void Run(const jvalue* args, void (*)());
  bool Run(const jvalue* args, bool fallback);
  int Run(const jvalue* args, int fallback);
  std::string Run(const jvalue* args, const std::string& fallback);

 private:
  // True when an exception is pending; it is logged and cleared.
  bool Failed(const char* step);

  HostClass m_which;
  const char* m_method;
  JNIEnv* m_env;
  jclass m_class = nullptr;
  bool m_localClass = false;
  jmethodID m_id = nullptr;
  bool m_argsOk = true;
  std::vector<jstring> m_strings;
};

HostCall::HostCall(HostClass which, const char* method, const char* signature)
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

HostCall::~HostCall() {
  if (m_localClass && m_class) m_env->DeleteLocalRef(m_class);
  for (jstring s : m_strings) {
    if (s) m_env->DeleteLocalRef(s);
  }
}

jvalue HostCall::Arg(const std::string& utf8) {
  jvalue v{};
  v.l = engine::jni::newString(m_env, utf8);
  if (!v.l) m_argsOk = false;
  m_strings.push_back(static_cast<jstring>(v.l));
  return v;
}

jvalue HostCall::Arg(int i) {
  jvalue v{};
  v.i = jint(i);
  return v;
}

jvalue HostCall::Arg(bool b) {
  jvalue v{};
  v.z = b ? JNI_TRUE : JNI_FALSE;
  return v;
}

void HostCall::Run(const jvalue* args, void (*)()) {
  m_env->CallStaticVoidMethodA(m_class, m_id, args);
  Failed(nullptr);
}

bool HostCall::Run(const jvalue* args, bool fallback) {
  const jboolean value = m_env->CallStaticBooleanMethodA(m_class, m_id, args);
  return Failed(nullptr) ? fallback : value != JNI_FALSE;
}

int HostCall::Run(const jvalue* args, int fallback) {
  const jint value = m_env->CallStaticIntMethodA(m_class, m_id, args);
  return Failed(nullptr) ? fallback : int(value);
}

std::string HostCall::Run(const jvalue* args, const std::string& fallback) {
  auto result = static_cast<jstring>(m_env->CallStaticObjectMethodA(m_class, m_id, args));
  if (Failed(nullptr) || !result) return fallback;  // the host promises never null; read it as the default
  std::string text = engine::jni::toUtf8(m_env, result);
  m_env->DeleteLocalRef(result);
  return text;
}

bool HostCall::Failed(const char* step) {
  jthrowable exception = m_env->ExceptionOccurred();
  if (!exception) return false;
  m_env->ExceptionClear();
  const std::string text = Describe(m_env, exception);
  m_env->DeleteLocalRef(exception);
  const char* path = kClassPaths[m_which];
  if (step) {
    engine::log("host: %s of %s.%s failed: %s", step, path, m_method, engine::echo(text).c_str());
  } else {
    engine::log("host: %s.%s threw %s", path, m_method, engine::echo(text).c_str());
  }
  return true;
}

// The fallback of a call in its result type: a void call's is a tag with nothing in it.
template <typename Result>
struct Fallback {
  using Type = Result;
};
template <>
struct Fallback<void> {
  using Type = void (*)();
};

// One host call: the steps every JniUtils function follows, whatever its arguments, which are
// given by the call operator.
template <typename Result>
struct JniCall {
  typename Fallback<Result>::Type fallback;
  HostClass which;
  const char* method;
  const char* signature;

  template <typename... Args>
  Result operator()(const Args&... args) const {
    HostCall call(which, method, signature);
    if (!call.ready()) return static_cast<Result>(fallback);
    const jvalue values[] = {call.Arg(args)..., jvalue{}};  // the last one keeps the array non-empty
    if (!call.argsOk()) return static_cast<Result>(fallback);
    return static_cast<Result>(call.Run(values, fallback));
  }
};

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

// NOLINTBEGIN(bugprone-macro-parentheses): Params and Args are parenthesised lists pasted as they are.
#define ZENTARO_JNI_DEFINE(Result, Name, Params, Args, FallbackValue, JavaClass, Signature, JniName) \
  Result JniUtils::JniName##JNI Params {                                                             \
    return JniCall<Result>{FallbackValue, k##JavaClass, #Name, Signature} Args;                      \
  }
// NOLINTEND(bugprone-macro-parentheses)
ZENTARO_HOST_CALLS(ZENTARO_JNI_DEFINE)
#undef ZENTARO_JNI_DEFINE
