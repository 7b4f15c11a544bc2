// The screens' review sheet: runs every registered state on a fresh headless stage at each sheet
// size and saves one PNG per state and size.
// Usage: screens_review_sheet OUTPUT_DIR [--size WxH] [--only NAME] [--assets DIR] [--compare-cache FRAMES]
// With --compare-cache each state then runs FRAMES more frames, and every fifth one drawn through the
// still-layer cache must match the same frame drawn directly (StillCacheCheck.h).
#include "screens/ReviewHarness.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "base/Globals.h"
#include "base/KestuUtil.h"
#include "base/MyLevel.h"
#include "base/Random48.h"
#include "base/Startup.h"
#include "base/WallClock.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/NotificationCenter.h"
#include "engine/Renderer.h"
#include "engine/Texture.h"
#include "frame/GameApp.h"
#include "model/MyPics.h"
#include "support/ScreenStage.h"
#include "support/StillCacheCheck.h"
#include "toolkit/Fonts.h"
#include "toolkit/SceneStack.h"

namespace review {
namespace {

struct Entry {
  std::string name;
  StateFn build;
};

std::vector<Entry>& Registry() {
  static std::vector<Entry> entries;
  return entries;
}

struct SheetSize {
  int width, height;
  float deviceSize;
};

// 11 April 2013 10:00 UTC plus 100 days: a fixed wall clock for every state.
constexpr double kClock = 1365674400.0 + 100 * 86400;

void PrepareStage(const SheetSize& size, const std::string& assets) {
  // The last state's process state goes as a whole (observers, stack, catalogue, globals...).
  testsupport::OpenHeadlessStage(size.width, size.height, size.deviceSize, assets);
  testsupport::FixClockUtc(kClock, 7);
  VisualRandom::Seed(1);
  testsupport::LoadFontsAndStrings();
  MyLevel::ParseLevels(KestuUtil::ReadFile("pics.txt"), 11, 4, 2013);
  GameApp::RegisterScreens();

  PicNo = 1;
  VersionName = "1.0.0";
  MyLevel::SetNoLives(3);
  NoHints = {3, 3, 0, 0};
  MyLevel::SetNoHints();
}

}  // namespace

bool AddState(const std::string& name, StateFn build) {
  Registry().push_back({name, std::move(build)});
  return true;
}

bool CompareCache(const std::string& name, int frames, int& cachedFrames) {
  const testsupport::StillCacheDiff diff = testsupport::CompareStillCache(frames, 5);
  cachedFrames += diff.cachedFrames;
  const bool ok = !diff.sizeMismatch && diff.maxChannel <= testsupport::kStillCacheTolerance;
  std::printf(
      "%s %s: %d frames compared, %d drawn from the cache, largest channel difference %d, %ld pixels "
      "differ\n",
      ok ? "same" : "DIFFERENT", name.c_str(), diff.frames, diff.cachedFrames, diff.maxChannel, diff.pixels);
  return ok;
}

}  // namespace review

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s OUTPUT_DIR [--size WxH] [--only NAME] [--assets DIR]\n", argv[0]);
    return 2;
  }
  std::string out = argv[1];
  std::string assets = ZENTARO_REVIEW_ASSETS;
  std::string only;
  int compareFrames = 0;
  std::vector<review::SheetSize> sizes = {{1080, 1920, 5.0f}, {540, 960, 5.0f}, {1536, 2048, 9.7f}};
  for (int i = 2; i + 1 < argc; i += 2) {
    std::string option = argv[i], value = argv[i + 1];
    if (option == "--assets") {
      assets = value;
    } else if (option == "--only") {
      only = value;
    } else if (option == "--compare-cache") {
      compareFrames = std::atoi(value.c_str());
    } else if (option == "--size") {
      int w = 0, h = 0;
      if (std::sscanf(value.c_str(), "%dx%d", &w, &h) != 2 || w <= 0 || h <= 0) {
        std::fprintf(stderr, "bad size %s\n", value.c_str());
        return 2;
      }
      std::vector<review::SheetSize> kept;
      for (const auto& s : sizes)
        if (s.width == w && s.height == h) kept.push_back(s);
      sizes = kept.empty() ? std::vector<review::SheetSize>{{w, h, 5.0f}} : kept;
    } else {
      std::fprintf(stderr, "unknown option %s\n", option.c_str());
      return 2;
    }
  }
  std::error_code ec;
  std::filesystem::create_directories(out, ec);
  int failures = 0, drawn = 0, cachedFrames = 0;
  for (const review::Entry& entry : review::Registry()) {
    if (!only.empty() && entry.name != only) continue;
    for (const review::SheetSize& size : sizes) {
      testsupport::ScopedFakeHost fake;
      fake->m_bools["play_sfx"] = false;
      review::PrepareStage(size, assets);
      // REVIEW_DOWNSCALED_COPIES=off draws every picture from its full size (the crops' "before").
      if (const char* copies = std::getenv("REVIEW_DOWNSCALED_COPIES");
          copies && std::string(copies) == "off")
        engine::Director::instance().renderer()->setDownscaledCopies(false);
      review::Stage stage{&fake.host(), size.width, size.height, size.deviceSize};
      entry.build(stage);
      const std::string path = out + "/" + entry.name + "-" + std::to_string(size.width) + "x" +
                               std::to_string(size.height) + ".png";
      if (engine::Director::instance().saveScreenshot(path)) {
        ++drawn;
      } else {
        std::fprintf(stderr, "could not save %s\n", path.c_str());
        ++failures;
      }
      if (compareFrames > 0)
        failures += review::CompareCache(entry.name, compareFrames, cachedFrames) ? 0 : 1;
      testsupport::ClearStage();
    }
  }
  std::printf("screens review: %d pictures in %s\n", drawn, out.c_str());
  if (compareFrames > 0 && cachedFrames == 0) {
    std::fprintf(stderr, "still-layer cache: no compared frame used the cache\n");
    ++failures;
  }
  return failures == 0 && drawn > 0 ? 0 : 1;
}
