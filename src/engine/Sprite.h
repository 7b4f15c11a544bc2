// A textured rectangle: texture rect, flips, tint and opacity, repeat tiling.
#pragma once
#include <string>

#include "engine/Node.h"
#include "engine/Texture.h"

namespace engine {

// Texture rects are in texture pixels with the origin at the top-left of the picture.
// Anchor (0.5, 0.5) by default. A sprite without texture draws nothing.
class Sprite : public Node {
 public:
  static RefPtr<Sprite> create();
  // Loads through the texture cache; a missing picture logs one line and gives an empty sprite.
  static RefPtr<Sprite> create(const std::string& path) { return createWithFile(path); }
  static RefPtr<Sprite> createWithFile(const std::string& path);
  static RefPtr<Sprite> createWithTexture(Texture* texture);
  static RefPtr<Sprite> createWithTexture(Texture* texture, const Rect& textureRect);
  Sprite();
  ~Sprite() override;
  const char* engineKind() const override { return "Sprite"; }

  // Sets the texture and the texture rect to the whole texture.
  virtual void setTexture(Texture* texture);
  // Loads a new picture by asset path (texture rect becomes the whole picture); false when missing.
  bool setTextureFile(const std::string& path);
  Texture* getTexture() const { return m_texture.get(); }
  // Also sets the content size to the rect's size. A rect beyond a repeating texture tiles it.
  virtual void setTextureRect(const Rect& rect);
  const Rect& getTextureRect() const { return m_textureRect; }

  void setFlippedX(bool flipped);
  void setFlippedY(bool flipped);
  bool isFlippedX() const { return m_flipX; }
  bool isFlippedY() const { return m_flipY; }

  void draw(Renderer& renderer, const AffineTransform& world, uint8_t opacity) override;
  std::optional<std::string> dumpTexture() const override;

 protected:
  RefPtr<Texture> m_texture;
  Rect m_textureRect;
  bool m_flipX = false, m_flipY = false;
};

}  // namespace engine
