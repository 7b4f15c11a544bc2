// A textured rectangle drawn through the renderer's fast path (or geometry when rotated).
#include "engine/Sprite.h"

#include "engine/Log.h"
#include "engine/Renderer.h"

namespace engine {

// Holds a texture, the part of it to show and two flips, and passes them to the renderer in
// draw(). Setting a texture goes on to setTextureRect(), which also sets the content size, so a
// new picture resets both. contentChanged() is called only when a value really differs.
RefPtr<Sprite> Sprite::create() { return make<Sprite>(); }

RefPtr<Sprite> Sprite::createWithFile(const std::string& path) {
  RefPtr<Sprite> s = make<Sprite>();
  s->setTextureFile(path);
  return s;
}

RefPtr<Sprite> Sprite::createWithTexture(Texture* texture) {
  RefPtr<Sprite> s = make<Sprite>();
  s->setTexture(texture);
  return s;
}

// The rect is set second because setTexture() resets it to the whole texture.
RefPtr<Sprite> Sprite::createWithTexture(Texture* texture, const Rect& textureRect) {
  RefPtr<Sprite> s = make<Sprite>();
  s->setTexture(texture);
  s->setTextureRect(textureRect);
  return s;
}

Sprite::Sprite() { setAnchorPoint(Vec2(0.5f, 0.5f)); }

Sprite::~Sprite() = default;

void Sprite::setTexture(Texture* texture) {
  if (texture != m_texture.get()) {
    m_texture = RefPtr<Texture>(texture);
    contentChanged();
  }
  // Runs for the same texture too, undoing an earlier partial rect; no texture gives an empty
  // rect.
  setTextureRect(texture ? Rect(0, 0, float(texture->width()), float(texture->height())) : Rect());
}

bool Sprite::setTextureFile(const std::string& path) {
  Texture* t = TextureCache::instance().addImage(path);
  // A failed load passes nullptr on, so the old picture is dropped.
  setTexture(t);
  return t != nullptr;
}

void Sprite::setTextureRect(const Rect& rect) {
  if (!(rect == m_textureRect)) {
    m_textureRect = rect;
    contentChanged();
  }
  // Outside the check, so setting the same rect again still restores a content size that was
  // changed separately.
  setContentSize(rect.size);
}

void Sprite::setFlippedX(bool flipped) {
  if (flipped == m_flipX) return;
  m_flipX = flipped;
  contentChanged();
}

void Sprite::setFlippedY(bool flipped) {
  if (flipped == m_flipY) return;
  m_flipY = flipped;
  contentChanged();
}

void Sprite::draw(Renderer& renderer, const AffineTransform& world, uint8_t opacity) {
  if (!m_texture) return;
  Color3B c = displayedColorForDraw();
  renderer.drawTexture(*m_texture, m_textureRect, getContentSize(), world, Color4B(c.r, c.g, c.b, opacity),
                       m_flipX, m_flipY);
}

std::optional<std::string> Sprite::dumpTexture() const {
  if (!m_texture || m_texture->path().empty()) return std::nullopt;
  return m_texture->path();
}

}  // namespace engine
