// The share picture: composing the 1200 x 630 picture of a puzzle, and composing it and saving the PNG.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "base/Globals.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "game/PictureShare.h"
#include "model/MyGame.h"
#include "model/MyPics.h"

namespace {

// Times the composing of a share picture, alone and together with saving it as a file. Both
// benchmarks take the same fixture from Shared(), which sets up the asset root, a headless
// 1080x1920 view, a temporary folder and one game. The asset root and the view are set before the
// game is built.
struct Fixture {
  Fixture() {
    engine::setLogToStderr(false);
    engine::FileUtils::instance().setAssetRoot(ZENTARO_TEST_ASSETS);
    engine::Director::instance().createHeadlessView(1080, 1920);
    std::string tmpl = (std::filesystem::temp_directory_path() / "zentaro-bench-share-XXXXXX").string();
    folder = mkdtemp(tmpl.data()) ? tmpl : "/tmp";
    pics = std::make_unique<MyPics>("apple", 1, "Apple", std::vector<RgbColor>{{211, 47, 47}, {91, 160, 46}},
                                    std::vector<RgbColor>(6, RgbColor(253, 216, 53)),
                                    std::vector<std::string>{"Red", "Green"});
    game = std::make_unique<MyGame>(*pics, 1);
  }
  ~Fixture() {
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
  }
  std::string folder;
  std::unique_ptr<MyPics> pics;
  std::unique_ptr<MyGame> game;
};

// Built on the first call, inside a benchmark but before its timed loop, and destroyed at exit.
Fixture& Shared() {
  static Fixture fixture;
  return fixture;
}

void BM_ComposeSharePicture(benchmark::State& state) {
  Fixture& f = Shared();
  for (auto _ : state) benchmark::DoNotOptimize(PictureShare::ComposePicture(*f.game));
}
BENCHMARK(BM_ComposeSharePicture)->Unit(benchmark::kMillisecond);

void BM_ComposeAndSaveSharePicture(benchmark::State& state) {
  Fixture& f = Shared();
  const std::string path = f.folder + "/57.png";
  // Each pass writes over the same path, and a failed save ends the benchmark with an error
  // instead of a time.
  for (auto _ : state) {
    engine::RefPtr<engine::RenderTexture> picture = PictureShare::ComposePicture(*f.game);
    if (!picture || !picture->saveToFile(path)) return state.SkipWithError("picture not saved");
  }
}
BENCHMARK(BM_ComposeAndSaveSharePicture)->Unit(benchmark::kMillisecond);

}  // namespace
