// Benchmarks of the promotion list: parsing 1,000 lines, frame times while the list's server stalls,
// and the time from the request to the last icon decoded with a local server.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/Globals.h"
#include "base/KestuUtil.h"
#include "base/Startup.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/HttpClient.h"
#include "engine/Log.h"
#include "engine/MainThreadQueue.h"
#include "engine/Scene.h"
#include "engine/Texture.h"
#include "menus/BackgroundLayer.h"
#include "menus/CommonLayer.h"
#include "promo/CrossPromo.h"
#include "support/FakeHost.h"
#include "support/LoopbackHttpServer.h"
#include "support/Support.h"

namespace {

using Clock = std::chrono::steady_clock;
using Server = testsupport::LoopbackHttpServer;

std::string List(int lines) {
  std::string text = "zentaro|1.0.0|Zentaro|kestu.zentaro|Guess the colors|Color puzzles|100|100|30\n";
  for (int i = 1; i < lines; ++i) {
    const std::string id = "game" + std::to_string(i);
    text += id + "|1.0|Game " + std::to_string(i) + "|kestu." + id + "|A sibling game|Puzzles|||\n";
  }
  return text;
}

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// GetValidApps over a list of 1,000 lines. Arg 0: every game promoted (its icon request is handed to a
// client that was shut down, so it is dropped at once); arg 1: every game installed (no icon requests).
void BM_ParseList1000(benchmark::State& state) {
  testsupport::ScopedFakeHost fake;
  engine::setLogSink([](const std::string&) {});
  engine::HttpClient client;
  client.shutdown();
  CrossPromo::ResetList();
  CrossPromo::SetHttpClient(&client);
  CrossPromo::SetIconBaseUrl("http://127.0.0.1:9/");
  if (state.range(0) == 1)
    for (int i = 1; i < 1000; ++i) fake->m_installed.insert("kestu.game" + std::to_string(i));
  StrAllApps = List(1000);
  for (auto _ : state) {
    CrossPromo::GetValidApps();
    benchmark::DoNotOptimize(AllApps.size());
  }
  state.counters["apps"] = double(AllApps.size());
  CrossPromo::SetHttpClient(nullptr);
  CrossPromo::ResetList();
  engine::setLogSink(nullptr);
}
BENCHMARK(BM_ParseList1000)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// A stand-in screen with a picture moving (so every frame draws), frames run back to back in real time.
struct Stage {
  testsupport::ScopedFakeHost fake;
  engine::RefPtr<engine::Scene> scene;
  Stage() {
    engine::setLogSink([](const std::string&) {});
    engine::Director::resetInstance();
    engine::TextureCache::instance().removeAllTextures();
    engine::FileUtils::instance().setAssetRoot(testsupport::AssetDir());
    engine::Director::instance().createHeadlessView(1080, 1920);
    DeviceSize = 5.0f;
    Startup::ComputeMetrics(1080, 1920);
    Startup::ComputeBorders(1080);
    KestuUtil::InitStrings();
    fake->m_bools["play_sfx"] = false;
    scene = engine::Scene::create();
    BackgroundLayer::AddStripedBackground(scene.get());
    scene->addChild(CommonLayer::create(scene.get(), nullptr), 500);
    // A logo gliding to and fro: every frame draws.
    auto logo = KestuUtil::GetScaledSprite("logo_top.png", MyScaleFull, false);
    logo->setPosition(Width / 2, Height * 0.6f);
    auto glide = engine::MoveBy::create(1.0f, engine::Vec2(200, 0));
    logo->runAction(engine::RepeatForever::create(engine::Sequence::create({glide, glide->reverse()})));
    scene->addChild(logo.get());
    engine::Director::instance().runWithScene(scene.get());
    engine::Director::instance().stepFrames(2);
  }
  ~Stage() {
    scene = nullptr;
    engine::Director::resetInstance();
    engine::setLogSink(nullptr);
  }
  // Frame times (ms) over the given real time.
  std::vector<double> Frames(double seconds, const std::function<bool()>& stop = nullptr) {
    std::vector<double> times;
    const auto end = Clock::now() + std::chrono::duration<double>(seconds);
    while (Clock::now() < end && !(stop && stop())) {
      const auto t0 = Clock::now();
      engine::Director::instance().tick(1.0f / 60);
      times.push_back(Ms(Clock::now() - t0));
    }
    return times;
  }
};

double Max(const std::vector<double>& v) { return v.empty() ? 0 : *std::max_element(v.begin(), v.end()); }
// The value below which the fraction q of the frames lie.
double Quantile(std::vector<double> v, double q) {
  if (v.empty()) return 0;
  const size_t k = std::min(v.size() - 1, size_t(q * double(v.size())));
  std::nth_element(v.begin(), v.begin() + long(k), v.end());
  return v[k];
}

// The longest frame while the list's server answers nothing for 5 s, against the same frames with
// no request at all.
void BM_FramesWhileListStalls(benchmark::State& state) {
  Server server;
  for (auto _ : state) {
    Stage stage;
    const std::vector<double> ordinary = stage.Frames(5.0);
    engine::HttpClient client;
    CrossPromo::ResetList();
    CrossPromo::SetHttpClient(&client);
    server.Set("/cross_android.txt", Server::Stalled(Server::Stall::BeforeHeaders, List(4), 5.0));
    CrossPromo::SetListUrl(server.Url("/cross_android.txt"));
    CrossPromo::GetCrossPromo();
    const std::vector<double> stalled = stage.Frames(5.0);
    state.counters["ordinary_max_ms"] = Max(ordinary);
    state.counters["ordinary_median_ms"] = Quantile(ordinary, 0.5);
    state.counters["ordinary_p99_ms"] = Quantile(ordinary, 0.99);
    state.counters["stalled_max_ms"] = Max(stalled);
    state.counters["stalled_median_ms"] = Quantile(stalled, 0.5);
    state.counters["stalled_p99_ms"] = Quantile(stalled, 0.99);
    state.counters["stalled_frames"] = double(stalled.size());
    client.shutdown();
    CrossPromo::SetHttpClient(nullptr);
    CrossPromo::ResetList();
  }
}
BENCHMARK(BM_FramesWhileListStalls)->Iterations(1)->Unit(benchmark::kMillisecond);

// From GetCrossPromo to the last of three icons decoded, over a local server, one frame per drain.
void BM_ListToLastIcon(benchmark::State& state) {
  Server server;
  Stage stage;
  server.Set("/cross_android.txt",
             Server::Ok(List(1) + "tilebloom|1|T|kestu.t|x|y\ndotmeadow|1|D|kestu.d|x|y\n"
                                  "mosspath|1|M|kestu.m|x|y\n"));
  for (const char* id : {"tilebloom", "dotmeadow", "mosspath"})
    server.Set(std::string("/") + id + ".jpg",
               Server::Ok(engine::FileUtils::instance().readText(std::string("crosspromo/") + id + ".jpg")));
  engine::HttpClient client;
  CrossPromo::SetHttpClient(&client);
  for (auto _ : state) {
    CrossPromo::ResetList();
    CrossPromo::SetHttpClient(&client);
    CrossPromo::SetListUrl(server.Url("/cross_android.txt"));
    const auto t0 = Clock::now();
    CrossPromo::GetCrossPromo();
    auto loaded = [] {
      int n = 0;
      for (const MyApp& app : AllApps) n += app.m_loaded;
      return n;
    };
    while (loaded() < 3 && Clock::now() - t0 < std::chrono::seconds(10)) {
      engine::MainThreadQueue::instance().waitForWork(std::chrono::milliseconds(5));
      engine::Director::instance().tick(1.0f / 60);
    }
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - t0).count());
  }
  client.shutdown();
  CrossPromo::SetHttpClient(nullptr);
  CrossPromo::ResetList();
}
BENCHMARK(BM_ListToLastIcon)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
