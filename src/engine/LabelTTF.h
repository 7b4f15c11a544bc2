// A text label rendered from a TrueType font through SDL2_ttf into a texture.
#pragma once
#include <string>

#include "engine/Label.h"
#include "engine/Texture.h"

namespace engine {

// The text is rendered white and tinted by the node's colour. It is rendered again only when the
// text, font, size, dimensions or alignment change. A missing or corrupt font logs one line and draws
// nothing.
class LabelTTF : public Label {
 public:
  // dimensions zero: one line per '\n', as wide as the text. Non-zero width wraps at it; non-zero height
  // fixes the box height and places the text by vertical alignment.
  static RefPtr<LabelTTF> create(const std::string& text, const std::string& fontPath, float fontSize,
                                 Size dimensions = Size(), TextAlignment hAlign = TextAlignment::Center,
                                 VerticalAlignment vAlign = VerticalAlignment::Top);
  LabelTTF(const std::string& text, const std::string& fontPath, float fontSize, Size dimensions,
           TextAlignment hAlign, VerticalAlignment vAlign);
  ~LabelTTF() override;
  const char* engineKind() const override { return "LabelTTF"; }

  void setString(const std::string& text) override;
  const std::string& getString() const override { return m_text; }
  void setFontSize(float size);
  float getFontSize() const { return m_fontSize; }
  void setFontName(const std::string& fontPath);
  const std::string& getFontName() const { return m_fontPath; }
  void setDimensions(Size dimensions);
  Size getDimensions() const { return m_dimensions; }
  void setHorizontalAlignment(TextAlignment align);
  void setVerticalAlignment(VerticalAlignment align);
  // How many times the text was rendered to a texture (for tests of the re-render rule).
  int renderCount() const { return m_renderCount; }
  Texture* getTexture() const { return m_texture.get(); }

  void draw(Renderer& renderer, const AffineTransform& world, uint8_t opacity) override;

 private:
  void rerender();
  std::string m_text;
  std::string m_fontPath;
  float m_fontSize;
  Size m_dimensions;
  TextAlignment m_hAlign;
  VerticalAlignment m_vAlign;
  RefPtr<Texture> m_texture;
  Rect m_textRect;  // where the rendered text sits in node space
  int m_renderCount = 0;
};

}  // namespace engine
