// The still-layer cache against direct drawing: a moving node between still ones keeps its place in
// the order, every kind of change inside a cached run shows on the next frame, a new view size or a
// lost drawing context drops the runs, and a still screen gives their textures back.
#include "engine/StillCache.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "HeadlessStage.h"
#include "engine/LabelBMFont.h"
#include "engine/Layer.h"
#include "engine/RenderTexture.h"
#include "engine/Sprite.h"
#include "support/StillCacheCheck.h"

using namespace engine;

namespace {

constexpr Color4B kWhite{255, 255, 255, 255};

RefPtr<Texture> solidTexture(int w, int h, Color4B c) {
  Image img(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) img.setPixel(x, y, c);
  return Texture::createWithImage(std::move(img));
}

// A screen's layer: a backdrop and four translucent squares below a moving green square, two
// translucent blue squares, a white one and a label above it, in the green square's path.
struct Screen {
  RefPtr<Scene> scene;
  RefPtr<Layer> layer;
  std::vector<Sprite*> below;
  Sprite* mover = nullptr;
  std::vector<Sprite*> above;
  Sprite* white = nullptr;
  LabelBMFont* label = nullptr;
  RenderTexture* canvas = nullptr;
  RefPtr<Texture> red, blue, green;

  Screen() {
    red = solidTexture(8, 8, Color4B(230, 40, 30, 255));
    blue = solidTexture(12, 12, Color4B(20, 60, 240, 255));
    green = solidTexture(10, 10, Color4B(30, 200, 60, 255));
    scene = Scene::create();
    layer = Layer::create();
    scene->addChild(layer);
    auto backdrop = Sprite::createWithTexture(solidTexture(1, 1, kWhite).get());
    backdrop->setAnchorPoint(Vec2(0, 0));
    backdrop->setScale(64, 48);
    backdrop->setColor(Color3B(40, 60, 80));
    layer->addChild(backdrop);
    for (int i = 0; i < 4; ++i) {
      auto s = Sprite::createWithTexture(red.get());
      s->setPosition(8 + 14 * i, 12);
      s->setOpacity(140);
      layer->addChild(s);
      below.push_back(s.get());
    }
    auto canvasNode = RenderTexture::create(8, 8);
    canvasNode->setPosition(50, 36);
    layer->addChild(canvasNode);
    canvas = canvasNode.get();
    auto m = Sprite::createWithTexture(green.get());
    m->setPosition(4, 24);
    layer->addChild(m);
    mover = m.get();
    for (int i = 0; i < 2; ++i) {
      auto s = Sprite::createWithTexture(blue.get());
      s->setPosition(20 + 22 * i, 24);
      s->setOpacity(128);
      layer->addChild(s);
      above.push_back(s.get());
    }
    auto w = Sprite::createWithTexture(solidTexture(6, 6, kWhite).get());
    w->setPosition(32, 24);
    layer->addChild(w);
    white = w.get();
    auto l = LabelBMFont::create("Hi", "bmfont/DejaVuSans.fnt");
    l->setPosition(14, 40);
    l->setScale(0.5f);
    layer->addChild(l);
    label = l.get();
    Director::instance().runWithScene(scene.get());
  }

  // One frame of the animation: the green square one point further along.
  void frame() {
    mover->setPositionX(mover->getPositionX() + 1);
    Director::instance().stepFrames(1);
  }
  const StillCache* cache() const { return layer->stillCache(); }
};

// The frame as the cache draws it and as a direct draw gives it.
struct Frames {
  Image cached, direct;
};
Frames drawBoth() {
  Frames f;
  f.cached = Director::instance().screenshot();
  StillCache::setEnabled(false);
  f.direct = Director::instance().screenshot();
  StillCache::setEnabled(true);
  return f;
}

int maxDifference(const Image& a, const Image& b) {
  testsupport::StillCacheDiff diff;
  testsupport::AddImageDiff(a, b, diff);
  return diff.sizeMismatch ? 256 : diff.maxChannel;
}

// Window point (y up) of the stage to the read-back's pixel.
Color4B at(const Image& img, int x, int yUp) { return img.pixel(x, img.height() - 1 - yUp); }

class StillCacheTest : public HeadlessStage {
 protected:
  void TearDown() override {
    StillCache::setEnabled(true);
    HeadlessStage::TearDown();
  }
};

TEST_F(StillCacheTest, MovingNodeBetweenStillOnesKeepsItsPlaceInTheOrder) {
  Screen screen;
  const uint64_t copiesBefore = StillCache::copiesDrawn();
  for (int f = 0; f < 40; ++f) {
    screen.frame();
    const Frames frames = drawBoth();
    ASSERT_LE(maxDifference(frames.cached, frames.direct), testsupport::kStillCacheTolerance)
        << "frame " << f;
    // The white square stays above the green one as it passes under it.
    EXPECT_EQ(at(frames.cached, 32, 24), kWhite) << "frame " << f;
  }
  ASSERT_NE(screen.cache(), nullptr);
  // Runs are drawn again only when the mover's box meets or leaves a still square (what does not
  // touch it is drawn in the first run), not on every frame.
  EXPECT_GE(screen.cache()->runCount(), 1u);
  EXPECT_LE(screen.cache()->builds(), 10u);
  EXPECT_GT(StillCache::copiesDrawn(), copiesBefore + 60);
}

TEST_F(StillCacheTest, AChangeInsideACachedRunShowsOnTheNextFrame) {
  const std::vector<std::pair<std::string, std::function<void(Screen&)>>> changes = {
      {"position", [](Screen& s) { s.below[1]->setPosition(30, 8); }},
      {"scale", [](Screen& s) { s.above[1]->setScale(1.5f); }},
      {"rotation", [](Screen& s) { s.below[2]->setRotation(30); }},
      {"colour", [](Screen& s) { s.below[0]->setColor(Color3B(0, 255, 255)); }},
      {"opacity", [](Screen& s) { s.above[0]->setOpacity(255); }},
      {"visibility", [](Screen& s) { s.white->setVisible(false); }},
      {"texture", [](Screen& s) { s.below[3]->setTexture(s.blue.get()); }},
      {"child added",
       [](Screen& s) {
         auto dot = Sprite::createWithTexture(s.red.get());
         dot->setPosition(3, 3);
         s.below[0]->addChild(dot);
       }},
      {"child removed", [](Screen& s) { s.below[2]->removeFromParent(); }},
      {"label text", [](Screen& s) { s.label->setString("Hello"); }},
      {"order", [](Screen& s) { s.above[0]->setLocalZOrder(-1); }},  // behind the backdrop
      {"drawn into",
       [](Screen& s) {
         s.canvas->beginWithClear(Color4B(250, 220, 0, 255));
         s.canvas->end();
       }},
  };
  for (const auto& [name, change] : changes) {
    Screen screen;
    for (int f = 0; f < 8; ++f) screen.frame();
    ASSERT_EQ(screen.cache()->runCount(), 2u) << name;
    const Image before = drawBoth().direct;
    change(screen);
    Director::instance().stepFrames(1);  // the mover stays: only the change differs
    const Frames after = drawBoth();
    ASSERT_GT(maxDifference(before, after.direct), 0) << name << ": the change is not visible";
    EXPECT_LE(maxDifference(after.cached, after.direct), testsupport::kStillCacheTolerance) << name;
    // Still again a few frames later, in a run holding the same nodes as before the change: the run
    // is drawn again, not taken from its old texture.
    for (int f = 0; f < 6; ++f) screen.frame();
    const Frames later = drawBoth();
    EXPECT_LE(maxDifference(later.cached, later.direct), testsupport::kStillCacheTolerance) << name;
    Director::instance().end();
    Director::resetInstance();
    ASSERT_TRUE(Director::instance().createHeadlessView(kWidth, kHeight));
  }
}

TEST_F(StillCacheTest, ANewViewSizeOrALostContextDropsTheRuns) {
  const std::vector<std::pair<std::string, std::function<void()>>> events = {
      {"new size", [] { ASSERT_TRUE(Director::instance().createHeadlessView(80, 60)); }},
      {"lost context", [] { Director::instance().reinitialiseView(); }},
  };
  for (const auto& [name, event] : events) {
    Screen screen;
    for (int f = 0; f < 8; ++f) screen.frame();
    const uint64_t built = screen.cache()->builds();
    ASSERT_EQ(screen.cache()->runCount(), 2u) << name;
    event();
    screen.frame();
    const Frames frames = drawBoth();
    // Not copied from the old runs: the frame matches a direct draw of the new view.
    EXPECT_LE(maxDifference(frames.cached, frames.direct), testsupport::kStillCacheTolerance) << name;
    EXPECT_EQ(frames.cached.width(), name == "new size" ? 80 : kWidth) << name;
    for (int f = 0; f < 4; ++f) screen.frame();
    EXPECT_EQ(screen.cache()->builds(), built + 2) << name << ": the runs are drawn again once";
    const Frames later = drawBoth();
    EXPECT_LE(maxDifference(later.cached, later.direct), testsupport::kStillCacheTolerance) << name;
    Director::instance().end();
    Director::resetInstance();
    ASSERT_TRUE(Director::instance().createHeadlessView(kWidth, kHeight));
  }
}

TEST_F(StillCacheTest, AStillScreenGivesTheTexturesBackAndAOneOffRedrawMakesNone) {
  Screen screen;
  for (int f = 0; f < 8; ++f) screen.frame();
  ASSERT_EQ(screen.cache()->runCount(), 2u);
  Director::instance().stepFrames(1);  // nothing changed: nothing drawn
  EXPECT_EQ(screen.cache()->runCount(), 0u);
  // A single change a while later (a countdown's second) is drawn directly, without making runs.
  const uint64_t built = screen.cache()->builds();
  Director::instance().stepFrames(30);
  screen.label->setString("Ho");
  Director::instance().stepFrames(1);
  EXPECT_EQ(screen.cache()->builds(), built);
  EXPECT_EQ(screen.cache()->runCount(), 0u);
}

TEST_F(StillCacheTest, TheFirstRunOfAScreenIsCopiedToTheBit) {
  // Nothing above the mover: the only run is the one the screen starts with, drawn on the clear
  // colour and copied as it is.
  Screen screen;
  for (Sprite* s : screen.above) s->removeFromParent();
  screen.white->removeFromParent();
  screen.label->removeFromParent();
  for (int f = 0; f < 20; ++f) {
    screen.frame();
    const Frames frames = drawBoth();
    ASSERT_EQ(maxDifference(frames.cached, frames.direct), 0) << "frame " << f;
  }
  EXPECT_EQ(screen.cache()->runCount(), 1u);
}

}  // namespace
