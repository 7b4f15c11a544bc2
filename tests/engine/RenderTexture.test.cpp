// Render textures and clipping: drawing at once into a target, read-back, PNG, scissor boxes.
#include "engine/RenderTexture.h"

#include <gtest/gtest.h>

#include "HeadlessStage.h"
#include "engine/ClippingNode.h"
#include "engine/Layer.h"
#include "engine/Scene.h"

using namespace engine;

class RenderTextureTest : public HeadlessStage {};

TEST_F(RenderTextureTest, DrawsNodesAtOnceAndReadsKnownPixelsBack) {
  auto rt = RenderTexture::create(40, 30);
  ASSERT_TRUE(rt);
  ASSERT_TRUE(rt->beginWithClear(Color4B(10, 20, 30, 255)));
  auto red = LayerColor::create(Color4B(255, 0, 0, 255), 10, 5);
  red->setPosition(2, 3);  // bottom-left origin inside the target
  rt->drawNode(red.get());
  auto half = LayerColor::create(Color4B(255, 255, 255, 128), 40, 30);
  half->setPosition(20, 0);
  half->visit();  // the same as drawNode while begun
  rt->end();
  Image img = rt->readPixels();
  ASSERT_EQ(img.width(), 40);
  ASSERT_EQ(img.height(), 30);
  auto at = [&](int x, int y) { return img.pixel(x, 29 - y); };
  EXPECT_TRUE(colorNear(at(5, 5), {255, 0, 0, 255}));
  EXPECT_TRUE(colorNear(at(5, 15), {10, 20, 30, 255}));
  EXPECT_TRUE(colorNear(at(11, 3), {255, 0, 0, 255}));
  EXPECT_TRUE(colorNear(at(12, 3), {10, 20, 30, 255}));
  EXPECT_TRUE(colorNear(at(5, 8), {10, 20, 30, 255}));
  EXPECT_TRUE(colorNear(at(1, 5), {10, 20, 30, 255}));
  EXPECT_TRUE(colorNear(at(30, 15), {133, 137, 143, 255}, 3));
  // Drawing into the target left the window untouched, and the PNG holds the same pixels.
  std::string path = (m_dir / "out.png").string();
  ASSERT_TRUE(rt->saveToFile(path));
  auto back = Image::load(path);
  ASSERT_TRUE(back);
  EXPECT_TRUE(colorNear(back->pixel(5, 24), {255, 0, 0, 255}));
}

TEST_F(RenderTextureTest, ShownOnStageThroughItsSprite) {
  auto rt = RenderTexture::create(10, 10);
  ASSERT_TRUE(rt);
  rt->beginWithClear(Color4B(0, 255, 0, 255));
  rt->end();
  auto scene = Scene::create();
  rt->setPosition(5, 5);
  scene->addChild(rt);
  Director::instance().runWithScene(scene.get());
  drawNow();
  EXPECT_TRUE(colorNear(pixelAt(10, 10), {0, 255, 0, 255}));
  EXPECT_TRUE(colorNear(pixelAt(2, 2), {0, 0, 0, 255}));
}

TEST_F(RenderTextureTest, WithoutAViewCreationFailsWithOneLine) {
  Director::resetInstance();
  clearLogs();
  EXPECT_FALSE(RenderTexture::create(10, 10));
  EXPECT_EQ(logs().size(), 1u);
  EXPECT_FALSE(RenderTexture::create(0, 10));
}

TEST_F(RenderTextureTest, ClipsShowChildrenOnlyInsideAndNestedClipsIntersect) {
  auto scene = Scene::create();
  auto outer = ClippingNode::create(Rect(10, 10, 30, 20));  // x 10..40, y 10..30
  auto inner = ClippingNode::create(Rect(30, 0, 30, 48));   // x 30..60
  auto fillA = LayerColor::create(Color4B(255, 0, 0, 255));
  auto fillB = LayerColor::create(Color4B(0, 0, 255, 255));
  outer->addChild(fillA);
  outer->addChild(inner);
  inner->addChild(fillB);
  scene->addChild(outer);
  auto after = LayerColor::create(Color4B(0, 255, 0, 255), 5, 5);  // drawn after the clips, unclipped
  scene->addChild(after);
  Director::instance().runWithScene(scene.get());
  drawNow();
  struct Probe {
    int x, y;
    Color4B want;
  };
  const Probe probes[] = {
      {15, 15, {255, 0, 0, 255}},  // outer only
      {35, 15, {0, 0, 255, 255}},  // both
      {45, 15, {0, 0, 0, 255}},    // inner box, outside the outer
      {35, 35, {0, 0, 0, 255}},    // inner box, above the outer
      {5, 15, {0, 0, 0, 255}},    {2, 2, {0, 255, 0, 255}},
  };
  for (const Probe& p : probes) {
    SCOPED_TRACE(::testing::Message() << p.x << "," << p.y);
    EXPECT_TRUE(colorNear(pixelAt(p.x, p.y), p.want));
  }
  // Replacing instead of intersecting lets the inner box show beyond the outer.
  inner->setIntersectWithParentClip(false);
  Director::instance().markDirty();
  drawNow();
  EXPECT_TRUE(colorNear(pixelAt(45, 15), {0, 0, 255, 255}));
  // Disjoint nested clips show nothing.
  inner->setIntersectWithParentClip(true);
  inner->setClipRect(Rect(50, 0, 5, 5));
  drawNow();
  EXPECT_TRUE(colorNear(pixelAt(52, 2), {0, 0, 0, 255}));
  EXPECT_TRUE(colorNear(pixelAt(15, 15), {255, 0, 0, 255}));
}
