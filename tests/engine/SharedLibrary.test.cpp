// Libraries opened by soname: the one that loads, the feature off when none does, missing functions.
#include "engine/SharedLibrary.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "engine/Log.h"

using namespace engine;

// Declared only: bound by name from the C library, which has neither.
extern "C" int zentaroAbsentOne(int);
extern "C" int zentaroAbsentTwo(int);

namespace {

#define PRESENT_FUNCTIONS(X) X(strlen) X(atoi)
#define PARTLY_PRESENT_FUNCTIONS(X) X(zentaroAbsentOne) X(strlen) X(zentaroAbsentTwo) X(atoi)
struct PresentApi {
  ENGINE_API(PRESENT_FUNCTIONS)
};
struct PartlyPresentApi {
  ENGINE_API(PARTLY_PRESENT_FUNCTIONS)
};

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

TEST_F(SharedLibraryTest, BindFillsEveryFunctionOrGivesNone) {
  const SharedLibrary libc = SharedLibrary::open("C functions", {"libc.so.6"});
  ASSERT_TRUE(libc.loaded());
  PresentApi present;
  const PresentApi* bound = libc.bind(present);
  ASSERT_EQ(bound, &present);
  EXPECT_EQ(bound->strlen("four"), 4u);
  EXPECT_EQ(bound->atoi("17"), 17);
  EXPECT_TRUE(logged.empty());

  // Each missing name is logged, and the names after a missing one are still looked up.
  PartlyPresentApi partly;
  EXPECT_EQ(libc.bind(partly), nullptr);
  ASSERT_EQ(logged.size(), 2u);
  EXPECT_NE(logged[0].find("zentaroAbsentOne"), std::string::npos) << logged[0];
  EXPECT_NE(logged[1].find("zentaroAbsentTwo"), std::string::npos) << logged[1];
  EXPECT_NE(partly.atoi, nullptr);

  // A library that did not load binds nothing and adds nothing to its one line.
  logged.clear();
  const SharedLibrary absent = SharedLibrary::open("C functions", {"libzentaro-absent.so.9"});
  PresentApi none;
  EXPECT_EQ(absent.bind(none), nullptr);
  EXPECT_EQ(logged.size(), 1u);
  EXPECT_EQ(none.strlen, nullptr);
}

}  // namespace
