// The share flow on the desktop host: the game screen's share button, the simulated upload and share
// with storage permission on and off and the upload succeeding or failing.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "base/Globals.h"
#include "desktop/DesktopHost.h"
#include "desktop/EngineDriver.h"
#include "engine/Director.h"
#include "engine/NodeTree.h"
#include "engine/Scene.h"
#include "frame/HostCallbacks.h"
#include "game/GameLayer.h"
#include "game/PictureShare.h"
#include "support/TempDir.h"

namespace {

using desktop::DesktopHost;

// Plays the share flow through the real game scenes, with a simulated host in place of the
// platform. The fixture ties together an in-memory settings store, the host and an engine driver;
// tests find nodes in the dumped scene tree, tap them and step time. SetHost must come before the
// driver starts, and engine and host advance by equal steps so that simulated work ends after a
// known number of frames. The test's cases share one game screen, so what one case leaves behind
// shapes the next.
class ShareFlow : public ::testing::Test {
 protected:
  ShareFlow()
      : m_store(":memory:"),
        m_host(m_store, Sink()),
        m_driver(1080, 1920, {"1.0.0", 1.0f, 5.0f, m_dir.path(), ZENTARO_TEST_ASSETS}, true) {}

  static desktop::HostCallbackSink Sink() {
    desktop::HostCallbackSink sink;
    sink.completeRewardedVideo = [] { HostCallbacks::OnCompleteRewardedVideo(); };
    sink.facebookCallback = [](const std::string& r) { HostCallbacks::FacebookCallback(r); };
    sink.postNotification = [](const std::string& n, const std::string& t, bool main) {
      HostCallbacks::PostNotification(n, t, main);
    };
    return sink;
  }

  void SetUp() override {
    SetHost(&m_host);
    // PictureShare is used through static calls, so it is reset before and after the test to carry
    // nothing over.
    PictureShare::Reset();
    ASSERT_EQ(m_driver.start(), "");
  }
  void TearDown() override {
    PictureShare::Reset();
    SetHost(nullptr);
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      m_driver.frame(1.0 / 60);
      m_host.advance(1.0 / 60);
    }
  }
  // The condition is tested before each frame and once more after the last, so a change made by
  // the nth frame still counts.
  bool FramesUntil(int n, const std::function<bool()>& done) {
    for (int i = 0; i < n && !done(); ++i) Frames(1);
    return done();
  }
  // The first shown node whose text or texture matches, found in the running scene.
  std::optional<engine::Rect> Find(const std::string& textOrTexture) {
    engine::Scene* scene = engine::Director::instance().getRunningScene();
    if (!scene) return std::nullopt;
    std::function<std::optional<engine::Rect>(const engine::NodeDump&)> walk =
        [&](const engine::NodeDump& n) -> std::optional<engine::Rect> {
      // A node that is not shown ends the search of its whole branch.
      if (!n.shown) return std::nullopt;
      // Text must match in full, a texture only by its ending, so "facebook.png" matches in
      // whatever folder it lies.
      if (n.text == textOrTexture || (n.texture && n.texture->ends_with(textOrTexture))) return n.rect;
      for (const auto& c : n.children)
        if (auto r = walk(c)) return r;
      return std::nullopt;
    };
    return walk(engine::dumpNodeTree(*scene));
  }
  bool Tap(const std::string& textOrTexture) {
    auto r = Find(textOrTexture);
    if (!r) return false;
    // Aims at the centre: a rect at 100, 200 sized 80 by 40 is touched at 140, 220.
    const float x = r->origin.x + r->size.width / 2, y = r->origin.y + r->size.height / 2;
    m_driver.touch(desktop::TouchPhase::Began, x, y);
    m_driver.touch(desktop::TouchPhase::Ended, x, y);
    Frames(1);
    return true;
  }
  // Gives null until a scene tagged 2 with a GameLayer among its direct children is current, so
  // OpenGame can poll it.
  GameLayer* Game() {
    engine::Scene* scene = engine::Director::instance().getCurrentScene();
    if (!scene || scene->getTag() != 2) return nullptr;
    for (engine::Node* c : scene->getChildren())
      if (auto* g = dynamic_cast<GameLayer*>(c)) return g;
    return nullptr;
  }
  // Landing screen, PLAY, the open level's start button: the game screen.
  void OpenGame() {
    ASSERT_TRUE(FramesUntil(120, [&] { return Find("PLAY").has_value(); }));
    Frames(30);
    ASSERT_TRUE(Tap("PLAY"));
    ASSERT_TRUE(FramesUntil(120, [&] { return Find("gfx/start.png").has_value(); }));
    Frames(30);
    ASSERT_TRUE(Tap("gfx/start.png"));
    ASSERT_TRUE(FramesUntil(120, [&] { return Game() != nullptr; }));
    Frames(40);
  }
  // Takes the recorded calls from the host and drops notification and analytics entries, which the
  // expected lists leave out.
  std::vector<std::string> CallNames() {
    std::vector<std::string> names;
    for (const auto& c : m_host.takeCalls())
      if (!c.call.ends_with("Notification") && c.call != "AnalyticsRecordEvent") names.push_back(c.call);
    return names;
  }

  // Members are built in this order and destroyed in reverse: the directory must exist before
  // m_driver takes its path, and m_store before m_host is given it.
  testsupport::TempDir m_dir;
  desktop::SettingsStore m_store;
  DesktopHost m_host;
  desktop::EngineDriver m_driver;
};

TEST_F(ShareFlow, PermissionAndUploadOutcomes) {
  OpenGame();
  // A fatal assertion inside OpenGame leaves only that function, so the test checks again before
  // it uses the pointer.
  ASSERT_TRUE(Game());
  const std::string puzzle = PicNoPlay;
  const std::string file = m_dir.path() + "/.temp/" + puzzle + ".png";
  // The order of the cases matters: AWS_Init is expected with the first upload only, and the life
  // with the first successful share only.
  const struct {
    bool storage, uploadOk;
    std::vector<std::string> calls;
    int livesGained;
  } cases[] = {
      {false, true, {"CheckStoragePermission"}, 0},
      {true, false, {"CheckStoragePermission", "AWS_Init", "AWS_Upload"}, 0},
      {true, true, {"CheckStoragePermission", "AWS_Upload", "ShareFacebookStatic"}, 1},
      {true, true, {"CheckStoragePermission", "AWS_Upload", "ShareFacebookStatic"}, 0},  // once per puzzle
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("storage ") + (c.storage ? "on" : "off") + ", upload " +
                 (c.uploadOk ? "ok" : "fail"));
    m_host.config().storage = c.storage;
    m_host.config().uploadOk = c.uploadOk;
    m_host.takeCalls();
    const int lives = NoLives;
    ASSERT_TRUE(Tap("facebook.png"));
    // Tap has run a single frame, about 0.017 s, so a 0.25 s upload must still be under way here.
    EXPECT_EQ(Game()->DarkOverlay()->isVisible(), c.storage) << "dimmed while the upload runs";
    Frames(60);  // upload 0.25 s, share 0.25 s
    EXPECT_EQ(CallNames(), c.calls);
    EXPECT_FALSE(Game()->DarkOverlay()->isVisible());
    EXPECT_EQ(NoLives, lives + c.livesGained);
    // The picture file is expected even when the upload fails; only a refused permission leaves
    // none.
    EXPECT_EQ(std::filesystem::exists(file), c.storage);
  }
  EXPECT_TRUE(m_store.getBool("shared_fb_" + puzzle, false));
}

}  // namespace
