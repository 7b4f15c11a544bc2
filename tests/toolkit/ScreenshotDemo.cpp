// Draws the toolkit's test screen headless and saves it: buttons with icon, caption and both, a
// nine-slice panel with a text column, touch sprites, and a clipped list scrolled by a real drag.
// Usage: toolkit_screenshot OUTPUT.png [ASSET_DIR]
#include <cstdio>
#include <string>

#include "base/Globals.h"
#include "base/KestuUtil.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Label.h"
#include "engine/LabelBMFont.h"
#include "engine/Layer.h"
#include "engine/Scene.h"
#include "engine/TouchDispatcher.h"
#include "toolkit/MyButton.h"
#include "toolkit/MyClipNode.h"
#include "toolkit/MyScrollList.h"
#include "toolkit/MySprite.h"

using engine::Rect;
using engine::Vec2;

namespace {

// Builds one scene in a headless window and writes it out as a picture. main sets the global
// screen size and scales before any layout, because Depth and the Add functions read them, then
// fills the scene, plays a touch path on the list, lets it come to rest, draws and saves. Layout
// depths run down from the top edge and Depth turns them into engine y, which runs up, while u
// scales design units to pixels. The exit code is 2 without an output path and 1 when the window
// or the file fails.
const unsigned kCardColours[] = {0x4CAF50, 0x03A9F4, 0xEF5350, 0xB5A249, 0x646464, 0xF763A8};

// Takes the bytes as red, green, blue from the top down, so 0x4CAF50 gives 76, 175, 80.
RgbColor Rgb(unsigned packed) { return RgbColor((packed >> 16) & 255, (packed >> 8) & 255, packed & 255); }

// Screen y of a depth measured from the top.
float Depth(float d) { return Height - d; }

void AddButtons(engine::Node* screen, float u) {
  auto none = [](engine::Ref*) {};
  // y is already scaled but w and h are not, so they are multiplied by u in each call. With u
  // about 0.81 the first row lies at depth 267, which is engine y 1653.
  const float y = 330 * u, w = 420, h = 170;
  auto icon = MyButton::create(none, "button_rectangle_green.png", RgbColor::white(), "settings.png", "", "",
                               0, w * u * 0.6f, h * u, 1);
  icon->setPosition(200 * u, Depth(y));
  screen->addChild(icon);
  auto caption = MyButton::create(none, "button_rectangle_blue.png", RgbColor::white(), "", "PLAY",
                                  KestuUtil::GetFont(""), 0.8f, w * u, h * u, 1);
  caption->setPosition(560 * u, Depth(y));
  screen->addChild(caption);
  auto both = MyButton::create(none, "button_rectangle_red.png", RgbColor::white(), "heart.png", "LIVES",
                               KestuUtil::GetFont(""), 0.7f, w * u * 1.2f, h * u, 1);
  both->setPosition(1050 * u, Depth(y));
  screen->addChild(both);
  auto arrow = MyButton::create(none, "button_rectangle_green.png", RgbColor::white(), "arrow_down.png",
                                "MORE", KestuUtil::GetFont(""), 0.7f, w * u * 1.2f, h * u, 1);
  arrow->setPosition(400 * u, Depth(560 * u));
  screen->addChild(arrow);
  auto off = MyButton::create(none, "button_rectangle_blue.png", RgbColor::white(), "settings.png", "", "", 0,
                              w * u * 0.6f, h * u, 1);
  off->setPosition(800 * u, Depth(560 * u));
  off->setEnabled(false);
  screen->addChild(off);
  // Passes a font file with a size of 60 * u, about 49, where the GetFont captions pass a factor
  // of 0.7 or 0.8; the two kinds of number are not interchangeable.
  auto system = MyButton::create(none, "button_rectangle_red.png", RgbColor::white(), "", "SHOP",
                                 "fonts/Cabin-Bold.ttf", 60 * u, w * u * 0.8f, h * u, 1);
  system->setPosition(1130 * u, Depth(560 * u));
  screen->addChild(system);
}

void AddPanel(engine::Node* screen, float u) {
  // A top-down rectangle: minY is the depth of the upper edge. AddNinePatch takes it as it stands,
  // but single points inside it must go through Depth.
  const Rect panel(80 * u, 720 * u, Width - 160 * u, 610 * u);
  KestuUtil::AddNinePatch(screen, panel, "bg_dialog", RgbColor::white(), 120 * u, 0);
  KestuUtil::AddText(screen, "WELL DONE!", "poetsen", Vec2(Width / 2, Depth(panel.minY() + 80 * u)), 0.9f * u,
                     Vec2(0.5f, 0.5f), Rgb(0x3A8CB2), 1);
  auto last = KestuUtil::AddText(screen, "A text column|split at bars||after an empty piece", "gotham",
                                 Vec2(panel.minX() + 90 * u, Depth(panel.minY() + 160 * u)), 1100, 0.7f * u,
                                 Vec2(0, 1), engine::TextAlignment::Left, Rgb(0x333333), 1);
  // Treats the last label's y as its top edge, matching the (0, 1) anchor, and subtracts the
  // scaled height and a gap of 40 * u, so the centred text follows however tall the column is.
  // Without a label it starts 400 * u below the panel's top.
  float below = last ? last->getPositionY() - last->getContentSize().height * last->getScaleY() - 40 * u
                     : Depth(panel.minY() + 400 * u);
  KestuUtil::AddTextReturnY(screen, "Centred lines|below the column", "", Vec2(Width / 2, below), 1200,
                            0.6f * u, Vec2(0.5f, 1), Rgb(0x646464), 1);
  // Touch sprites: colour tiles on the panel's right.
  for (int i = 0; i < 3; ++i) {
    auto outer = MySprite::create(nullptr, "tile_outer.png", 1.4f * u);
    outer->setPosition(panel.maxX() - (130 + 150 * i) * u, Depth(panel.minY() + 250 * u));
    screen->addChild(outer);
    auto inner = KestuUtil::GetScaledSprite("tile_inner.png", 1.4f * u, false);
    inner->setColor(Rgb(kCardColours[i]));
    // The inner tile is a sibling of the outer one, not its child, so it copies the screen
    // position and needs z 1 to lie on top. Only the inner tile is tinted.
    inner->setPosition(outer->getPosition());
    screen->addChild(inner, 1);
  }
}

// The cards go into a content layer inside the clip, and the list moves that layer while the clip
// stays put. The returned pointer is not owning: it is good only while the screen keeps the list
// as a child.
MyScrollList* AddList(engine::Node* screen, float u) {
  const float top = 1380 * u;  // list top, measured from the top
  const float bottomGap = 60 * u;
  KestuUtil::AddRect(screen, Rect(40 * u, top - 10 * u, Width - 80 * u, Height - top - bottomGap + 20 * u),
                     Rgb(0x2E4B5C), 0, false);
  // The clip rectangle is measured from the bottom, unlike the backdrop's above. It spans y from
  // about 49 to 804, and the backdrop reaches 10 * u further at top and bottom.
  auto clip = MyClipNode::create(Rect(40 * u, bottomGap, Width - 80 * u, Height - top - bottomGap));
  screen->addChild(clip, 1);
  auto content = engine::Layer::create();
  clip->addChild(content);
  auto list = MyScrollList::create(content.get(), 1, false);
  screen->addChild(list);
  float y = top + 30 * u;
  const float cardW = Width - 200 * u, cardH = 240 * u, x = (Width - cardW) / 2;
  for (int j = 1; j <= 12; ++j) {
    // The remainder repeats the six colours, so card 7 looks like card 1. Depth -1 keeps the card
    // behind its caption at 0.
    KestuUtil::AddNinePatch(content.get(), Rect(x, y, cardW, cardH), "bg_dialog",
                            Rgb(kCardColours[(j - 1) % 6]), 60 * u, -1);
    KestuUtil::AddText(content.get(), "Level " + KestuUtil::IntToString(j), "",
                       Vec2(Width / 2, Depth(y + cardH / 2)), 0.8f * u, Vec2(0.5f, 0.5f), RgbColor::white(),
                       0);
    // The item gets the same top-down rectangle as the card's picture; change both together, or
    // the touch area and the picture drift apart.
    list->scroll().AddContentItem(MyScrollItem(3, j, Rect(x, y, cardW, cardH)));
    y += cardH + 40 * u;
  }
  list->SetMaxOffset(std::max(y - 100 * u - (Height - top - bottomGap), 0.0f));
  return list.get();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s OUTPUT.png [ASSET_DIR]\n", argv[0]);
    return 2;
  }
  std::string assets = argc > 2 ? argv[2] : ZENTARO_SCREENSHOT_ASSETS;
  engine::FileUtils::instance().setAssetRoot(assets);
  engine::Director& director = engine::Director::instance();
  if (!director.createHeadlessView(1080, 1920)) return 1;
  Width = 1080;
  Height = 1920;
  // Comes to about 0.809. Both scales get the same value here.
  MyScaleFull = MyScale = float(1080.0 / 1536 * 1.15);
  const float u = MyScaleFull;

  auto scene = engine::Scene::create();
  KestuUtil::AddRect(scene.get(), Rect(0, 0, Width, Height), Rgb(0xD2E7B1), -2, false);
  KestuUtil::AddRect(scene.get(), Rect(0, 0, Width, 200 * u), Rgb(0x3A8CB2), 0, false);
  KestuUtil::AddText(scene.get(), "TOOLKIT TEST SCREEN", "", Vec2(Width / 2, Depth(100 * u)), 0.8f * u,
                     Vec2(0.5f, 0.5f), RgbColor::white(), 1);
  AddButtons(scene.get(), u);
  AddPanel(scene.get(), u);
  MyScrollList* list = AddList(scene.get(), u);
  director.runWithScene(scene.get());
  director.stepFrames(2);

  // Scroll the list by a real drag and a short fling, so cards are cut by the clip at both edges.
  engine::TouchDispatcher& touches = director.getTouchDispatcher();
  // Starts inside the clip and rises 10 times 25, from y 300 to 550, so the finger stays over the
  // list throughout.
  Vec2 p(Width / 2, 300);
  touches.touchBegan(p);
  for (int i = 0; i < 10; ++i) {
    p = p + Vec2(0, 25);
    touches.touchMoved(p);
  }
  touches.touchEnded(p);
  // These frames run after the release and before StopScrolling, so the list can coast a little;
  // the offset printed below includes that movement.
  director.stepFrames(4);
  list->StopScrolling();
  director.stepFrames(1);
  std::printf("list offset %.0f of %.0f\n", list->content()->getPositionY(), list->scroll().MaxOffset());

  // Draws once more after the list has stopped, so the saved picture matches the printed offset.
  director.drawScene();
  if (!director.saveScreenshot(argv[1])) return 1;
  std::printf("saved %s\n", argv[1]);
  return 0;
}
