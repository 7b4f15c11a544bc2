// Nine-slice sprites: corners at their own size, edges and centre stretched to the preferred size.
#include "engine/NineSliceSprite.h"

#include <algorithm>

#include "engine/Renderer.h"

namespace engine {

// Lays a picture out as a 3x3 grid and draws the cells as separate quads. The factories build a
// sprite and give it a texture; cap insets and content size then decide the layout.
// effectiveInsets turns the insets into a usable centre cell, grid derives the source and
// destination edges from it, and both slices and draw walk those edges. Nothing is cached: the
// grid is computed anew on each call, so a changed texture, inset or size needs no rebuild step.
// m_hasPreferred records whether the size was chosen by the caller and must survive a change of
// texture.
RefPtr<NineSliceSprite> NineSliceSprite::createWithFile(const std::string& path) {
  RefPtr<NineSliceSprite> s = make<NineSliceSprite>();
  s->setTextureFile(path);
  return s;
}

RefPtr<NineSliceSprite> NineSliceSprite::createWithFile(const std::string& path, const Rect& capInsets) {
  RefPtr<NineSliceSprite> s = createWithFile(path);
  s->setCapInsets(capInsets);
  return s;
}

RefPtr<NineSliceSprite> NineSliceSprite::createWithTexture(Texture* texture) {
  RefPtr<NineSliceSprite> s = make<NineSliceSprite>();
  s->setTexture(texture);
  return s;
}

NineSliceSprite::NineSliceSprite() = default;

void NineSliceSprite::setCapInsets(const Rect& capInsets) {
  m_capInsets = capInsets;
  contentChanged();
}

// Falls back to the picture's size only when both sides are zero or less. A size of (0, 50) counts
// as chosen, and every cell is then skipped because all columns are empty.
void NineSliceSprite::setPreferredSize(Size size) {
  if (size.width <= 0 && size.height <= 0) {
    m_hasPreferred = false;
    Node::setContentSize(m_textureRect.size);
    return;
  }
  m_hasPreferred = true;
  Node::setContentSize(size);
}

void NineSliceSprite::setContentSize(Size size) {
  m_hasPreferred = true;
  Node::setContentSize(size);
}

void NineSliceSprite::setTexture(Texture* texture) {
  Size keep = getContentSize();
  bool hadPreferred = m_hasPreferred;
  Sprite::setTexture(texture);  // sets the content size to the picture's
  if (hadPreferred) Node::setContentSize(keep);
  // Restored last, because setting the content size through the override during the base call
  // would turn the flag on.
  m_hasPreferred = hadPreferred;
}

Rect NineSliceSprite::effectiveInsets() const {
  const Size t = m_textureRect.size;
  // One missing dimension is enough to discard the insets in both directions.
  if (m_capInsets.size.width <= 0 || m_capInsets.size.height <= 0)
    return Rect(t.width / 3, t.height / 3, t.width / 3, t.height / 3);
  // Keep the centre cell inside the picture.
  float x0 = std::clamp(m_capInsets.minX(), 0.0f, t.width), x1 = std::clamp(m_capInsets.maxX(), x0, t.width);
  // Using y0 as the lower bound keeps the height from going negative. With a 30 pixel high picture
  // and insets from 10 to 50, the centre runs from 10 to 30 and the bottom row is empty.
  float y0 = std::clamp(m_capInsets.minY(), 0.0f, t.height),
        y1 = std::clamp(m_capInsets.maxY(), y0, t.height);
  return Rect(x0, y0, x1 - x0, y1 - y0);
}

NineSliceSprite::Grid NineSliceSprite::grid() const {
  const Rect in = effectiveInsets();
  const Size t = m_textureRect.size;
  const float ox = m_textureRect.minX(), oy = m_textureRect.minY();
  const Size size = getContentSize();
  Grid g{{ox, ox + in.minX(), ox + in.maxX(), ox + t.width},
         {oy, oy + in.minY(), oy + in.maxY(), oy + t.height},
         {},
         {}};
  // Corners keep their size unless the drawn size is smaller than both corners together.
  float left = in.minX(), right = t.width - in.maxX(), top = in.minY(), bottom = t.height - in.maxY();
  // Shrinks both borders by the same factor so they meet without overlapping. Borders of 10 and 10
  // in a width of 10 give 0.5, so the edges become 0, 5, 5, 10 and the middle column vanishes; in
  // a width of 100 they are 0, 10, 90, 100.
  float kx = (left + right > size.width && left + right > 0) ? size.width / (left + right) : 1.0f;
  float ky = (top + bottom > size.height && top + bottom > 0) ? size.height / (top + bottom) : 1.0f;
  left *= kx, right *= kx, top *= ky, bottom *= ky;
  const float dx[4] = {0, left, size.width - right, size.width};
  const float dyTop[4] = {size.height, size.height - top, bottom, 0};
  std::copy(dx, dx + 4, g.dx);
  std::copy(dyTop, dyTop + 4, g.dyTop);
  return g;
}

std::vector<NineSliceSprite::Slice> NineSliceSprite::slices() const {
  std::vector<Slice> out;
  if (!m_texture) return out;
  const Grid g = grid();
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 3; ++col) {
      Rect src(g.sx[col], g.sy[row], g.sx[col + 1] - g.sx[col], g.sy[row + 1] - g.sy[row]);
      // Row 0 is the top row, so its lower edge, the origin in y-up space, is entry row + 1.
      Rect dst(g.dx[col], g.dyTop[row + 1], g.dx[col + 1] - g.dx[col], g.dyTop[row] - g.dyTop[row + 1]);
      if (src.size.width <= 0 || src.size.height <= 0 || dst.size.width <= 0 || dst.size.height <= 0)
        continue;
      out.push_back({src, dst});
    }
  }
  return out;
}

// Each cell is drawn onto its own edges, so neighbouring cells share the very same edge values
// and the renderer rounds them to the same pixel boundary.
void NineSliceSprite::draw(Renderer& renderer, const AffineTransform& world, uint8_t opacity) {
  if (!m_texture) return;
  Color3B c = displayedColorForDraw();
  Color4B color(c.r, c.g, c.b, opacity);
  const Grid g = grid();
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 3; ++col) {
      Rect src(g.sx[col], g.sy[row], g.sx[col + 1] - g.sx[col], g.sy[row + 1] - g.sy[row]);
      if (src.size.width <= 0 || src.size.height <= 0) continue;
      if (g.dx[col + 1] <= g.dx[col] || g.dyTop[row] <= g.dyTop[row + 1]) continue;
      renderer.drawTextureQuad(*m_texture, src, Vec2(g.dx[col], g.dyTop[row + 1]),
                               Vec2(g.dx[col + 1], g.dyTop[row]), world, color);
    }
  }
}

}  // namespace engine
