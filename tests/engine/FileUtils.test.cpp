// Asset lookup under the search roots: found, missing, and names that try to leave the roots.
#include "engine/FileUtils.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/Log.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

void writeFile(const fs::path& p, const std::string& text) {
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << text;
}

class FileUtilsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    base = fs::temp_directory_path() / ("zentaro_fileutils_" + std::to_string(getpid()) + "_" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(base);
    writeFile(base / "assets/a.txt", "alpha");
    writeFile(base / "assets/gfx/b.png", std::string("\x89PNG\0\x01", 6));
    writeFile(base / "extra/only_extra.txt", "extra");
    writeFile(base / "extra/a.txt", "shadowed");
    writeFile(base / "secret.txt", "outside");
    writeFile(base / "assets_sibling/x.txt", "sibling");
    files.setAssetRoot((base / "assets").string());
    files.addSearchRoot((base / "extra").string());
    setLogSink([this](const std::string& line) { logged.push_back(line); });
  }
  void TearDown() override {
    setLogSink(nullptr);
    fs::remove_all(base);
  }

  fs::path base;
  FileUtils files;
  std::vector<std::string> logged;
};

TEST_F(FileUtilsTest, NamesResolveInsideTheRootsAndNeverOutside) {
  struct Case {
    std::string name;
    std::string expected;  // relative to base, "" = refused or missing
  };
  const Case cases[] = {
      {"a.txt", "assets/a.txt"},  // first root wins
      {"gfx/b.png", "assets/gfx/b.png"},
      {"./gfx/../a.txt", "assets/a.txt"},  // ".." that stays inside is fine
      {"only_extra.txt", "extra/only_extra.txt"},
      {"missing.txt", ""},
      {"gfx", ""},  // a folder is not a file
      {"", ""},
      {"../secret.txt", ""},
      {"gfx/../../secret.txt", ""},
      {"../assets_sibling/x.txt", ""},  // a sibling sharing the root's name prefix
      {(base / "secret.txt").string(), ""},
      {"/etc/passwd", ""},
      {(base / "assets/gfx/b.png").string(), "assets/gfx/b.png"},  // already a full path under a root
      {(base / "assets/gfx/../../secret.txt").string(), ""},
  };
  for (const auto& c : cases) {
    const std::string expected = c.expected.empty() ? "" : (base / c.expected).string();
    EXPECT_EQ(files.fullPathForFilename(c.name), expected) << c.name;
    EXPECT_EQ(files.fileExists(c.name), !c.expected.empty()) << c.name;
  }
}

TEST_F(FileUtilsTest, ReadsWholeFilesAndLogsOneLinePerMissingName) {
  EXPECT_EQ(files.readText("a.txt"), "alpha");
  EXPECT_EQ(files.readBytes("gfx/b.png"), (std::vector<uint8_t>{0x89, 'P', 'N', 'G', 0, 1}));
  EXPECT_TRUE(logged.empty());
  EXPECT_EQ(files.readText("../secret.txt"), "");
  EXPECT_TRUE(files.readBytes("nope.bin").empty());
  EXPECT_FALSE(files.fileExists("nope.bin"));  // probing does not log
  ASSERT_EQ(logged.size(), 2u);
  EXPECT_NE(logged[0].find("refused \"../secret.txt\""), std::string::npos) << logged[0];
  EXPECT_NE(logged[1].find("cannot find asset \"nope.bin\""), std::string::npos) << logged[1];
}

TEST_F(FileUtilsTest, WritesStayInsideTheWritableFolder) {
  EXPECT_FALSE(files.writeBytes("x.bin", {1}));  // no writable folder yet
  files.setWritablePath((base / "data").string());
  EXPECT_EQ(files.getWritablePath(), (base / "data").string() + "/");
  EXPECT_TRUE(files.writeBytes("share/pic.png", {1, 2, 3}));
  EXPECT_TRUE(files.writeBytes("share/pic.png", {4}));  // replaces
  const std::string written = (base / "data/share/pic.png").string();
  EXPECT_EQ(files.writablePathFor("share/pic.png"), written);
  EXPECT_EQ(files.readBytes(written),
            (std::vector<uint8_t>{4}));  // full paths in the writable folder read back
  EXPECT_FALSE(files.writeBytes("../escape.bin", {1}));
  EXPECT_FALSE(files.writeBytes((base / "escape.bin").string(), {1}));
  EXPECT_FALSE(fs::exists(base / "escape.bin"));
  EXPECT_EQ(files.writablePathFor("../x"), "");
}

}  // namespace

TEST_F(FileUtilsTest, AMissingFileSourceIsAskedOnlyForRelativeMissingNames) {
  std::vector<std::string> asked;
  files.setMissingFileSource([&](const std::string& name) {
    asked.push_back(name);
    if (name != "late/c.txt") return false;
    writeFile(base / "assets/late/c.txt", "arrived");
    return true;
  });
  // Placed by the source: found and read like any other file, and asked for only once.
  EXPECT_EQ(files.readText("late/c.txt"), "arrived");
  EXPECT_EQ(files.readText("late/c.txt"), "arrived");
  // Present files, refused names and absolute paths never reach the source; a source that
  // declines leaves the name missing, with the usual log line.
  EXPECT_EQ(files.readText("a.txt"), "alpha");
  EXPECT_EQ(files.fullPathForFilename("../secret.txt"), "");
  EXPECT_EQ(files.fullPathForFilename((base / "secret.txt").string()), "");
  EXPECT_EQ(files.fullPathForFilename("nowhere.png"), "");
  EXPECT_EQ(asked, (std::vector<std::string>{"late/c.txt", "nowhere.png"}));
  EXPECT_EQ(logged.back(), "FileUtils: cannot find asset \"nowhere.png\"");
  // A source that claims success without placing the file changes nothing.
  files.setMissingFileSource([](const std::string&) { return true; });
  EXPECT_FALSE(files.fileExists("still_missing.txt"));
}
