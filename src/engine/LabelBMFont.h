// A text label drawn from a bitmap font's page textures.
#pragma once
#include <memory>
#include <string>

#include "engine/BMFont.h"
#include "engine/Label.h"

namespace engine {

// Anchor (0.5, 0.5). Content size = laid-out text. A missing font logs one line and draws nothing.
class LabelBMFont : public Label {
 public:
  // width > 0 wraps lines at that width (in the label's own units).
  static RefPtr<LabelBMFont> create(const std::string& text, const std::string& fntPath, float width = 0,
                                    TextAlignment alignment = TextAlignment::Left);
  LabelBMFont(const std::string& text, const std::string& fntPath, float width, TextAlignment alignment);
  const char* engineKind() const override { return "LabelBMFont"; }

  void setString(const std::string& text) override;
  const std::string& getString() const override { return m_text; }
  void setWidth(float width);
  float getWidth() const { return m_width; }
  void setAlignment(TextAlignment alignment);
  TextAlignment getAlignment() const { return m_alignment; }
  // Distance between line tops; 0 (default) uses the font's line height.
  void setLineHeight(float lineHeight);
  float getLineHeight() const;
  const std::string& getFntFile() const { return m_fntPath; }
  bool hasFont() const { return m_font != nullptr; }
  const TextLayout& layout() const { return m_layout; }

  void draw(Renderer& renderer, const AffineTransform& world, uint8_t opacity) override;
  std::optional<std::string> dumpTexture() const override;

 private:
  void relayout();
  std::string m_text;
  std::string m_fntPath;
  std::shared_ptr<const BMFont> m_font;
  float m_width = 0;
  TextAlignment m_alignment = TextAlignment::Left;
  float m_lineHeight = 0;
  TextLayout m_layout;
};

}  // namespace engine
