// JniUtils: the game's calls into the host application's static Java methods.
#pragma once
#include <jni.h>

#include <string>

#include "host/HostCalls.h"

// Every function gets the calling thread's environment, finds the host class and the static
// method by name and signature, converts its arguments (text as UTF-16, so any UTF-8 arrives
// intact), calls, and returns the converted result. When the host cannot be reached, or the Java
// method throws (the exception is logged and cleared), a read gives its default or the neutral
// value (false, "") and a request is dropped; each failure writes one log line.
class JniUtils {
 public:
  // The calling thread's environment, attaching the thread when needed; null with a log line.
  static JNIEnv* AcquireJniEnv();

  // Finds the four host classes by path and keeps global references. Called from JNI_OnLoad: a
  // thread the host attached natively later finds only system classes by path.
  static void CacheHostClasses(JNIEnv* env);

  // One function per operation of host/HostCalls.h, named after the JniUtils column with "JNI"
  // appended: GetPrefStringJNI, ..., ShareFacebookJNI, AWS_UploadJNI.
#define ZENTARO_JNI_DECLARE(Result, Name, Params, Args, Fallback, JavaClass, Signature, JniName) \
  static Result JniName##JNI Params;
  ZENTARO_HOST_CALLS(ZENTARO_JNI_DECLARE)
#undef ZENTARO_JNI_DECLARE
};
