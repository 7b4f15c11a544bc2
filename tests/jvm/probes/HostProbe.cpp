// Native methods of kestu.zentaro.HostProbe: what the JVM tests need to see of the game inside
// libzentaro.so (the running scene's nodes, the puzzle on show, globals set by the host, host calls
// made from a native thread, timings of the JNI host). A phone host does not declare this class.
#include <jni.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "base/Globals.h"
#include "base/KestuUtil.h"
#include "base/MyLevel.h"
#include "engine/Director.h"
#include "engine/NodeTree.h"
#include "engine/Scene.h"
#include "engine/jni/EngineJni.h"
#include "game/GameLayer.h"
#include "jnilib/JniUtils.h"
#include "toolkit/MySprite.h"

namespace {

jobjectArray StringArray(JNIEnv* env, const std::vector<std::string>& items) {
  jclass stringClass = env->FindClass("java/lang/String");
  if (!stringClass) {
    engine::jni::clearException(env, "FindClass");
    return nullptr;
  }
  jobjectArray out = env->NewObjectArray(jsize(items.size()), stringClass, nullptr);
  env->DeleteLocalRef(stringClass);
  if (!out) {
    engine::jni::clearException(env, "NewObjectArray");
    return nullptr;
  }
  for (size_t i = 0; i < items.size(); ++i) {
    jstring s = engine::jni::newString(env, items[i]);
    if (!s) return out;
    env->SetObjectArrayElement(out, jsize(i), s);
    env->DeleteLocalRef(s);
    if (engine::jni::clearException(env, "SetObjectArrayElement")) return out;
  }
  return out;
}

jfloatArray FloatArray(JNIEnv* env, const std::vector<float>& values) {
  jfloatArray out = env->NewFloatArray(jsize(values.size()));
  if (!out) {
    engine::jni::clearException(env, "NewFloatArray");
    return nullptr;
  }
  env->SetFloatArrayRegion(out, 0, jsize(values.size()), values.data());
  if (engine::jni::clearException(env, "SetFloatArrayRegion")) return nullptr;
  return out;
}

// One line per shown node, depth first: class, kind, texture, text, then the centre in surface
// pixels (y down) and the size.
void Flatten(const engine::NodeDump& node, float height, std::vector<std::string>& out) {
  if (!node.shown) return;
  const engine::Rect& r = node.rect;
  out.push_back(node.className + "\t" + node.type + "\t" + node.texture.value_or("") + "\t" +
                node.text.value_or("") + "\t" + std::to_string(r.origin.x + r.size.width / 2) + "\t" +
                std::to_string(height - (r.origin.y + r.size.height / 2)) + "\t" +
                std::to_string(r.size.width) + "\t" + std::to_string(r.size.height));
  for (const engine::NodeDump& child : node.children) Flatten(child, height, out);
}

GameLayer* RunningGameLayer() {
  engine::Scene* scene = engine::Director::instance().getCurrentScene();
  if (!scene) return nullptr;
  for (engine::Node* child : scene->getChildren()) {
    if (auto* layer = dynamic_cast<GameLayer*>(child)) return layer;
  }
  return nullptr;
}

}  // namespace

extern "C" {

JNIEXPORT jobjectArray JNICALL Java_kestu_zentaro_HostProbe_nodes(JNIEnv* env, jclass) {
  std::vector<std::string> lines;
  auto& director = engine::Director::instance();
  if (engine::Scene* running = director.getRunningScene())
    Flatten(engine::dumpNodeTree(*running), director.getWinSize().height, lines);
  return StringArray(env, lines);
}

// Five floats per tile of the puzzle on show, in tile order: centre x, y in surface pixels (y down),
// answer, played, enabled (1 or 0). Empty when no game screen is on show.
JNIEXPORT jfloatArray JNICALL Java_kestu_zentaro_HostProbe_tiles(JNIEnv* env, jclass) {
  std::vector<float> values;
  GameLayer* layer = RunningGameLayer();
  if (layer && layer->Game()) {
    const float height = engine::Director::instance().getWinSize().height;
    const auto& tiles = layer->Game()->m_tiles;
    for (size_t i = 0; i < tiles.size() && i < layer->Tiles().size(); ++i) {
      const engine::Rect r = engine::dumpNodeTree(*layer->Tiles()[i]).rect;
      values.insert(values.end(), {r.origin.x + r.size.width / 2, height - (r.origin.y + r.size.height / 2),
                                   tiles[i].m_answer ? 1.f : 0.f, tiles[i].m_played ? 1.f : 0.f,
                                   tiles[i].m_enabled ? 1.f : 0.f});
    }
  }
  return FloatArray(env, values);
}

// {VersionName, MainFolder, PicNoPlay}.
JNIEXPORT jobjectArray JNICALL Java_kestu_zentaro_HostProbe_startupTexts(JNIEnv* env, jclass) {
  return StringArray(env, {VersionName, MainFolder, PicNoPlay});
}

// {Density, DeviceSize, SizeAdjust, MyScale, MyScaleFull, Width, Height, ButtonWidth, LevelNo, NoLives}.
JNIEXPORT jfloatArray JNICALL Java_kestu_zentaro_HostProbe_metrics(JNIEnv* env, jclass) {
  return FloatArray(env, {Density, DeviceSize, SizeAdjust, MyScale, MyScaleFull, Width, Height, ButtonWidth,
                          float(LevelNo), float(NoLives)});
}

// The game's own reads and writes, through the installed host.
JNIEXPORT jint JNICALL Java_kestu_zentaro_HostProbe_getPrefInt(JNIEnv* env, jclass, jstring key, jint def) {
  return KestuUtil::GetPrefInt(engine::jni::toUtf8(env, key), def);
}

JNIEXPORT jstring JNICALL Java_kestu_zentaro_HostProbe_getPrefString(JNIEnv* env, jclass, jstring key,
                                                                     jstring def) {
  return engine::jni::newString(
      env, KestuUtil::GetPrefString(engine::jni::toUtf8(env, key), engine::jni::toUtf8(env, def)));
}

JNIEXPORT void JNICALL Java_kestu_zentaro_HostProbe_setPrefString(JNIEnv* env, jclass, jstring key,
                                                                  jstring value) {
  KestuUtil::SetPrefString(engine::jni::toUtf8(env, key), engine::jni::toUtf8(env, value));
}

JNIEXPORT jboolean JNICALL Java_kestu_zentaro_HostProbe_storagePermission(JNIEnv*, jclass) {
  return KestuUtil::CheckStoragePermission() ? JNI_TRUE : JNI_FALSE;
}

// A thread of our own (attached natively, so it cannot find the host's classes by path) reads a
// setting through the host; "" when something failed.
JNIEXPORT jstring JNICALL Java_kestu_zentaro_HostProbe_getPrefStringOnNativeThread(JNIEnv* env, jclass,
                                                                                   jstring key) {
  const std::string name = engine::jni::toUtf8(env, key);
  std::string value;
  std::thread worker([&] { value = JniUtils::GetPrefStringJNI(name, "<default>"); });
  worker.join();
  return engine::jni::newString(env, value);
}

// Progression operations that schedule reminders or call the host, as the screens call them.
JNIEXPORT void JNICALL Java_kestu_zentaro_HostProbe_setNoLives(JNIEnv*, jclass, jint lives) {
  MyLevel::SetNoLives(lives);
}

JNIEXPORT void JNICALL Java_kestu_zentaro_HostProbe_startDailyTimer(JNIEnv*, jclass) {
  MyLevel::SetStartDailyTime();
}

JNIEXPORT void JNICALL Java_kestu_zentaro_HostProbe_showRewardedVideo(JNIEnv*, jclass) {
  KestuUtil::ShowRewardedVideo();
}

// Median and 99th percentile in ns of n reads and n writes of an integer setting through the JNI
// host, timed here: {read median, read p99, write median, write p99}.
JNIEXPORT jfloatArray JNICALL Java_kestu_zentaro_HostProbe_timePrefs(JNIEnv* env, jclass, jint n) {
  using Clock = std::chrono::steady_clock;
  auto percentiles = [](std::vector<float>& v) {
    std::sort(v.begin(), v.end());
    return std::pair<float, float>(v[v.size() / 2], v[std::min(v.size() - 1, v.size() * 99 / 100)]);
  };
  std::vector<float> reads, writes;
  for (int i = 0; i < std::max(1, int(n)); ++i) {
    auto t0 = Clock::now();
    volatile int value = KestuUtil::GetPrefInt("bench_int", 0);
    auto t1 = Clock::now();
    KestuUtil::SetPrefInt("bench_int", value + 1);
    auto t2 = Clock::now();
    reads.push_back(float(std::chrono::duration_cast<std::chrono::nanoseconds>(t1 - t0).count()));
    writes.push_back(float(std::chrono::duration_cast<std::chrono::nanoseconds>(t2 - t1).count()));
  }
  auto [readMedian, readP99] = percentiles(reads);
  auto [writeMedian, writeP99] = percentiles(writes);
  return FloatArray(env, {readMedian, readP99, writeMedian, writeP99});
}

}  // extern "C"
