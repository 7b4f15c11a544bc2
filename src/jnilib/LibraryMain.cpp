// The shared library's load hook: records the host's VM with the engine and installs the game.
#include <jni.h>

#include "engine/Log.h"
#include "engine/jni/EngineJni.h"
#include "frame/GameApp.h"

extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
  engine::jni::setJavaVM(vm);
  GameApp::Install();
  engine::log("JNI_OnLoad: library loaded, JNI version 1.4");
  return JNI_VERSION_1_4;
}
