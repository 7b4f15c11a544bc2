// BackgroundLayer: the tiled background of the menu and game screens and the splash's cover picture.
#pragma once
#include <string>

#include "engine/Sprite.h"

class BackgroundLayer {
 public:
  // "gfx/background.png" repeated so that 480 texels span the width, squashed to 79 % vertically.
  static engine::RefPtr<engine::Sprite> AddStripedBackground(engine::Node* parent);
  // One picture covering the window, turned a quarter turn counter-clockwise on a portrait
  // screen. Paths under "gfx/" are taken as they are, other names through the picture choice.
  static engine::RefPtr<engine::Sprite> AddBackground(engine::Node* parent, const std::string& path);
};
