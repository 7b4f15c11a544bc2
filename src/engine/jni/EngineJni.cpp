// The recorded Java VM, thread attachment with detach at thread exit, and Java string conversion.
#include "engine/jni/EngineJni.h"

#include <pthread.h>

#include <atomic>
#include <mutex>
#include <thread>

#include "engine/Log.h"
#include "engine/jni/Utf16.h"

namespace engine::jni {

namespace {
// Gives native code a JNI environment on whichever thread it runs, and converts strings between
// Java and UTF-8. setJavaVM has to record the VM first; getEnv then uses the thread's existing
// attachment or makes one, leaving the VM in a thread-specific key whose destructor detaches at
// thread exit. The render thread's id is kept separately under a mutex.
std::atomic<JavaVM*> s_vm{nullptr};
pthread_key_t s_detachKey;
std::once_flag s_keyOnce;
std::mutex s_renderMutex;
std::thread::id s_renderThread;

// Runs at the exit of a thread that getEnv attached; the key's value is the VM it was attached to.
void detachAtThreadExit(void* value) {
  auto* vm = static_cast<JavaVM*>(value);
  if (vm) vm->DetachCurrentThread();
}

void makeDetachKey() {
  if (pthread_key_create(&s_detachKey, &detachAtThreadExit) != 0)
    log("JNI: no thread key, attached threads stay attached");
}
}  // namespace

void setJavaVM(JavaVM* vm) {
  std::call_once(s_keyOnce, makeDetachKey);
  s_vm.store(vm);
}

JavaVM* getJavaVM() { return s_vm.load(); }

JNIEnv* getEnv() {
  JavaVM* vm = s_vm.load();
  if (!vm) {
    log("JNI: the Java VM is not available");
    return nullptr;
  }
  JNIEnv* env = nullptr;
  jint rc = vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_4);
  if (rc == JNI_OK) return env;
  if (rc == JNI_EDETACHED) {
    char name[] = "zentaro native";
    JavaVMAttachArgs args{JNI_VERSION_1_4, name, nullptr};
    // Attached as a daemon, the thread does not hold up the VM's shutdown.
    if (vm->AttachCurrentThreadAsDaemon(reinterpret_cast<void**>(&env), &args) < 0) {
      log("Failed to get the environment using AttachCurrentThread()");
      return nullptr;
    }
    std::call_once(s_keyOnce, makeDetachKey);
    // Set only for threads attached here; those that were attached already return earlier and are
    // not detached by the key's destructor.
    pthread_setspecific(s_detachKey, vm);
    return env;
  }
  if (rc == JNI_EVERSION) log("JNI interface version 1.4 not supported");
  log("Failed to get the environment using GetEnv()");
  return nullptr;
}

void markRenderThread() {
  std::lock_guard lock(s_renderMutex);
  s_renderThread = std::this_thread::get_id();
}

bool onRenderThread() {
  std::lock_guard lock(s_renderMutex);
  // Until markRenderThread has run, the stored id is the default one, which matches no running
  // thread, so this gives false.
  return s_renderThread == std::this_thread::get_id();
}

bool clearException(JNIEnv* env, const char* what) {
  if (!env->ExceptionCheck()) return false;
  log("JNI: Java exception in %s", what);
  env->ExceptionDescribe();  // prints and clears
  env->ExceptionClear();
  return true;
}

std::string toUtf8(JNIEnv* env, jstring text) {
  if (!text) return "";
  const jsize length = env->GetStringLength(text);
  if (clearException(env, "GetStringLength")) return "";
  const jchar* chars = env->GetStringChars(text, nullptr);
  if (!chars) {
    clearException(env, "GetStringChars");
    return "";
  }
  // The characters are not guaranteed to end in a zero, so the length is passed along. It counts
  // UTF-16 units: one character outside the BMP is 2 units and becomes 4 bytes.
  std::string out =
      utf16ToUtf8(std::u16string_view(reinterpret_cast<const char16_t*>(chars), size_t(length)));
  env->ReleaseStringChars(text, chars);
  return out;
}

jstring newString(JNIEnv* env, std::string_view utf8) {
  const std::u16string units = utf8ToUtf16(utf8);
  // NewString takes UTF-16; NewStringUTF would expect modified UTF-8, which encodes characters
  // outside the BMP differently.
  jstring s = env->NewString(reinterpret_cast<const jchar*>(units.data()), jsize(units.size()));
  if (clearException(env, "NewString")) return nullptr;
  return s;
}

}  // namespace engine::jni
