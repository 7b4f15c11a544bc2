// Pictures and their textures: stated sizes checked before decoding, one copy of the pixels kept,
// single-colour pictures drawn as fills and opaque ones unblended with the same pixels as before,
// textures of a scene that left dropped from the cache.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <cstring>
#include <filesystem>

#include "HeadlessStage.h"
#include "engine/Sprite.h"
#include "engine/Transition.h"
#include "support/TempDir.h"

using namespace engine;

namespace {
void put32(std::vector<uint8_t>& b, uint32_t v) {
  for (int s = 24; s >= 0; s -= 8) b.push_back(uint8_t(v >> s));
}

// A PNG of signature, IHDR (with its CRC left zero: the size is read before anything checks it) and
// IEND: 45 bytes that state any size.
std::vector<uint8_t> pngHeader(uint32_t w, uint32_t h) {
  std::vector<uint8_t> b = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
  put32(b, 13);
  for (char c : std::string("IHDR")) b.push_back(uint8_t(c));
  put32(b, w);
  put32(b, h);
  for (uint8_t v : {8, 6, 0, 0, 0}) b.push_back(v);
  put32(b, 0);
  put32(b, 0);
  for (char c : std::string("IEND")) b.push_back(uint8_t(c));
  put32(b, 0xAE426082u);
  return b;
}

// A JPEG start: SOI, an APP0 segment of `appBytes` filler, then a baseline frame header of w x h.
std::vector<uint8_t> jpegHeader(int w, int h, int appBytes = 14) {
  std::vector<uint8_t> b = {0xFF, 0xD8, 0xFF, 0xE0, uint8_t((appBytes + 2) >> 8), uint8_t(appBytes + 2)};
  b.insert(b.end(), size_t(appBytes), 0);
  const uint8_t sof[] = {0xFF,       0xC0,
                         0x00,       0x11,
                         0x08,       uint8_t(h >> 8),
                         uint8_t(h), uint8_t(w >> 8),
                         uint8_t(w), 0x03,
                         0x01,       0x22,
                         0x00,       0x02,
                         0x11,       0x01,
                         0x03,       0x11,
                         0x01};
  b.insert(b.end(), sof, sof + sizeof sof);
  b.push_back(0xFF);
  b.push_back(0xD9);
  return b;
}

// A picture without an alpha channel written as an RGB PNG.
bool writeRgbPng(const std::string& path, const Image& img) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, img.width(), img.height(), 24, SDL_PIXELFORMAT_RGB24);
  if (!s) return false;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) {
      uint8_t* p = static_cast<uint8_t*>(s->pixels) + y * s->pitch + x * 3;
      const Color4B c = img.pixel(x, y);
      p[0] = c.r, p[1] = c.g, p[2] = c.b;
    }
  const bool ok = IMG_SavePNG(s, path.c_str()) == 0;
  SDL_FreeSurface(s);
  return ok;
}

Image patterned(int w, int h) {
  Image img(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      img.setPixel(x, y, Color4B(uint8_t(x * 37 + y * 11), uint8_t(255 - x * 13), uint8_t(y * 29 + 7), 255));
  return img;
}
}  // namespace

class PicturesTest : public SceneStage {
 protected:
  // The whole frame as it is now.
  Image frame() {
    drawNow();
    return Director::instance().renderer()->readPixels();
  }
  // Counts differing pixels of two frames.
  static int differing(const Image& a, const Image& b) {
    if (a.width() != b.width() || a.height() != b.height()) return -1;
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
      for (int x = 0; x < a.width(); ++x) {
        const Color4B p = a.pixel(x, y), q = b.pixel(x, y);
        n += p.r != q.r || p.g != q.g || p.b != q.b || p.a != q.a;
      }
    return n;
  }
  // A striped backdrop, so that blending shows.
  void addBackdrop() {
    Image img(kWidth, kHeight);
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x)
        img.setPixel(x, y, Color4B(uint8_t(x * 4), uint8_t(255 - y * 5), uint8_t((x + y) * 3 % 256), 255));
    m_backdropTexture = Texture::createWithImage(std::move(img));
    auto back = Sprite::createWithTexture(m_backdropTexture.get());
    back->setAnchorPoint(Vec2(0, 0));
    m_scene->addChild(back, -1);
  }
  RefPtr<Texture> m_backdropTexture;
};

TEST_F(PicturesTest, PicturesStatingTooLargeASizeAreRefusedBeforeDecoding) {
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    const char* logPart;
  };
  std::vector<uint8_t> cutShort = pngHeader(10, 10);
  cutShort.resize(20);
  const Case cases[] = {
      {"huge.png", pngHeader(30000, 30000), "30000 x 30000"},
      {"wide.png", pngHeader(Image::kMaxSide + 1, 1), "4097 x 1"},
      {"negative.png", pngHeader(0x80000000u, 2), "refused"},
      {"empty-size.png", pngHeader(0, 5), "refused"},
      {"tall.jpg", jpegHeader(3, 5000), "3 x 5000"},
      {"after-a-long-segment.jpg", jpegHeader(20000, 20000, 60000), "20000 x 20000"},
      {"cut-short.png", cutShort, "not a PNG or JPEG"},
      {"text.png", std::vector<uint8_t>{'h', 'e', 'l', 'l', 'o', ' ', 'p', 'i', 'c'}, "not a PNG or JPEG"},
      {"frame-less.jpg", std::vector<uint8_t>{0xFF, 0xD8, 0xFF, 0xDA, 0x00, 0x02, 0xFF, 0xD9},
       "not a PNG or JPEG"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    clearLogs();
    EXPECT_FALSE(Image::decode(c.bytes, c.name));
    ASSERT_EQ(logs().size(), 1u);
    EXPECT_NE(logs()[0].find(c.logPart), std::string::npos) << logs()[0];

    // The same bytes as an asset file: no texture, one line.
    const std::filesystem::path p = m_dir / c.name;
    FILE* f = std::fopen(p.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(c.bytes.data(), 1, c.bytes.size(), f);
    std::fclose(f);
    clearLogs();
    auto s = Sprite::createWithFile(c.name);
    EXPECT_EQ(s->getTexture(), nullptr);
    EXPECT_EQ(logs().size(), 1u);
    EXPECT_EQ(TextureCache::instance().getTextureForKey(c.name), nullptr);
  }
  auto stated = Image::headerSize(pngHeader(30000, 20000).data(), 45);
  ASSERT_TRUE(stated);
  EXPECT_EQ(stated->width, 30000);
  EXPECT_EQ(stated->height, 20000);
  stated = Image::headerSize(jpegHeader(640, 480, 3000).data(), jpegHeader(640, 480, 3000).size());
  ASSERT_TRUE(stated);
  EXPECT_EQ(stated->width, 640);
  EXPECT_EQ(stated->height, 480);
}

TEST_F(PicturesTest, PicturesUpToTheLimitDecodeFromFileAndMemory) {
  writePicture("long.png", solid(Image::kMaxSide, 1, {9, 8, 7, 255}));
  const std::filesystem::path p = m_dir / "long.png";
  auto fromFile = Image::load(p.string());
  ASSERT_TRUE(fromFile);
  EXPECT_EQ(fromFile->width(), Image::kMaxSide);
  EXPECT_TRUE(colorNear(fromFile->pixel(Image::kMaxSide - 1, 0), {9, 8, 7, 255}, 0));
  std::vector<uint8_t> bytes(std::filesystem::file_size(p));
  FILE* f = std::fopen(p.c_str(), "rb");
  ASSERT_EQ(std::fread(bytes.data(), 1, bytes.size(), f), bytes.size());
  std::fclose(f);
  auto fromMemory = Image::decode(bytes, "long.png");
  ASSERT_TRUE(fromMemory);
  EXPECT_EQ(fromMemory->height(), 1);
  EXPECT_FALSE(fromMemory->isOpaque());  // written with an alpha channel

  ASSERT_TRUE(writeRgbPng((m_dir / "rgb.png").string(), patterned(5, 3)));
  auto rgb = Image::load((m_dir / "rgb.png").string());
  ASSERT_TRUE(rgb);
  EXPECT_TRUE(rgb->isOpaque());
  EXPECT_TRUE(colorNear(rgb->pixel(4, 2), patterned(5, 3).pixel(4, 2), 0));
}

// After its upload a picture is held once, by the renderer; reading its pixels, drawing it turned,
// losing the drawing context or the whole view still give the same picture.
TEST_F(PicturesTest, PixelsAreHeldOnceAndStillReadAndDrawnTheSame) {
  const Image picture = patterned(6, 4);
  writePicture("p.png", picture);
  auto fromFile = Sprite::createWithFile("p.png");
  auto madeUp = Sprite::createWithTexture(Texture::createWithImage(picture).get());
  for (Sprite* s : {fromFile.get(), madeUp.get()}) {
    s->setAnchorPoint(Vec2(0, 0));
    s->setScale(3);
    m_scene->addChild(s);
  }
  madeUp->setPosition(30, 0);
  auto turned = Sprite::createWithTexture(fromFile->getTexture());
  turned->setAnchorPoint(Vec2(0, 0));
  turned->setRotation(90);  // a quarter turn clockwise about the bottom-left corner
  turned->setPosition(0, 40);
  m_scene->addChild(turned);
  const Image before = frame();
  for (Sprite* s : {fromFile.get(), madeUp.get()}) {
    EXPECT_FALSE(s->getTexture()->holdsPixels());
    EXPECT_TRUE(colorNear(s->getTexture()->image().pixel(5, 3), picture.pixel(5, 3), 0));
  }
  Director::instance().reinitialiseView();
  EXPECT_EQ(differing(frame(), before), 0);
  for (Sprite* s : {fromFile.get(), madeUp.get()}) EXPECT_FALSE(s->getTexture()->holdsPixels());

  // A new view: the textures outlive the old renderer.
  Director::instance().setView(Renderer::createHeadless(kWidth, kHeight));
  EXPECT_EQ(differing(frame(), before), 0);
  EXPECT_TRUE(logs().empty()) << logs()[0];
}

// A stretched picture of one colour draws as a fill: the same pixels as a picture of that colour
// too large to be taken for one, over a backdrop, at every tint, fading, filter and turn.
TEST_F(PicturesTest, SingleColourPicturesFillExactlyWhatTheirCopyWouldDraw) {
  addBackdrop();
  struct Case {
    Color4B texel;
    Color3B tint;
    uint8_t opacity;
    bool linear;
    float rotation;
  };
  const Color4B opaque(200, 100, 50, 255), translucent(200, 100, 50, 128), faint(10, 250, 90, 7);
  const Color3B white = Color3B::white(), green(0xD2, 0xE7, 0xB1);
  const Case cases[] = {
      {opaque, white, 255, true, 0},         {opaque, green, 255, true, 0},
      {opaque, white, 180, true, 90},        {opaque, green, 77, false, 0},
      {translucent, white, 255, true, 0},    {translucent, green, 255, true, 270},
      {translucent, white, 180, false, 0},   {faint, green, 200, true, 0},
      {translucent, white, 255, false, 180},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << "texel alpha " << int(c.texel.a) << " tint " << int(c.tint.r) << " opacity "
                 << int(c.opacity) << " linear " << c.linear << " rotation " << c.rotation);
    auto one = Texture::createWithImage(solid(1, 1, c.texel));
    auto many = Texture::createWithImage(solid(65, 65, c.texel));
    ASSERT_TRUE(one->singleColor());
    ASSERT_FALSE(many->singleColor());
    Image drawn[2];
    for (int pass = 0; pass < 2; ++pass) {
      Texture* t = pass ? many.get() : one.get();
      t->setLinearFiltering(c.linear);
      auto s = Sprite::createWithTexture(t);
      s->setScale(37.0f / float(t->width()), 21.0f / float(t->height()));
      s->setPosition(30.25f, 22.25f);  // edges clear of half pixels, where rounding would decide
      s->setRotation(c.rotation);
      s->setColor(c.tint);
      s->setOpacity(c.opacity);
      m_scene->addChild(s);
      Director::instance().renderer()->resetCounters();
      drawn[pass] = frame();
      s->removeFromParent();
    }
    EXPECT_EQ(differing(drawn[0], drawn[1]), 0);
  }
}

// A picture without an alpha channel is copied unblended when drawn as it is: the same pixels as the
// same picture with an opaque alpha channel, drawn plain, tinted, faded, stretched and turned. Large
// enough not to be checked for a single colour, it goes from the decoder's packed RGB straight into
// the renderer's layout (turned there when drawn turned).
TEST_F(PicturesTest, OpaquePicturesDrawTheSamePixelsAsWithAnAlphaChannel) {
  addBackdrop();
  const Image picture = patterned(70, 66);
  ASSERT_TRUE(writeRgbPng((m_dir / "rgb.png").string(), picture));
  writePicture("rgba.png", picture);
  Texture* rgb = TextureCache::instance().addImage("rgb.png");
  Texture* rgba = TextureCache::instance().addImage("rgba.png");
  ASSERT_TRUE(rgb && rgba);
  EXPECT_TRUE(rgb->isOpaque());
  EXPECT_FALSE(rgba->isOpaque());
  struct Case {
    float scale, rotation;
    Color3B tint;
    uint8_t opacity;
    bool linear;
  };
  const Case cases[] = {
      {1, 0, Color3B::white(), 255, true},           {4.3f, 0, Color3B::white(), 255, true},
      {4.3f, 90, Color3B::white(), 255, true},       {3, 180, Color3B::white(), 255, false},
      {2.5f, 270, Color3B(90, 200, 255), 255, true}, {3.7f, 0, Color3B::white(), 140, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << "scale " << c.scale << " rotation " << c.rotation << " opacity " << int(c.opacity));
    // Each case from a fresh decode, so that its first upload is the one drawn (turned or not).
    TextureCache::instance().removeTextureForKey("rgb.png");
    rgb = TextureCache::instance().addImage("rgb.png");
    ASSERT_TRUE(rgb);
    Image drawn[2];
    for (int pass = 0; pass < 2; ++pass) {
      Texture* t = pass ? rgba : rgb;
      t->setLinearFiltering(c.linear);
      auto s = Sprite::createWithTexture(t);
      s->setScale(c.scale);
      s->setPosition(29, 21);
      s->setRotation(c.rotation);
      s->setColor(c.tint);
      s->setOpacity(c.opacity);
      m_scene->addChild(s);
      drawn[pass] = frame();
      s->removeFromParent();
    }
    EXPECT_EQ(differing(drawn[0], drawn[1]), 0);
  }
  // Held once, by the renderer, and read back as the picture it was.
  EXPECT_FALSE(rgb->holdsPixels());
  EXPECT_EQ(differing(rgb->image(), picture), 0);
}

TEST_F(PicturesTest, TexturesOfASceneThatLeftAreDroppedFromTheCache) {
  writePicture("shared.png", solid(2, 2, {1, 2, 3, 255}));
  writePicture("first.png", solid(2, 2, {4, 5, 6, 255}));
  writePicture("second.png", solid(2, 2, {7, 8, 9, 255}));
  TextureCache& cache = TextureCache::instance();
  Director& d = Director::instance();
  m_scene->addChild(Sprite::createWithFile("shared.png"));
  m_scene->addChild(Sprite::createWithFile("first.png"));
  step(1);

  // Straight replacement: the textures only the old scene used go once it has gone.
  auto next = Scene::create();
  next->addChild(Sprite::createWithFile("shared.png"));
  next->addChild(Sprite::createWithFile("second.png"));
  d.replaceScene(next.get());
  m_scene.reset();
  step(1);
  EXPECT_NE(cache.getTextureForKey("shared.png"), nullptr);
  EXPECT_EQ(cache.getTextureForKey("first.png"), nullptr);
  EXPECT_NE(cache.getTextureForKey("second.png"), nullptr);

  // Through a transition: kept while the outgoing scene is still on show, dropped after.
  auto third = Scene::create();
  third->addChild(Sprite::createWithFile("shared.png"));
  d.replaceScene(TransitionScene::crossFade(0.5f, third.get()).get());
  next.reset();
  step(10);
  EXPECT_NE(cache.getTextureForKey("second.png"), nullptr);
  step(40);
  EXPECT_EQ(d.getRunningScene(), third.get());
  EXPECT_EQ(cache.getTextureForKey("second.png"), nullptr);
  EXPECT_NE(cache.getTextureForKey("shared.png"), nullptr);
  EXPECT_EQ(cache.count(), 1u);
}

// Saving checks every step of the write and renames a whole file into place: a write that fails
// part-way (here the file-size limit standing in for a full disk) reports failure and leaves
// neither the file nor its temporary beside it.
TEST(PictureSave, AFailedWriteIsReportedAndLeavesNoFile) {
  testsupport::TempDir dir;
  engine::Image image(256, 256);
  for (int y = 0; y < 256; ++y)
    for (int x = 0; x < 256; ++x) {
      const uint32_t v = uint32_t(x) * 2654435761u ^ uint32_t(y) * 40503u;  // noise: no small PNG
      image.setPixel(x, y, engine::Color4B{uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), 255});
    }
  const std::string path = dir.file("shot.png");
  ASSERT_TRUE(image.savePNG(path));
  const auto whole = std::filesystem::file_size(path);
  EXPECT_GT(whole, 1000u);
  std::filesystem::remove(path);

  rlimit before{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
  auto* previous = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = before;
  small.rlim_cur = 512;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  const bool saved = image.savePNG(path);
  setrlimit(RLIMIT_FSIZE, &before);
  std::signal(SIGXFSZ, previous);
  EXPECT_FALSE(saved);
  EXPECT_FALSE(std::filesystem::exists(path));
  EXPECT_FALSE(std::filesystem::exists(path + ".part"));
  EXPECT_FALSE(image.savePNG(dir.file("no/such/folder/shot.png")));
}
