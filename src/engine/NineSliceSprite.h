// A sprite cut into 3x3 cells by cap insets: corners keep their size, edges and centre stretch.
#pragma once
#include <string>

#include "engine/Sprite.h"

namespace engine {

class NineSliceSprite : public Sprite {
 public:
  // Cap insets default to the middle third of the picture in each direction.
  static RefPtr<NineSliceSprite> createWithFile(const std::string& path);
  static RefPtr<NineSliceSprite> createWithFile(const std::string& path, const Rect& capInsets);
  static RefPtr<NineSliceSprite> createWithTexture(Texture* texture);
  NineSliceSprite();
  const char* engineKind() const override { return "NineSliceSprite"; }

  // The centre cell in texture pixels (origin top-left of the picture). Zero size means thirds.
  void setCapInsets(const Rect& capInsets);
  const Rect& getCapInsets() const { return m_capInsets; }
  // The drawn size; the content size follows it. Zero means the picture's own size.
  void setPreferredSize(Size size);
  Size getPreferredSize() const { return getContentSize(); }
  void setContentSize(Size size) override;
  void setTexture(Texture* texture) override;

  // One of the nine pieces as laid out now: source cell in texture pixels (top-left origin) and
  // destination in node space (bottom-left origin). Empty cells are left out.
  struct Slice {
    Rect source;
    Rect dest;
  };
  std::vector<Slice> slices() const;

  void draw(Renderer& renderer, const AffineTransform& world, uint8_t opacity) override;

 private:
  Rect effectiveInsets() const;
  // Cell edges: source columns and rows in texture pixels (rows from the top of the picture),
  // destination columns left to right and rows top to bottom in node space.
  struct Grid {
    float sx[4], sy[4], dx[4], dyTop[4];
  };
  Grid grid() const;
  Rect m_capInsets;
  bool m_hasPreferred = false;
};

}  // namespace engine
