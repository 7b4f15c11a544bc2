// One settings read and one write through the JNI host (the reference host's file store, in an
// embedded JVM) beside the desktop host (SQLite), in the same run.
#include <benchmark/benchmark.h>
#include <jni.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "desktop/DesktopHost.h"
#include "desktop/SettingsStore.h"
#include "engine/Log.h"
#include "engine/jni/EngineJni.h"
#include "jnilib/JniHost.h"
#include "jnilib/JniUtils.h"

namespace {

// The folder is made on the first call and kept for the whole process, so the Java settings in its
// jni subfolder and the desktop database share one parent.
std::string TempFolder() {
  static const std::string folder = [] {
    std::string tmpl = (std::filesystem::temp_directory_path() / "zentaro-bench-XXXXXX").string();
    // mkdtemp replaces the six X characters inside tmpl itself, so tmpl already names the new
    // folder when it is returned. On failure mkdtemp gives null and /tmp is used.
    return std::string(mkdtemp(tmpl.data()) ? tmpl : "/tmp");
  }();
  return folder;
}

// The JVM with the reference host's classes, its settings store opened in a temporary folder.
bool StartJvm() {
  // The static runs the start once and remembers its result, failure included: each benchmark
  // calls StartJvm, and a second JVM cannot be created in the same process.
  static const bool started = [] {
    std::string classPath = std::string("-Djava.class.path=") + ZENTARO_JVM_CLASSES;
    JavaVMOption options[1];
    // optionString is a plain pointer into classPath, which therefore has to live until
    // JNI_CreateJavaVM has returned.
    options[0].optionString = classPath.data();
    JavaVMInitArgs args{};
    args.version = JNI_VERSION_1_8;
    args.nOptions = 1;
    args.options = options;
    JavaVM* vm = nullptr;
    JNIEnv* env = nullptr;
    if (JNI_CreateJavaVM(&vm, reinterpret_cast<void**>(&env), &args) != JNI_OK) return false;
    engine::jni::setJavaVM(vm);
    JniUtils::CacheHostClasses(env);
    jclass activity = env->FindClass("kestu/zentaro/ZentaroActivity");
    jmethodID open =
        activity ? env->GetStaticMethodID(activity, "openSettings", "(Ljava/lang/String;)V") : nullptr;
    if (!open) return false;
    jstring folder = engine::jni::newString(env, TempFolder() + "/jni");
    // The folder has to exist before openSettings is called with its path.
    std::filesystem::create_directories(TempFolder() + "/jni");
    env->CallStaticVoidMethod(activity, open, folder);
    // A Java exception does not unwind C++ code; it stays pending in env until asked for, so a
    // failed open would otherwise pass for a success.
    if (env->ExceptionCheck()) return false;
    env->DeleteLocalRef(folder);
    env->DeleteLocalRef(activity);
    engine::setLogToStderr(false);
    return true;
  }();
  return started;
}

desktop::DesktopHost& Desktop() {
  // Declared before the host that takes it, the store is built first and, as statics go in reverse
  // order, destroyed last.
  static desktop::SettingsStore store(TempFolder() + "/desktop.db");
  static desktop::DesktopHost host(store, {});
  return host;
}

Host& HostOf(int which) {
  if (which == 0) return JniHost::instance();
  return Desktop();
}

void BM_GetPrefInt(benchmark::State& state) {
  if (!StartJvm()) return state.SkipWithError("no JVM");
  Host& host = HostOf(int(state.range(0)));
  // Stored before the timed loop, so that the reads look up a key that was written, not the -1
  // default.
  host.SetPrefInt("LevelNo", 12);
  for (auto _ : state) benchmark::DoNotOptimize(host.GetPrefInt("LevelNo", -1));
  state.SetLabel(state.range(0) == 0 ? "JNI host" : "desktop host");
}

void BM_SetPrefInt(benchmark::State& state) {
  if (!StartJvm()) return state.SkipWithError("no JVM");
  Host& host = HostOf(int(state.range(0)));
  int value = 0;
  for (auto _ : state) host.SetPrefInt("LevelNo", ++value);  // a new value each time: a real write
  state.SetLabel(state.range(0) == 0 ? "JNI host" : "desktop host");
}

void BM_GetPrefString(benchmark::State& state) {
  if (!StartJvm()) return state.SkipWithError("no JVM");
  Host& host = HostOf(int(state.range(0)));
  host.SetPrefString("FinishedPics", "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,s_snowman");
  for (auto _ : state) benchmark::DoNotOptimize(host.GetPrefString("FinishedPics", ""));
  state.SetLabel(state.range(0) == 0 ? "JNI host" : "desktop host");
}

BENCHMARK(BM_GetPrefInt)->Arg(0)->Arg(1);
BENCHMARK(BM_SetPrefInt)->Arg(0)->Arg(1);
BENCHMARK(BM_GetPrefString)->Arg(0)->Arg(1);

}  // namespace
