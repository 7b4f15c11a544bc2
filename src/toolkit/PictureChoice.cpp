// Resolution choice of interface pictures, and the nine-slice panel cell layout.
#include "toolkit/PictureChoice.h"

namespace {
const char* const kSingleResolution[] = {"pixel.png",        "back.png",     "back2.png",
                                         "achievements.png", "store.png",    "leaderboard.png",
                                         "skip_level.png",   "facebook.png", "show_video.png"};
}

// Table names must match in full, while "promo_" needs to match only at the start. The emptiness
// test keeps an absent special picture from matching an empty name.
bool IsSingleResolutionPicture(const std::string& name, const std::string& specialPicture) {
  for (const char* single : kSingleResolution)
    if (name == single) return true;
  if (name.rfind("promo_", 0) == 0) return true;
  return !specialPicture.empty() && name == specialPicture;
}

PictureChoice ChoosePicture(const std::string& name, float scale, const std::string& specialPicture) {
  // Tested before the scale, so a picture that exists once keeps its scale however small:
  // "store.png" at 0.3 gives "gfx/" and 0.3, not 0.6.
  if (IsSingleResolutionPicture(name, specialPicture)) return {"gfx/", scale};
  if (scale <= 0.5f) return {"gfx_sd/", scale * 2};
  return {"gfx_hd/", scale};
}

// Example: a rect at (10, 20) sized 300 x 200 with border 30 on a screen 480 high gives left 40,
// top 50, w 240 and h 140, so corners scale by 0.3 and the centre by 2.4 x 1.4.
std::array<NinePatchCell, 9> NinePatchLayout(const engine::Rect& rect, float border, float screenHeight) {
  // Inner rectangle, still measured from the top; the corners lie outside it.
  const float left = rect.minX() + border;
  const float top = rect.minY() + border;
  const float w = rect.size.width - 2 * border;
  const float h = rect.size.height - 2 * border;
  const float right = left + w, midX = left + w / 2;
  const float midY = top + h / 2, bottom = top + h;
  const float c = border / 100;
  const float sx = w / 100, sy = h / 100;
  // Turns a depth measured from the top into a y that grows upwards: depth 50 becomes 430.
  auto at = [&](float x, float depth) { return engine::Vec2(x, screenHeight - depth); };
  auto cell = [](float x, float y) { return engine::Rect(x, y, 100, 100); };
  // Each outer cell is anchored on the side facing the inner rectangle and grows outwards. The top
  // left corner, anchored at (1, 0) on (40, 430), covers x 10 to 40 and y 430 to 460.
  return {{
      {cell(0, 0), at(left, top), c, c, {1, 0}},
      {cell(100, 0), at(midX, top), sx, c, {0.5f, 0}},
      {cell(200, 0), at(right, top), c, c, {0, 0}},
      {cell(0, 100), at(left, midY), c, sy, {1, 0.5f}},
      {cell(200, 100), at(right, midY), c, sy, {0, 0.5f}},
      {cell(0, 200), at(left, bottom), c, c, {1, 1}},
      {cell(100, 200), at(midX, bottom), sx, c, {0.5f, 1}},
      {cell(200, 200), at(right, bottom), c, c, {0, 1}},
      {cell(100, 100), at(midX, midY), sx, sy, {0.5f, 0.5f}},
  }};
}
