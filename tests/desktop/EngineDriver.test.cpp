// Tests of the automation's JSON form of the engine's node-tree dump.
#include "desktop/EngineDriver.h"

#include <gtest/gtest.h>

#include "engine/NodeTree.h"

using nlohmann::json;

// Builds a small dump by hand, a scene with two children, and checks the JSON made from it. Fields
// left unset fall back to defaults, and an empty class, texture or text must become null instead
// of an empty string. Children are converted recursively in their given order.
TEST(EngineDriver, NodeDumpBecomesTheProtocolsNodeJson) {
  engine::NodeDump root;
  root.type = "Scene";
  root.rect = engine::Rect(0, 0, 1080, 1920);
  engine::NodeDump sprite;
  sprite.type = "Sprite";
  sprite.className = "MySprite";
  sprite.tag = 7;
  sprite.z = -1;
  sprite.visible = false;
  sprite.shown = false;
  sprite.opacity = 128;
  // 0x0a checks that each component keeps its leading zero, giving "0abcff".
  sprite.color = engine::Color3B(0x0a, 0xbc, 0xff);
  sprite.texture = "gfx/tile_inner.png";
  sprite.rect = engine::Rect(10.5f, 20, 30, 40);
  engine::NodeDump label;
  label.type = "LabelBMFont";
  label.text = "LEVEL 3";
  // The list copies both nodes, so they have to be filled in before this line.
  root.children = {sprite, label};

  json j = desktop::NodeDumpJson(root);
  EXPECT_EQ(j["type"], "Scene");
  EXPECT_TRUE(j["class"].is_null()) << "plain engine nodes have no game class";
  EXPECT_EQ(j["tag"], -1);
  EXPECT_EQ(j["color"], "ffffff");
  EXPECT_TRUE(j["texture"].is_null());
  EXPECT_TRUE(j["text"].is_null());
  EXPECT_EQ(j["rect"], json::array({0, 0, 1080, 1920}));
  ASSERT_EQ(j["children"].size(), 2u);

  const json& s = j["children"][0];  // drawing order is kept
  // Comparing the whole object also catches a missing or an extra key, which checks on single
  // fields would let through.
  EXPECT_EQ(s,
            json::parse(R"({"type":"Sprite","class":"MySprite","tag":7,"z":-1,"visible":false,"shown":false,
      "opacity":128,"color":"0abcff","texture":"gfx/tile_inner.png","text":null,"rect":[10.5,20,30,40],
      "children":[]})"));
  EXPECT_EQ(j["children"][1]["text"], "LEVEL 3");
  EXPECT_EQ(j["children"][1]["type"], "LabelBMFont");
}
