// JniUtils without a Java VM: every read gives its default, every test false, nothing crashes.
#if __has_include("jnilib/JniUtils.h") && __has_include(<jni.h>)
#include "jnilib/JniUtils.h"

#include <gtest/gtest.h>

#include "engine/jni/EngineJni.h"
#include "support/LogCapture.h"

namespace {

// Calls the JniUtils wrappers in a process with no Java VM and checks that reads hand back the
// caller's default, tests answer false, and requests do nothing but log.
TEST(JniUtilsWithoutVm, ReadsGiveTheirDefaultAndRequestsAreDropped) {
  ASSERT_EQ(engine::jni::getJavaVM(), nullptr);
  testsupport::LogCapture log;
  EXPECT_EQ(JniUtils::GetPrefStringJNI("k", "d\xF0\x9F\x8E\xA8"), "d\xF0\x9F\x8E\xA8");
  EXPECT_EQ(JniUtils::GetPrefIntJNI("k", -7), -7);
  EXPECT_TRUE(JniUtils::GetPrefBoolJNI("k", true));
  EXPECT_FALSE(JniUtils::GetPrefBoolJNI("k", false));
  EXPECT_FALSE(JniUtils::CheckAppInstalledJNI("app"));
  EXPECT_FALSE(JniUtils::CheckStoragePermissionJNI());
  JniUtils::SetPrefIntJNI("k", 1);
  JniUtils::ScheduleNotificationJNI(1, 5, "");
  JniUtils::AWS_InitJNI("id", "secret");
  JniUtils::AWS_UploadJNI("a`b");
  // Ten wrapper calls precede this, six reads or tests and four requests, and each logs once.
  EXPECT_EQ(log.countContaining("the Java VM is not available"), 10) << "one line per call";
  // Credentials passed to a dropped call must not reach the log.
  EXPECT_EQ(log.countContaining("secret"), 0);
}

}  // namespace
#endif
