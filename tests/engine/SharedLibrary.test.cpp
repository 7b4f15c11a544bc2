// Libraries opened by soname: the one that loads, the feature off when none does, missing functions.
#include "engine/SharedLibrary.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Log.h"

using namespace engine;

namespace {

class SharedLibraryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setLogSink([this](const std::string& line) { logged.push_back(line); });
  }
  void TearDown() override { setLogSink(nullptr); }
  std::vector<std::string> logged;
};

TEST_F(SharedLibraryTest, TheFirstSonameThatLoadsIsKeptQuietly) {
  const SharedLibrary lib =
      SharedLibrary::open("sound effects", {"libzentaro-absent.so.9", "libSDL2_mixer-2.0.so.0"});
  ASSERT_TRUE(lib.loaded());
  EXPECT_STREQ(lib.soname(), "libSDL2_mixer-2.0.so.0");
  EXPECT_NE(lib.symbol("Mix_OpenAudioDevice"), nullptr);
  EXPECT_TRUE(logged.empty());
  EXPECT_EQ(lib.symbol("Mix_NoSuchFunction"), nullptr);
  ASSERT_EQ(logged.size(), 1u);
  EXPECT_NE(logged[0].find("Mix_NoSuchFunction"), std::string::npos) << logged[0];
}

TEST_F(SharedLibraryTest, NoLoadableSonameTurnsTheFeatureOffWithOneLine) {
  const SharedLibrary lib =
      SharedLibrary::open("network requests", {"libzentaro-absent.so.9", "libzentaro-absent.so.8"});
  EXPECT_FALSE(lib.loaded());
  EXPECT_EQ(lib.symbol("curl_easy_init"), nullptr);
  ASSERT_EQ(logged.size(), 1u);
  EXPECT_NE(logged[0].find("network requests are off"), std::string::npos) << logged[0];
  EXPECT_NE(logged[0].find("libzentaro-absent.so.9"), std::string::npos) << logged[0];
}

}  // namespace
