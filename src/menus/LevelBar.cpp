// The level bar drawn into a render texture (game screen and level list).
#include <cstdio>

#include "base/KestuUtil.h"
#include "base/MyLevel.h"
#include "engine/ClippingNode.h"
#include "engine/LabelBMFont.h"
#include "engine/RenderTexture.h"
#include "engine/Sprite.h"

namespace {
// Paints a progress bar off screen and returns it as a render texture. A background picture goes
// first, then the fill picture behind a clip rectangle that hides its unfilled right part, then an
// optional level label, all between begin and end.
constexpr int kBarHeight = 180;
constexpr float kBarEnd = 59;  // the fill's empty margin at each end, in pixels
constexpr int kLevelListWidth = 1333;

// The level group as the shortest number text: 3, not 3.000000.
std::string ShortNumber(float value) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
  return text;
}
}  // namespace

engine::RefPtr<engine::RenderTexture> KestuUtil::GetLevelBar(float width, float fill, bool withLabel) {
  const int pixels = static_cast<int>(width);
  engine::RefPtr<engine::RenderTexture> bar = engine::RenderTexture::create(pixels, kBarHeight);
  if (!bar) return bar;  // logged by the engine
  if (!bar->begin()) return bar;
  bool wide = pixels == kLevelListWidth;
  engine::Vec2 centre(width / 2, kBarHeight / 2.0f);

  engine::RefPtr<engine::Sprite> back =
      engine::Sprite::createWithFile(wide ? "gfx/level_bar2.png" : "gfx/level_bar.png");
  back->setPosition(centre);
  // The wide bar uses one picture for background and fill, so only this fading tells them apart.
  if (wide) back->setOpacity(60);
  back->visit();

  // The fill runs between the two margins: at width 1333 and fill 0.4 it is 1215 * 0.4 + 59 = 545
  // pixels. The fill is not clamped here, so callers pass 0 to 1.
  int filled = static_cast<int>((width - kBarEnd - kBarEnd) * fill + kBarEnd);
  engine::RefPtr<engine::ClippingNode> clip =
      engine::ClippingNode::create(engine::Rect(0, 0, static_cast<float>(filled), kBarHeight));
  engine::RefPtr<engine::Sprite> progress =
      engine::Sprite::createWithFile(wide ? "gfx/level_bar2.png" : "gfx/level_bar_progress.png");
  progress->setPosition(centre);
  clip->addChild(progress.get());
  clip->visit();

  if (withLabel) {
    std::string text = "Level " + ShortNumber(MyLevel::GetLevelBigNo()[0]);
    engine::RefPtr<engine::LabelBMFont> label = engine::LabelBMFont::create(text, "fonts/poetsen.fnt");
    label->setPosition(230, kBarHeight / 2.0f);
    label->setScale(0.6f);
    label->visit();
  }
  bar->end();
  return bar;
}
