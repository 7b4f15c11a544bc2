// Bitmap-font labels: the laid-out glyphs drawn from the font's page textures.
#include "engine/LabelBMFont.h"

#include "engine/Log.h"
#include "engine/Renderer.h"

namespace engine {

// Lays text out with a bitmap font and draws one textured rectangle per placed glyph. The
// constructor loads the font, and it and the setters end in relayout(), which stores the glyph
// positions and takes the content size from them. draw() reads that stored layout without changing
// it, so a field that affects layout must be followed by relayout(); a setter given the current
// value returns before that work.
RefPtr<LabelBMFont> LabelBMFont::create(const std::string& text, const std::string& fntPath, float width,
                                        TextAlignment alignment) {
  return make<LabelBMFont>(text, fntPath, width, alignment);
}

LabelBMFont::LabelBMFont(const std::string& text, const std::string& fntPath, float width,
                         TextAlignment alignment)
    : m_text(text), m_fntPath(fntPath), m_width(width), m_alignment(alignment) {
  setAnchorPoint(Vec2(0.5f, 0.5f));
  m_font = BMFont::load(fntPath);  // a missing or broken font is logged there
  relayout();
}

void LabelBMFont::relayout() {
  if (!m_font) {
    m_layout = TextLayout();
    setContentSize(Size());
    return;
  }
  m_layout = layoutText(*m_font, m_text, m_width, m_alignment, m_lineHeight);
  setContentSize(m_layout.size);
  contentChanged();
}

void LabelBMFont::setString(const std::string& text) {
  if (text == m_text) return;
  m_text = text;
  relayout();
}

void LabelBMFont::setWidth(float width) {
  if (width == m_width) return;
  m_width = width;
  relayout();
}

void LabelBMFont::setAlignment(TextAlignment alignment) {
  if (alignment == m_alignment) return;
  m_alignment = alignment;
  relayout();
}

void LabelBMFont::setLineHeight(float lineHeight) {
  if (lineHeight == m_lineHeight) return;
  m_lineHeight = lineHeight;
  relayout();
}

float LabelBMFont::getLineHeight() const {
  if (m_lineHeight > 0) return m_lineHeight;
  return m_font ? float(m_font->lineHeight()) : 0.0f;
}

void LabelBMFont::draw(Renderer& renderer, const AffineTransform& world, uint8_t opacity) {
  if (!m_font) return;
  Color3B c = displayedColorForDraw();
  Color4B color(c.r, c.g, c.b, opacity);
  for (const PlacedGlyph& pg : m_layout.glyphs) {
    Texture* page = m_font->pageTexture(pg.glyph->page);
    if (!page) continue;
    AffineTransform w = world;
    // Only the translation changes: the glyph's corner goes through the label's full transform, so
    // glyphs turn and scale with it. With a = 2, c = 0, tx = 100, a corner at x = 10 lands at 120.
    w.tx = world.a * pg.dest.minX() + world.c * pg.dest.minY() + world.tx;
    w.ty = world.b * pg.dest.minX() + world.d * pg.dest.minY() + world.ty;
    Rect src(float(pg.glyph->x), float(pg.glyph->y), float(pg.glyph->width), float(pg.glyph->height));
    renderer.drawTexture(*page, src, pg.dest.size, w, color);
  }
}

std::optional<std::string> LabelBMFont::dumpTexture() const {
  if (!m_font) return std::nullopt;
  // Only the first page is reported, even when the glyphs come from several.
  Texture* page = m_font->pageTexture(0);
  if (!page || page->path().empty()) return std::nullopt;
  return page->path();
}

}  // namespace engine
