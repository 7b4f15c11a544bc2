// The two background layouts: repeated stripes and a picture scaled to cover the window.
#include "menus/BackgroundLayer.h"

#include <algorithm>

#include "base/Globals.h"
#include "base/KestuUtil.h"
#include "engine/Texture.h"

engine::RefPtr<engine::Sprite> BackgroundLayer::AddStripedBackground(engine::Node* parent) {
  engine::Texture* texture = engine::TextureCache::instance().addImage("gfx/background.png");
  if (!texture || !parent) return nullptr;
  texture->setLinearFiltering(true);
  texture->setRepeat(true);
  // 480 texture pixels span the width; the stripes are drawn a little flatter than square.
  const float scaleX = Width / 480;
  const float scaleY = 0.79f * scaleX;
  auto sprite =
      engine::Sprite::createWithTexture(texture, engine::Rect(0, 0, Width / scaleX, Height / scaleY));
  sprite->setPosition(Width / 2, Height / 2);
  sprite->setScale(scaleX, scaleY);
  parent->addChild(sprite);
  return sprite;
}

engine::RefPtr<engine::Sprite> BackgroundLayer::AddBackground(engine::Node* parent, const std::string& path) {
  if (!parent) return nullptr;
  engine::RefPtr<engine::Sprite> sprite = path.rfind("gfx/", 0) == 0
                                              ? engine::Sprite::create(path)
                                              : KestuUtil::GetScaledSprite(path, MyScale, false);
  if (!sprite) return nullptr;
  sprite->setPosition(Width / 2, Height / 2);
  const engine::Size picture = sprite->getContentSize();
  if (picture.width > 0 && picture.height > 0) {
    // s: the least scale at which the picture, its long side along the window's, covers the window.
    const float s = std::max(DimensionBig / picture.width, DimensionSmall / picture.height);
    if (IsPortrait) {
      // Scale -s is a half turn; with 90 degrees clockwise the picture ends a quarter turn
      // counter-clockwise, its long side along the screen's height.
      sprite->setScale(-s);
      sprite->setRotation(90);
    } else {
      sprite->setScale(s);
      sprite->setRotation(0);
    }
  }
  parent->addChild(sprite, 0);
  return sprite;
}
