// The overlays' review sheet: draws each dialog, shop, toast and reward-dialog state headless over a
// stand-in screen and saves one PNG per state and size.
// Usage: menus_review_sheet OUTPUT_DIR [ASSET_DIR]
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "base/Globals.h"
#include "base/KestuUtil.h"
#include "base/Startup.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"
#include "engine/Texture.h"
#include "menus/BackgroundLayer.h"
#include "menus/CommonLayer.h"
#include "promo/CrossPromo.h"
#include "support/FakeHost.h"
#include "support/StillCacheCheck.h"

namespace {

struct Size {
  int width, height;
  float deviceSize;
};

// What a build function may reach. The pointers own nothing and are valid only during the Draw
// call that made them.
struct Screen {
  engine::Scene* scene;
  CommonLayer* common;
  CrossPromo* promo;
  testsupport::FakeHost* host;
};

// The name becomes part of the file name, so two states with the same name would overwrite each
// other's picture.
struct State {
  const char* name;
  std::function<void(Screen&)> build;
  double seconds;  // time run before the picture
};

const std::vector<State>& States() {
  static const std::vector<State> states = {
      {"dialog_message_long_title",
       [](Screen& s) {
         // Buttons are given as one text split at "|". The last argument puts them below each
         // other when true.
         s.common->GetDialog()->Show(DialogMessage, "A brand new version of the game is waiting for you",
                                     "msg_new_version_text", "msg_update|msg_cancel", false);
       },
       0.5},
      {"dialog_rating", [](Screen& s) { DialogLayer::CheckRateApp(s.common->GetDialog()); }, 0.5},
      {"dialog_stacked",
       [](Screen& s) {
         // Opens a second dialog while the first is still up, to show how the two are handled
         // together.
         DialogLayer::CheckRateApp(s.common->GetDialog());
         s.common->GetDialog()->Show(DialogMessage, "msg_new_version", "msg_new_version_text",
                                     "msg_update|msg_cancel", false);
       },
       0.5},
      {"dialog_vertical_buttons",
       [](Screen& s) {
         s.common->GetDialog()->Show(DialogMessage, "Three choices", "Pick one of the buttons below.",
                                     "msg_ok|msg_update|msg_cancel", true);
       },
       0.5},
      {"shop_four_offers", [](Screen& s) { s.common->GetShop()->Show("hnt_lives", false); }, 0.5},
      {"shop_video_only",
       [](Screen& s) {
         // Marks the rating, Facebook and sharing rewards as already earned, which leaves the
         // video offer. The sharing key ends in PicNoPlay, so with "12" it is shared_fb_12; Draw
         // sets that value before calling this.
         s.host->m_bools["EarnedRateApp"] = true;
         s.host->m_bools["EarnedFacebook"] = true;
         s.host->m_bools["shared_fb_" + PicNoPlay] = true;
         s.common->GetShop()->Show("hnt_lives", false);
       },
       0.5},
      {"shop_add_hints", [](Screen& s) { s.common->GetShop()->Show("hnt_add", false); }, 0.5},
      {"toast_three_lines",
       [](Screen&) {
         // Each "|" starts a new line in the toast, which gives three here.
         KestuUtil::ShowToast("You have earned a free life!|Come back tomorrow|for the next daily challenge");
       },
       1.0},
      {"reward_hnt_add",
       [](Screen& s) { s.promo->HintAwarded("LEVEL UP!", "You have earned 2 hints!", "hnt_add", 2); }, 2.0},
      {"reward_hnt_remove",
       [](Screen& s) {
         s.promo->HintAwarded("DAILY CHALLENGE UNLOCKED!", "Come back every day!", "hnt_remove", 0);
       },
       2.0},
      {"reward_hnt_lives",
       [](Screen& s) {
         s.promo->HintAwarded("FREE LIVES!", "You have earned 3 free lives!", "hnt_lives", 3);
       },
       2.0},
  };
  return states;
}

int g_cachedFrames = 0;  // compared frames that used the cache, over every state

bool Draw(const Size& size, const State& state, const std::string& outDir, int compareFrames) {
  // Director and textures are dropped first, so nothing from the previous state or size carries
  // over into this picture.
  engine::Director::resetInstance();
  engine::TextureCache::instance().removeAllTextures();
  engine::Director& director = engine::Director::instance();
  if (!director.createHeadlessView(size.width, size.height)) return false;
  // REVIEW_DOWNSCALED_COPIES=off draws every picture from its full size (the crops' "before").
  if (const char* copies = std::getenv("REVIEW_DOWNSCALED_COPIES"); copies && std::string(copies) == "off")
    director.renderer()->setDownscaledCopies(false);
  // The metrics come before any node is made, because the nodes below are placed and scaled by
  // Width, Height and MyScaleFull.
  DeviceSize = size.deviceSize;
  Startup::ComputeMetrics(float(size.width), float(size.height));
  Startup::ComputeBorders(float(size.width));

  testsupport::ScopedFakeHost host;
  host->m_bools["play_sfx"] = false;
  // Fixed values for the globals, so that the same state gives the same picture whichever states
  // were drawn before it.
  PctUser = 10;
  PctStore = PctFacebook = 100;
  PicNoPlay = "12";
  NoLives = 2;
  NoHints = {4, 1, 0, 0};

  auto scene = engine::Scene::create();
  KestuUtil::AddRect(scene.get(), engine::Rect(0, 0, Width, Height), RgbColor(0xD2, 0xE7, 0xB1), 0, true);
  BackgroundLayer::AddStripedBackground(scene.get());
  // Without the logo picture the screen is simply drawn without it.
  if (auto logo = KestuUtil::GetScaledSprite("logo_top.png", MyScaleFull, false)) {
    logo->setPosition(Width / 2, Height * 0.62f);
    scene->addChild(logo.get());
  }
  auto promo = CrossPromo::create(scene.get(), nullptr);
  scene->addChild(promo, 20);
  auto common = CommonLayer::create(scene.get(), [](engine::Ref*) {});
  // The higher order puts the dialogs, shop and toasts above the reward dialog at 20.
  scene->addChild(common, 500);
  director.runWithScene(scene.get());
  // The scene has to be running before the state opens its overlay on it.
  director.stepFrames(2);

  Screen screen{scene.get(), common.get(), promo.get(), &host.host()};
  state.build(screen);
  director.stepSeconds(state.seconds);
  director.drawScene();
  const std::string path = outDir + "/" + state.name + "_" + std::to_string(size.width) + "x" +
                           std::to_string(size.height) + ".png";
  const bool saved = director.saveScreenshot(path);
  std::printf("%s %s\n", saved ? "saved" : "FAILED", path.c_str());
  bool same = true;
  // Comes after the screenshot, because the comparison runs further frames and would change the
  // picture.
  if (compareFrames > 0) {
    const testsupport::StillCacheDiff diff = testsupport::CompareStillCache(compareFrames, 5);
    // Small differences up to the tolerance pass. A different picture size fails whatever the
    // pixels are.
    same = !diff.sizeMismatch && diff.maxChannel <= testsupport::kStillCacheTolerance;
    g_cachedFrames += diff.cachedFrames;
    std::printf(
        "%s %s: %d frames compared, %d drawn from the cache, largest channel difference %d, %ld pixels "
        "differ\n",
        same ? "same" : "DIFFERENT", state.name, diff.frames, diff.cachedFrames, diff.maxChannel,
        diff.pixels);
  }
  engine::Director::resetInstance();
  return saved && same;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s OUTPUT_DIR [ASSET_DIR] [--compare-cache FRAMES]\n", argv[0]);
    return 2;
  }
  // --compare-cache FRAMES: each state at the phone size only, then FRAMES more frames of which every
  // fifth, drawn through the still-layer cache, must match the same frame drawn directly.
  int compareFrames = 0;
  // The option must be the last two arguments. They are cut off before the asset folder is read:
  // "out --compare-cache 60" has argc 4, falls to 2 and uses the default assets.
  if (argc > 3 && std::string(argv[argc - 2]) == "--compare-cache") {
    // Text that is no number gives 0, which means a normal run without comparison.
    compareFrames = std::atoi(argv[argc - 1]);
    argc -= 2;
  }
  const std::string assets = argc > 2 ? argv[2] : ZENTARO_REVIEW_ASSETS;
  std::error_code error;
  std::filesystem::create_directories(argv[1], error);
  // The asset root has to be set before the texts and fonts are loaded.
  engine::FileUtils::instance().setAssetRoot(assets);
  KestuUtil::InitStrings();
  KestuUtil::InitFonts();
  const Size sizes[] = {{1080, 1920, 5.0f}, {540, 960, 5.0f}, {1536, 2048, 9.7f}};
  bool ok = true;
  for (const Size& size : sizes) {
    if (compareFrames > 0 && size.width != 540) continue;
    // Draw stands before ok, so the remaining states are still drawn after one has failed.
    for (const State& state : States()) ok = Draw(size, state, argv[1], compareFrames) && ok;
  }
  // If no frame came from the cache, the comparison has shown nothing, so the run counts as
  // failed.
  if (compareFrames > 0 && g_cachedFrames == 0) {
    std::fprintf(stderr, "still-layer cache: no compared frame used the cache\n");
    ok = false;
  }
  return ok ? 0 : 1;
}
