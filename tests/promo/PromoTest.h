// Shared fixture of the promotion tests: a headless director on the generated assets, a fake host,
// the promotion state reset, a private HTTP client with short limits and a loopback server.
#pragma once
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/Globals.h"
#include "base/KestuUtil.h"
#include "base/Startup.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/HttpClient.h"
#include "engine/MainThreadQueue.h"
#include "engine/NotificationCenter.h"
#include "engine/Scene.h"
#include "engine/Texture.h"
#include "promo/CrossPromo.h"
#include "support/FakeHost.h"
#include "support/LogCapture.h"
#include "support/LoopbackHttpServer.h"
#include "support/ScreenStage.h"
#include "support/Support.h"

namespace promotest {

// A list with this game's own line and the three promoted games of the bundled list.
inline std::string SampleList() {
  return "zentaro|2.1.0|Zentaro|kestu.zentaro|Guess the colors|Color puzzles|40|50|30\n"
         "tilebloom|1.2.0|Tile Bloom|kestu.tilebloom|Grow a garden|Match three|||\n"
         "dotmeadow|2.0.1|Dot Meadow|kestu.dotmeadow|Connect the dots|Relaxing lines|||\n"
         "mosspath|1.0.4|Moss Path|kestu.mosspath|Find the way|Maze puzzles|||\n";
}

inline std::string AssetBytes(const std::string& name) {
  return engine::FileUtils::instance().readText(name);
}

class PromoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(testsupport::OpenHeadlessStage(1080, 1920, 5.0f, testsupport::AssetDir()));
    host().m_bools["play_sfx"] = false;
    host().m_ints["no_lives"] = 1;
    NoLives = 1;
    NoHints = {2, 2, 0, 0};
    engine::HttpOptions options;
    options.totalTimeoutMs = 800;
    options.connectTimeoutMs = 800;
    m_client = std::make_unique<engine::HttpClient>(options);
    CrossPromo::SetHttpClient(m_client.get());
    CrossPromo::SetListUrl(m_server.Url("/cross_android.txt"));
    m_scene = engine::Scene::create();
    director().runWithScene(m_scene.get());
    director().stepFrames(1);
    auto& centre = engine::NotificationCenter::instance();
    for (const char* name : {"onCrossPromoLoaded", "life_balance_changed", "hint_balance_changed"}) {
      std::string n = name;
      centre.addObserver(this, n, [this, n](engine::Ref*) { ++m_posted[n]; });
    }
  }
  void TearDown() override {
    engine::NotificationCenter::instance().removeAllObservers(this);
    m_client->shutdown();
    m_scene = nullptr;
    testsupport::ClearStage();
  }

  engine::Director& director() { return engine::Director::instance(); }
  testsupport::FakeHost& host() { return m_fake.host(); }

  // Runs frames (virtual time) until done() or the requests settle; bounded by 20 s of real time.
  void RunUntil(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!done() && std::chrono::steady_clock::now() < deadline) {
      engine::MainThreadQueue::instance().waitForWork(std::chrono::milliseconds(20));
      director().stepFrames(1);
    }
  }
  // Runs frames until every request has been answered and its answer handled.
  void Settle() {
    RunUntil(
        [this] { return m_client->pendingCount() == 0 && engine::MainThreadQueue::instance().size() == 0; });
    director().stepFrames(1);
  }
  void ServeIcons() {
    for (const char* id : {"tilebloom", "dotmeadow", "mosspath"})
      m_server.Set(std::string("/") + id + ".jpg",
                   testsupport::LoopbackHttpServer::Ok(AssetBytes(std::string("crosspromo/") + id + ".jpg")));
  }
  std::vector<std::string> AppIds() const {
    std::vector<std::string> ids;
    for (const MyApp& app : AllApps) ids.push_back(app.m_id);
    return ids;
  }
  int LoadedIcons() const {
    int n = 0;
    for (const MyApp& app : AllApps) n += app.m_loaded && app.m_icon ? 1 : 0;
    return n;
  }

  testsupport::ScopedFakeHost m_fake;
  testsupport::LogCapture m_log;
  testsupport::LoopbackHttpServer m_server;
  std::unique_ptr<engine::HttpClient> m_client;
  engine::RefPtr<engine::Scene> m_scene;
  std::map<std::string, int> m_posted;
};

}  // namespace promotest
