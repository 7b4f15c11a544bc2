// The shared library's load hook: records the host's VM, caches the host classes, installs the
// JNI host and the game's application object.
#include <jni.h>

#include "engine/Log.h"
#include "engine/jni/EngineJni.h"
#include "frame/GameApp.h"
#include "jnilib/JniHost.h"
#include "jnilib/JniUtils.h"

extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
  engine::jni::setJavaVM(vm);
  // This runs on the thread that loads the library, whose class loader sees the host's classes.
  if (JNIEnv* env = JniUtils::AcquireJniEnv()) JniUtils::CacheHostClasses(env);
  SetHost(&JniHost::instance());
  GameApp::Install();
  engine::log("JNI_OnLoad: library loaded, JNI version 1.4");
  return JNI_VERSION_1_4;
}
