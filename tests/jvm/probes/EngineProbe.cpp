// Native methods of kestu.zentaro.EngineProbe: what a JVM test needs to see inside the engine
// (notifications as observers get them, touches as handlers get them, a thread attached natively).
#include <jni.h>

#include <climits>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/Director.h"
#include "engine/NotificationCenter.h"
#include "engine/TouchDispatcher.h"
#include "engine/jni/EngineJni.h"

namespace {

struct Seen {
  std::string name;
  bool hasText = false;
  std::string text;
  long long frame = 0;  // frames ticked when it arrived
  bool onRenderThread = false;
};

std::mutex s_mutex;
std::vector<Seen> s_seen;
char s_observerKey;

// Sees every touch first and claims none, so the game's handlers still get them.
class TouchRecorder final : public engine::TouchDelegate {
 public:
  bool onTouchBegan(engine::Touch& t) override { return record(0, t), true; }
  void onTouchMoved(engine::Touch& t) override { record(1, t); }
  void onTouchEnded(engine::Touch& t) override { record(2, t); }
  void onTouchCancelled(engine::Touch& t) override { record(3, t); }
  std::vector<float> take() { return std::exchange(m_events, {}); }

 private:
  void record(int phase, const engine::Touch& t) {
    m_events.insert(m_events.end(), {float(phase), t.location.x, t.location.y});
  }
  std::vector<float> m_events;
};

TouchRecorder& touchRecorder() {
  static TouchRecorder recorder;
  return recorder;
}

}  // namespace

extern "C" {

JNIEXPORT void JNICALL Java_kestu_zentaro_EngineProbe_watchNotification(JNIEnv* env, jclass, jstring jname) {
  const std::string name = engine::jni::toUtf8(env, jname);
  engine::NotificationCenter::instance().addObserver(&s_observerKey, name, [name](engine::Ref* object) {
    Seen seen;
    seen.name = name;
    if (auto* text = dynamic_cast<engine::StringRef*>(object)) {
      seen.hasText = true;
      seen.text = text->getString();
    }
    seen.frame =
        engine::Director::exists() ? (long long)engine::Director::instance().stats().framesTicked : -1;
    seen.onRenderThread = engine::jni::onRenderThread();
    std::lock_guard lock(s_mutex);
    s_seen.push_back(std::move(seen));
  });
}

// Four strings per notification received since the last call: name, text (null without a text
// object), frame count at arrival, "render" or "other" for the thread it arrived on.
JNIEXPORT jobjectArray JNICALL Java_kestu_zentaro_EngineProbe_takeNotifications(JNIEnv* env, jclass) {
  std::vector<Seen> seen;
  {
    std::lock_guard lock(s_mutex);
    seen.swap(s_seen);
  }
  jclass stringClass = env->FindClass("java/lang/String");
  if (!stringClass) {
    engine::jni::clearException(env, "FindClass");
    return nullptr;
  }
  jobjectArray out = env->NewObjectArray(jsize(seen.size() * 4), stringClass, nullptr);
  env->DeleteLocalRef(stringClass);
  if (!out) {
    engine::jni::clearException(env, "NewObjectArray");
    return nullptr;
  }
  jsize at = 0;
  for (const Seen& s : seen) {
    const std::string fields[4] = {s.name, s.text, std::to_string(s.frame),
                                   s.onRenderThread ? "render" : "other"};
    for (int k = 0; k < 4; ++k, ++at) {
      if (k == 1 && !s.hasText) continue;
      jstring value = engine::jni::newString(env, fields[k]);
      if (!value) return out;
      env->SetObjectArrayElement(out, at, value);
      env->DeleteLocalRef(value);
      if (engine::jni::clearException(env, "SetObjectArrayElement")) return out;
    }
  }
  return out;
}

JNIEXPORT void JNICALL Java_kestu_zentaro_EngineProbe_watchTouches(JNIEnv*, jclass) {
  engine::Director::instance().getTouchDispatcher().addTargetedDelegate(&touchRecorder(), INT_MIN, false);
}

// Three floats per touch event since the last call: phase (0 began, 1 moved, 2 ended, 3 cancelled)
// and the location in engine points (origin bottom-left).
JNIEXPORT jfloatArray JNICALL Java_kestu_zentaro_EngineProbe_takeTouches(JNIEnv* env, jclass) {
  const std::vector<float> events = touchRecorder().take();
  jfloatArray out = env->NewFloatArray(jsize(events.size()));
  if (!out) {
    engine::jni::clearException(env, "NewFloatArray");
    return nullptr;
  }
  env->SetFloatArrayRegion(out, 0, jsize(events.size()), events.data());
  if (engine::jni::clearException(env, "SetFloatArrayRegion")) return nullptr;
  return out;
}

// Runs a native thread that gets its environment from the engine twice and reads its own Java
// thread name; returns that name ("" when something failed). The thread has exited on return.
JNIEXPORT jstring JNICALL Java_kestu_zentaro_EngineProbe_nameOfNativeThread(JNIEnv* env, jclass) {
  std::string name;
  std::thread worker([&name] {
    JNIEnv* mine = engine::jni::getEnv();
    if (!mine || engine::jni::getEnv() != mine) return;
    jclass threadClass = mine->FindClass("java/lang/Thread");
    if (!threadClass) {
      engine::jni::clearException(mine, "FindClass");
      return;
    }
    jmethodID current = mine->GetStaticMethodID(threadClass, "currentThread", "()Ljava/lang/Thread;");
    jmethodID getName = nullptr;
    if (!engine::jni::clearException(mine, "GetStaticMethodID") && current) {
      getName = mine->GetMethodID(threadClass, "getName", "()Ljava/lang/String;");
      if (engine::jni::clearException(mine, "GetMethodID")) getName = nullptr;
    }
    if (!current || !getName) {
      mine->DeleteLocalRef(threadClass);
      return;
    }
    jobject self = mine->CallStaticObjectMethod(threadClass, current);
    if (!engine::jni::clearException(mine, "currentThread") && self) {
      auto jname = static_cast<jstring>(mine->CallObjectMethod(self, getName));
      if (!engine::jni::clearException(mine, "getName")) name = engine::jni::toUtf8(mine, jname);
      mine->DeleteLocalRef(jname);
      mine->DeleteLocalRef(self);
    }
    mine->DeleteLocalRef(threadClass);
  });
  worker.join();
  return engine::jni::newString(env, name);
}

}  // extern "C"
