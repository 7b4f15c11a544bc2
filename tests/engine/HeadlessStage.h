// Fixture of the engine core tests: a fresh director on a small headless view, captured log lines,
// and a scratch asset folder searched before the shared fixtures.
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include "engine/BMFont.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/ProcessState.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"
#include "engine/Texture.h"
#include "support/Support.h"

class HeadlessStage : public ::testing::Test {
 protected:
  static constexpr int kWidth = 64, kHeight = 48;

  void SetUp() override {
    engine::resetProcessState();
    ASSERT_TRUE(engine::Director::instance().createHeadlessView(kWidth, kHeight));
    engine::setLogSink([this](const std::string& line) {
      std::lock_guard<std::mutex> lock(m_logMutex);
      m_logs.push_back(line);
    });
    m_dir = std::filesystem::temp_directory_path() /
            ("engine-test-" + std::to_string(::getpid()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(m_dir);
    std::filesystem::create_directories(m_dir);
    engine::FileUtils& fu = engine::FileUtils::instance();
    fu.setAssetRoot(m_dir.string());
    fu.addSearchRoot(testsupport::FixturePath(""));
  }

  void TearDown() override {
    engine::resetProcessState();
    engine::setLogSink(nullptr);
    std::error_code ec;
    std::filesystem::remove_all(m_dir, ec);
  }

  // Writes a picture into the scratch asset folder under `name`.
  void writePicture(const std::string& name, const engine::Image& image) {
    std::filesystem::path p = m_dir / name;
    std::filesystem::create_directories(p.parent_path());
    ASSERT_TRUE(image.savePNG(p.string()));
  }
  static engine::Image solid(int w, int h, engine::Color4B c) {
    engine::Image img(w, h);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) img.setPixel(x, y, c);
    return img;
  }
  // The pixels of the last frame drawn on the view. (x, y) in window points, y up.
  engine::Color4B pixelAt(int x, int y) {
    if (m_frame.empty() || m_frameStale) {
      m_frame = engine::Director::instance().renderer()->readPixels();
      m_frameStale = false;
    }
    return m_frame.pixel(x, kHeight - 1 - y);
  }
  // Draws the running scene now and forgets the cached read-back.
  void drawNow() {
    engine::Director::instance().drawScene();
    m_frameStale = true;
  }
  // Runs frames of virtual time and forgets the cached read-back.
  int step(int frames) {
    m_frameStale = true;
    return engine::Director::instance().stepFrames(frames);
  }
  std::vector<std::string> logs() {
    std::lock_guard<std::mutex> lock(m_logMutex);
    return m_logs;
  }
  bool logged(const std::string& part) {
    for (const std::string& l : logs())
      if (l.find(part) != std::string::npos) return true;
    return false;
  }
  void clearLogs() {
    std::lock_guard<std::mutex> lock(m_logMutex);
    m_logs.clear();
  }
  std::filesystem::path m_dir;

 private:
  std::mutex m_logMutex;
  std::vector<std::string> m_logs;
  engine::Image m_frame;
  bool m_frameStale = true;
};

// A headless stage with an empty scene already running, for tests that add nodes to m_scene.
class SceneStage : public HeadlessStage {
 protected:
  void SetUp() override {
    HeadlessStage::SetUp();
    m_scene = engine::Scene::create();
    engine::Director::instance().runWithScene(m_scene.get());
  }
  void TearDown() override {
    m_scene.reset();
    HeadlessStage::TearDown();
  }
  engine::RefPtr<engine::Scene> m_scene;
};

inline ::testing::AssertionResult colorNear(engine::Color4B got, engine::Color4B want, int tol = 2) {
  auto d = [](int a, int b) { return a > b ? a - b : b - a; };
  if (d(got.r, want.r) <= tol && d(got.g, want.g) <= tol && d(got.b, want.b) <= tol &&
      d(got.a, want.a) <= tol)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "got (" << int(got.r) << "," << int(got.g) << "," << int(got.b) << "," << int(got.a) << ") want ("
         << int(want.r) << "," << int(want.g) << "," << int(want.b) << "," << int(want.a) << ")";
}
