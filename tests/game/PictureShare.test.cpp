// Picture sharing: the picture's layout, the saved file, the upload request and credentials, the
// share after the upload's result, and the refusals (permission, unsafe ids, folders, credentials).
#include "game/PictureShare.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "base/Globals.h"
#include "base/KestuUtil.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Image.h"
#include "engine/MainThreadQueue.h"
#include "engine/NotificationCenter.h"
#include "engine/Texture.h"
#include "model/MyGame.h"
#include "model/MyPics.h"
#include "support/FakeHost.h"
#include "support/LogCapture.h"
#include "support/Support.h"

namespace {

namespace fs = std::filesystem;

// Tile colours in tile order, all different from the backdrop and from each other.
const RgbColor kTiles[8] = {{200, 30, 30}, {30, 160, 40}, {20, 40, 200},  {250, 200, 0},
                            {120, 0, 140}, {0, 150, 150}, {240, 120, 10}, {90, 60, 30}};

class PictureShareTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Director::resetInstance();
    engine::TextureCache::instance().removeAllTextures();
    engine::FileUtils::instance().setAssetRoot(ZENTARO_TEST_ASSETS);
    ASSERT_TRUE(engine::Director::instance().createHeadlessView(1080, 1920));
    std::string tmpl = (fs::temp_directory_path() / "zentaro-share-XXXXXX").string();
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    m_folder = tmpl;
    MainFolder = m_folder + "/main";  // does not exist yet: the share makes it
    PictureShare::Reset();
    m_pics = std::make_unique<MyPics>("apple", 1, "Apple", std::vector<RgbColor>{kTiles[0], kTiles[1]},
                                      std::vector<RgbColor>(kTiles + 2, kTiles + 8),
                                      std::vector<std::string>{"Red", "Green"});
    m_game = std::make_unique<MyGame>(*m_pics, 1);
    for (int i = 0; i < 8; ++i) m_game->m_tiles[i].m_color = kTiles[i];
    m_overlay = engine::Node::create();
    m_overlay->setVisible(false);
  }
  void TearDown() override {
    PictureShare::Reset();
    engine::Director::resetInstance();
    engine::FileUtils::instance().setAssetRoot(ZENTARO_TEST_ASSETS);
    std::error_code ec;
    fs::remove_all(m_folder, ec);
    MainFolder.clear();
  }

  std::vector<testsupport::HostCall> Uploads() { return m_host.host().CallsNamed("AWS_Upload"); }

  testsupport::ScopedFakeHost m_host;
  std::string m_folder;
  std::unique_ptr<MyPics> m_pics;
  std::unique_ptr<MyGame> m_game;
  engine::RefPtr<engine::Node> m_overlay;
};

int Distance(engine::Color4B a, RgbColor b) {
  return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

// The picture, y measured from the bottom as in its drawing: every tile's inner square at its
// place in its own colour, the base picture (uncoloured) at the frame's centre, no clear colour left.
TEST_F(PictureShareTest, PictureLayout) {
  engine::RefPtr<engine::RenderTexture> picture = PictureShare::ComposePicture(*m_game);
  ASSERT_TRUE(picture);
  engine::Image image = picture->readPixels();
  // For a look by eye beside docs/assets/share-picture.png.
  if (const char* out = std::getenv("ZENTARO_SHARE_PICTURE_OUT")) image.savePNG(out);
  ASSERT_EQ(image.width(), 1200);
  ASSERT_EQ(image.height(), 630);
  auto at = [&](int x, int yFromBottom) { return image.pixel(x, 629 - yFromBottom); };
  for (int i = 0; i < 8; ++i) {
    const int x = 706 + 130 * (i % 4);
    const int y = i < 4 ? 206 : 96;
    EXPECT_LE(Distance(at(x, y), kTiles[i]), 6) << "tile " << i;
    EXPECT_LE(Distance(at(x - 30, y + 30), kTiles[i]), 6) << "tile " << i << " inner corner";
  }
  // Tile 0 of one row and tile 4 of the other are 110 pixels apart; their neighbours 130.
  EXPECT_GT(Distance(at(706 + 65, 206), kTiles[0]), 30) << "neighbours do not run into each other";
  // The base picture of "apple" is pale at its centre: uncoloured (no answer layer drawn).
  const engine::Color4B centre = at(320, 315);
  EXPECT_GT(centre.r + centre.g + centre.b, 600);
  EXPECT_LE(Distance(centre, kTiles[0]), 600 - 1) << "centre not painted red";
  for (auto [x, y] : {std::pair{2, 2}, {1197, 627}, {1197, 2}, {2, 627}, {650, 315}}) {
    const engine::Color4B c = at(x, y);
    EXPECT_FALSE(c.r == 15 && c.g == 15 && c.b == 15) << x << "," << y << " shows the clear colour";
  }
}

TEST_F(PictureShareTest, ShareSavesPngUploadsAndInitialisesOnce) {
  testsupport::LogCapture log;
  ASSERT_TRUE(PictureShare::PostScreenshot(*m_game, "57", m_overlay.get()));
  EXPECT_TRUE(m_overlay->isVisible()) << "dimmed until the result";
  const std::string path = MainFolder + "/.temp/57.png";
  ASSERT_TRUE(fs::exists(path));
  std::optional<engine::Image> saved = engine::Image::load(path);
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->width(), 1200);
  EXPECT_EQ(saved->height(), 630);

  auto inits = m_host.host().CallsNamed("AWS_Init");
  ASSERT_EQ(inits.size(), 1u);
  // details.txt holds "id`secret": the host's init takes the second field first.
  EXPECT_EQ(inits[0].args, (std::vector<std::string>{"PLACEHOLDER-UPLOAD-SECRET", "PLACEHOLDER-UPLOAD-ID"}));
  ASSERT_EQ(Uploads().size(), 1u);
  EXPECT_EQ(Uploads()[0].args[0], path + "`pics/57.png");
  EXPECT_EQ(log.countContaining("cp1 AWSInit"), 1);
  EXPECT_EQ(log.countContaining("PLACEHOLDER"), 0) << "credentials in the log";

  ASSERT_TRUE(PictureShare::PostScreenshot(*m_game, "57", m_overlay.get()));
  EXPECT_EQ(m_host.host().CountOf("AWS_Init"), 1) << "credentials read once per process";
  ASSERT_EQ(Uploads().size(), 2u);
  EXPECT_EQ(Uploads()[1].args[0], path + "`pics/57.png");
  EXPECT_TRUE(HasInitializedAWS);
}

TEST_F(PictureShareTest, NoStoragePermissionDrawsAndSendsNothing) {
  m_host.host().m_storagePermission = false;
  EXPECT_FALSE(PictureShare::PostScreenshot(*m_game, "57", m_overlay.get()));
  EXPECT_FALSE(m_overlay->isVisible());
  EXPECT_FALSE(fs::exists(MainFolder));
  EXPECT_EQ(m_host.host().CountOf("AWS_Init") + m_host.host().CountOf("AWS_Upload"), 0);
}

// The upload's result: a "^" in it (two pieces) shares, anything else ends quietly; always undimmed.
TEST_F(PictureShareTest, UploadResultSharesOnlyOnSuccessForm) {
  const struct {
    const char* result;
    bool shares;
  } cases[] = {{"pics/57.png^https://x", true},
               {"a^b^c", true},
               {"upload failed", false},
               {"", false},
               {"trailing^", false}};
  for (const auto& c : cases) {
    m_host.host().ClearCalls();
    ASSERT_TRUE(PictureShare::PostScreenshot(*m_game, "57", m_overlay.get()));
    PictureShare::On_AWS_Upload(c.result, m_overlay.get());
    EXPECT_FALSE(m_overlay->isVisible()) << c.result;
    auto shares = m_host.host().CallsNamed("ShareFacebookStatic");
    ASSERT_EQ(shares.size(), c.shares ? 1u : 0u) << c.result;
    if (c.shares) {
      EXPECT_EQ(shares[0].args[0], "57");
    }
  }
}

// The player moved on before the result came: the share names the puzzle that was uploaded.
TEST_F(PictureShareTest, ResultNamesTheUploadedPuzzleAfterMovingOn) {
  ASSERT_TRUE(PictureShare::PostScreenshot(*m_game, "57", m_overlay.get()));
  ASSERT_TRUE(PictureShare::PostScreenshot(*m_game, "s_snowman", m_overlay.get()));
  PicNoPlay = "58";
  PictureShare::On_AWS_Upload("pics/57.png^ok", m_overlay.get());
  PictureShare::On_AWS_Upload("pics/s_snowman.png^ok", m_overlay.get());
  testsupport::LogCapture log;
  PictureShare::On_AWS_Upload("stray^result", m_overlay.get());
  auto shares = m_host.host().CallsNamed("ShareFacebookStatic");
  ASSERT_EQ(shares.size(), 2u);
  EXPECT_EQ(shares[0].args[0], "57");
  EXPECT_EQ(shares[1].args[0], "s_snowman");
  EXPECT_EQ(log.countContaining("without an upload in progress"), 1);
  PicNoPlay.clear();
}

// A result that arrives while no game screen is on show is dropped with its upload, so the next
// share's result names the next puzzle.
TEST_F(PictureShareTest, ResultWithoutGameScreenDropsItsUpload) {
  ASSERT_TRUE(PictureShare::PostScreenshot(*m_game, "57", m_overlay.get()));
  engine::NotificationCenter::instance().postNotification("AWS_Upload",
                                                          engine::StringRef::create("pics/57.png^ok").get());
  engine::MainThreadQueue::instance().drain();
  ASSERT_TRUE(PictureShare::PostScreenshot(*m_game, "58", m_overlay.get()));
  // The game screen's observer runs before or after the library's own: both orders pair it right.
  engine::NotificationCenter::instance().addObserver(this, "AWS_Upload", [this](engine::Ref* o) {
    PictureShare::On_AWS_Upload(static_cast<engine::StringRef*>(o)->getString(), m_overlay.get());
  });
  engine::NotificationCenter::instance().postNotification("AWS_Upload",
                                                          engine::StringRef::create("pics/58.png^ok").get());
  engine::MainThreadQueue::instance().drain();
  engine::NotificationCenter::instance().removeAllObservers(this);
  auto shares = m_host.host().CallsNamed("ShareFacebookStatic");
  ASSERT_EQ(shares.size(), 1u);
  EXPECT_EQ(shares[0].args[0], "58");
}

TEST_F(PictureShareTest, UnsafePuzzleIdsAreRefused) {
  for (const char* id : {"../57", "a/b", "a\\b", "..", "a\x01z", "a\nb", "a`b", ""}) {
    testsupport::LogCapture log;
    EXPECT_FALSE(PictureShare::PostScreenshot(*m_game, id, m_overlay.get())) << id;
    EXPECT_EQ(log.countContaining("share refused"), 1) << id;
    EXPECT_FALSE(m_overlay->isVisible());
  }
  EXPECT_EQ(m_host.host().CountOf("AWS_Upload"), 0);
  EXPECT_FALSE(fs::exists(MainFolder)) << "nothing written";
  EXPECT_FALSE(fs::exists(m_folder + "/57.png"));
  EXPECT_EQ(PictureShare::SharePath("s_snowman"), MainFolder + "/.temp/s_snowman.png");
}

TEST_F(PictureShareTest, SaveFailureUndimsAndSendsNothing) {
  // The writable folder is a plain file: ".temp" cannot be made under it.
  std::ofstream(m_folder + "/file") << "x";
  MainFolder = m_folder + "/file";
  testsupport::LogCapture log;
  EXPECT_FALSE(PictureShare::PostScreenshot(*m_game, "57", m_overlay.get()));
  EXPECT_FALSE(m_overlay->isVisible());
  EXPECT_EQ(log.countContaining("could not be saved"), 1);
  EXPECT_EQ(m_host.host().CountOf("AWS_Init") + m_host.host().CountOf("AWS_Upload"), 0);
}

// details.txt missing, or with one field: no init, nothing sent, one line without the secret.
TEST_F(PictureShareTest, UnusableCredentialsSendNothing) {
  for (const char* plain : {static_cast<const char*>(nullptr), "only-one-secret-field", "`"}) {
    PictureShare::Reset();
    const std::string root = m_folder + "/assets";
    fs::remove_all(root);
    fs::create_directories(root);
    if (plain) std::ofstream(root + "/details.txt", std::ios::binary) << KestuUtil::encryptDecrypt(plain);
    engine::FileUtils::instance().setAssetRoot(root);
    testsupport::LogCapture log;
    EXPECT_FALSE(PictureShare::PostScreenshot(*m_game, "57", m_overlay.get()));
    EXPECT_FALSE(m_overlay->isVisible());
    EXPECT_FALSE(HasInitializedAWS);
    EXPECT_EQ(log.countContaining("upload client not initialised"), 1);
    EXPECT_EQ(log.countContaining("only-one-secret"), 0);
    // A second share stops at once, without reading again.
    EXPECT_FALSE(PictureShare::PostScreenshot(*m_game, "57", m_overlay.get()));
    EXPECT_EQ(log.countContaining("cp1 AWSInit"), 1);
  }
  EXPECT_EQ(m_host.host().CountOf("AWS_Init") + m_host.host().CountOf("AWS_Upload"), 0);
}

TEST(EncryptDecrypt, SameLengthAndItsOwnInverse) {
  const std::string texts[] = {"", "a", std::string("AKIA`secret with \xF0\x9F\x8E\xA8 and \0 bytes", 33),
                               std::string(13, '\0')};
  for (const std::string& text : texts) {
    const std::string scrambled = KestuUtil::encryptDecrypt(text);
    EXPECT_EQ(scrambled.size(), text.size());
    EXPECT_EQ(KestuUtil::encryptDecrypt(scrambled), text);
    if (!text.empty()) {
      EXPECT_NE(scrambled, text);
    }
  }
  // The key repeats every 5 bytes.
  const std::string zeros = KestuUtil::encryptDecrypt(std::string(10, '\0'));
  EXPECT_EQ(zeros.substr(0, 5), zeros.substr(5, 5));
}

}  // namespace
