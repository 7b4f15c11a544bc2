// The engine's JNI support: the recorded Java VM, per-thread environments and string conversion.
#pragma once
#include <jni.h>

#include <optional>
#include <string>
#include <string_view>

namespace engine::jni {

// The VM the host loaded us into; recorded once by the library's load hook.
void setJavaVM(JavaVM* vm);
JavaVM* getJavaVM();

// The calling thread's environment (JNI 1.4). A thread that is not attached yet is attached as a
// daemon named "zentaro native" and detached again when it exits. nullptr (with one log line) when
// no VM was recorded or attaching fails.
JNIEnv* getEnv();

// The host's rendering thread (the engine's main thread): the one that last started the renderer
// or drew a frame.
void markRenderThread();
bool onRenderThread();

// True when a Java exception is pending: it is described to the log and cleared, so the caller can
// go on making JNI calls. `what` names the call in the log line.
bool clearException(JNIEnv* env, const char* what);

// A Java string's text as UTF-8, read as UTF-16 so characters outside the BMP survive.
// A null string gives "".
std::string toUtf8(JNIEnv* env, jstring text);
// A new Java string (a local reference) from UTF-8 text; nullptr when the VM refused (exception cleared).
jstring newString(JNIEnv* env, std::string_view utf8);

}  // namespace engine::jni
