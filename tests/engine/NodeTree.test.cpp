// The node-tree dump for automation: fields, world rectangles, shown flags, drawing order.
#include "engine/NodeTree.h"

#include <gtest/gtest.h>

#include "HeadlessStage.h"
#include "engine/LabelBMFont.h"
#include "engine/Layer.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/Transition.h"

using namespace engine;

namespace {
// Checks that a dump of the node tree reports type, names, text, texture, colour and place as the
// nodes stand. One test builds a hidden layer with a sprite and a label beside it, the other dumps
// a scene change in progress. This type overrides the class name, so that the dump has a name to
// report apart from the built-in type.
struct GameSprite : Sprite {
  const char* className() const override { return "MySprite"; }
};
}  // namespace

class NodeTreeTest : public HeadlessStage {};

TEST_F(NodeTreeTest, DumpCarriesWhatTheAutomationReports) {
  writePicture("gfx/tile.png", solid(10, 20, {255, 255, 255, 255}));
  auto scene = Scene::create();
  auto hidden = Layer::create();
  hidden->setVisible(false);
  auto sprite = make<GameSprite>();
  sprite->setTextureFile("gfx/tile.png");
  sprite->setPosition(100, 50);
  sprite->setScale(2);
  sprite->setColor(Color3B(0x12, 0xab, 0xff));
  sprite->setOpacity(70);
  hidden->addChild(sprite, 3, 42);
  auto label = LabelBMFont::create("Hi", "bmfont/DejaVuSans.fnt");
  scene->addChild(hidden, 1);
  scene->addChild(label, -2);
  NodeDump d = dumpNodeTree(*scene);
  EXPECT_EQ(d.type, "Scene");
  // A node whose class gives no name of its own reports an empty one.
  EXPECT_EQ(d.className, "");
  // Stops the test here if the count is wrong, as the lines below index into the list.
  ASSERT_EQ(d.children.size(), 2u);
  EXPECT_EQ(d.children[0].type, "LabelBMFont");  // drawing order: z -2 first
  EXPECT_EQ(d.children[0].text, std::optional<std::string>("Hi"));
  EXPECT_EQ(d.children[0].texture, std::optional<std::string>("bmfont/dejavu.png"));
  const NodeDump& layer = d.children[1];
  EXPECT_FALSE(layer.visible);
  EXPECT_FALSE(layer.shown);
  ASSERT_EQ(layer.children.size(), 1u);
  const NodeDump& s = layer.children[0];
  EXPECT_EQ(s.type, "Sprite");
  EXPECT_EQ(s.className, "MySprite");
  EXPECT_EQ(s.tag, 42);
  EXPECT_EQ(s.z, 3);
  EXPECT_TRUE(s.visible);
  // The sprite's own flag is on, but its layer is hidden, so it is not shown.
  EXPECT_FALSE(s.shown);
  EXPECT_EQ(s.opacity, 70);
  EXPECT_EQ(colorHex(s.color), "12abff");
  EXPECT_EQ(s.texture, std::optional<std::string>("gfx/tile.png"));
  // A node without text leaves the field unset, which differs from an empty text.
  EXPECT_FALSE(s.text);
  // The 10 x 20 picture at scale 2 covers 20 x 40, centred on (100, 50), so it starts at (90, 30).
  EXPECT_EQ(s.rect, Rect(90, 30, 20, 40));
}

TEST_F(NodeTreeTest, RunningTransitionReportsBothScenes) {
  auto a = Scene::create();
  a->setTag(0);
  auto b = Scene::create();
  b->setTag(1);
  Director::instance().runWithScene(a.get());
  Director::instance().replaceScene(TransitionScene::moveInRight(0.2f, b.get()).get());
  step(1);
  // During the change the running scene is the transition itself, with the outgoing and incoming
  // scenes as its children.
  NodeDump d = dumpNodeTree(*Director::instance().getRunningScene());
  EXPECT_EQ(d.type, "TransitionScene");
  ASSERT_EQ(d.children.size(), 2u);
  EXPECT_EQ(d.children[0].tag, 0);
  EXPECT_EQ(d.children[1].tag, 1);
}
