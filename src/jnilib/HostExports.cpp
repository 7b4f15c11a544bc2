// The host's callbacks into the game, forwarded to HostCallbacks.
#include <jni.h>

#include "engine/jni/EngineJni.h"
#include "frame/HostCallbacks.h"

using engine::jni::toUtf8;

extern "C" {

// The Java VM finds these functions by their exported names, made of package, class and method, so
// renaming one side alone breaks the binding. Strings are converted to UTF-8 before forwarding,
// because the JNI references are valid only until the native method returns.
JNIEXPORT void JNICALL Java_kestu_zentaro_KestuUtil_jniInit(JNIEnv* env, jclass, jstring versionName,
                                                            jfloat density, jfloat deviceSize,
                                                            jstring mainFolder) {
  HostCallbacks::Init(toUtf8(env, versionName), density, deviceSize, toUtf8(env, mainFolder));
}

JNIEXPORT void JNICALL Java_kestu_zentaro_ZentaroActivity_CPlusOnResume(JNIEnv*, jclass) {
  HostCallbacks::OnResume();
}

JNIEXPORT void JNICALL Java_kestu_zentaro_ZentaroActivity_CPlusOnInstall(JNIEnv*, jclass) {
  HostCallbacks::OnInstall();
}

JNIEXPORT void JNICALL Java_kestu_zentaro_AdManager_OnCompleteRewardedVideo(JNIEnv*, jclass) {
  HostCallbacks::OnCompleteRewardedVideo();
}

JNIEXPORT void JNICALL Java_kestu_zentaro_KestuUtil_PostNotification(JNIEnv* env, jclass, jstring name,
                                                                     jstring text, jboolean mainThread) {
  // Comparing with JNI_FALSE turns the Java boolean into a C++ bool, any non-zero value counting
  // as true.
  HostCallbacks::PostNotification(toUtf8(env, name), toUtf8(env, text), mainThread != JNI_FALSE);
}

JNIEXPORT void JNICALL Java_kestu_zentaro_ZentaroActivity_FacebookCallback(JNIEnv* env, jclass,
                                                                           jstring result) {
  HostCallbacks::FacebookCallback(toUtf8(env, result));
}

}  // extern "C"
