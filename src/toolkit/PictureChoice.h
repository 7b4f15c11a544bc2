// Resolution choice of interface pictures, and the nine-slice panel cell layout.
#pragma once
#include <array>
#include <cmath>
#include <string>

#include "engine/Geometry.h"

struct PictureChoice {
  std::string folder;  // "gfx/", "gfx_sd/" or "gfx_hd/"
  float scale;
};

// True for the pictures that exist once, in "gfx/". specialPicture is the landing-screen
// picture of the current special puzzle (empty when there is none).
bool IsSingleResolutionPicture(const std::string& name, const std::string& specialPicture);

// Half-resolution pictures are chosen at scale 0.5 or less and drawn at twice the scale.
PictureChoice ChoosePicture(const std::string& name, float scale, const std::string& specialPicture);

// One of the nine sprites of a stretchable panel: which 100 x 100 cell of the 300 x 300 image it
// shows (rows counted from the top of the image) and where it goes on the screen.
struct NinePatchCell {
  engine::Rect cell;
  engine::Vec2 position;
  float scaleX, scaleY;
  engine::Vec2 anchor;
};

// The nine cells in drawing order (corners and edges, then the centre) for a panel covering
// rect, which is measured from the top of a screen of the given height; border is the corner size.
std::array<NinePatchCell, 9> NinePatchLayout(const engine::Rect& rect, float border, float screenHeight);

// Travel of one touch move: each coordinate is truncated to a whole number first, so moves of
// less than one point add nothing.
inline float TouchTravel(engine::Vec2 delta) {
  return std::fabs(std::trunc(delta.x)) + std::fabs(std::trunc(delta.y));
}
