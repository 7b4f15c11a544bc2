// TrueType labels: rendering only on change, wrapping and alignment boxes, tint, missing fonts.
#include "engine/LabelTTF.h"

#include <gtest/gtest.h>

#include <fstream>

#include "HeadlessStage.h"
#include "engine/Scene.h"

using namespace engine;

// Creates labels on the headless stage and checks them in three ways: renderCount shows when the
// text is rasterised again, content sizes show wrapping and fixed boxes, and pixels read back from
// a drawn scene show tint and missing fonts. The base SetUp must run first, because it resets the
// process state and sets the asset root to which the system font folder is then added.
class LabelTTFTest : public HeadlessStage {
 protected:
  void SetUp() override {
    HeadlessStage::SetUp();
    FileUtils::instance().addSearchRoot("/usr/share/fonts/truetype/dejavu");
  }
};

TEST_F(LabelTTFTest, RendersAgainOnlyWhenTextOrLookChanges) {
  auto label = LabelTTF::create("Hello", "DejaVuSans.ttf", 16);
  ASSERT_NE(label->getTexture(), nullptr);
  EXPECT_EQ(label->renderCount(), 1);
  Size first = label->getContentSize();
  EXPECT_GT(first.width, 20);
  EXPECT_GT(first.height, 10);
  label->setString("Hello");
  label->setColor(Color3B(255, 0, 0));
  label->setOpacity(100);
  label->setPosition(10, 10);
  // Setting the same string is no change, and colour, opacity and position apply to the finished
  // texture, so the count stays at 1.
  EXPECT_EQ(label->renderCount(), 1);
  label->setString("Hello world");
  EXPECT_EQ(label->renderCount(), 2);
  EXPECT_GT(label->getContentSize().width, first.width);
  label->setFontSize(32);
  EXPECT_EQ(label->renderCount(), 3);
  EXPECT_GT(label->getContentSize().height, first.height);
}

TEST_F(LabelTTFTest, DimensionsFixTheBoxAndWrapTheText) {
  auto one = LabelTTF::create("one two three four", "DejaVuSans.ttf", 12);
  auto wrapped =
      LabelTTF::create("one two three four", "DejaVuSans.ttf", 12, Size(60, 0), TextAlignment::Left);
  // A height of 0 leaves the box free to grow with its lines, while the width stays exactly 60
  // however short they are.
  EXPECT_EQ(wrapped->getContentSize().width, 60);
  EXPECT_GE(wrapped->getContentSize().height, 2 * one->getContentSize().height - 2);
  auto lines = LabelTTF::create("a\nb", "DejaVuSans.ttf", 12);
  EXPECT_GE(lines->getContentSize().height,
            2 * LabelTTF::create("a", "DejaVuSans.ttf", 12)->getContentSize().height - 2);
  auto boxed = LabelTTF::create("x", "DejaVuSans.ttf", 12, Size(100, 80), TextAlignment::Center,
                                VerticalAlignment::Center);
  EXPECT_EQ(boxed->getContentSize(), Size(100, 80));
}

TEST_F(LabelTTFTest, TextIsDrawnInTheNodeColour) {
  auto label = LabelTTF::create("WW", "DejaVuSans.ttf", 20);
  label->setColor(Color3B(0, 0, 255));
  label->setPosition(32, 24);
  auto scene = Scene::create();
  scene->addChild(label);
  Director::instance().runWithScene(scene.get());
  drawNow();
  int lit = 0;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      Color4B c = pixelAt(x, y);
      if (c.b > 0) ++lit;
      // The background is black, so smoothed glyph edges may be darker blue but must never show
      // red or green.
      EXPECT_EQ(c.r, 0);
      EXPECT_EQ(c.g, 0);
    }
  // Without a minimum of lit pixels, an empty frame would pass the colour checks above.
  EXPECT_GT(lit, 30);
}

TEST_F(LabelTTFTest, MissingOrCorruptFontLogsOnceAndDrawsNothing) {
  std::ofstream(m_dir / "bad.ttf") << "not a font";
  for (const char* name : {"fonts/none.ttf", "bad.ttf"}) {
    SCOPED_TRACE(name);
    clearLogs();
    auto label = LabelTTF::create("Hello", name, 16);
    EXPECT_EQ(label->getTexture(), nullptr);
    // The log is cleared for each font, so this counts the lines from one label's creation.
    EXPECT_EQ(logs().size(), 1u);
    EXPECT_EQ(label->getString(), "Hello");
    auto scene = Scene::create();
    // Enlarged so that even a small stray quad would be likely to reach the sampled centre of the
    // 64 x 48 view.
    label->setScale(10);
    scene->addChild(label);
    Director::instance().runWithScene(scene.get());
    drawNow();
    EXPECT_TRUE(colorNear(pixelAt(32, 24), {0, 0, 0, 255}));
  }
}
