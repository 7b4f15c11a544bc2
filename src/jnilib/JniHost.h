// JniHost: the host interface over JniUtils, installed when a Java VM loads the library.
#pragma once
#include "host/Host.h"
#include "jnilib/JniUtils.h"

// Each operation of host/HostCalls.h is its one JniUtils call.
class JniHost final : public Host {
 public:
  // The one instance, installed by JNI_OnLoad.
  static JniHost& instance();

#define ZENTARO_JNI_HOST_METHOD(Result, Name, Params, Args, Fallback, JavaClass, Signature, JniName) \
  Result Name Params override { return JniUtils::JniName##JNI Args; }
  ZENTARO_HOST_CALLS(ZENTARO_JNI_HOST_METHOD)
#undef ZENTARO_JNI_HOST_METHOD
};
