// Bitmap fonts in the text .fnt format: parsed glyph metrics, kerning and page textures.
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Label.h"
#include "engine/Texture.h"

namespace engine {

struct BMGlyph {
  uint32_t id = 0;
  int x = 0, y = 0, width = 0, height = 0;  // cell in the page, origin top-left
  int xOffset = 0, yOffset = 0;             // from the pen and the line top, signed
  int xAdvance = 0;
  int page = 0;
};

// Parsed font. Pages hold file names relative to the .fnt's folder.
class BMFont {
 public:
  // Parses the text format. Malformed lines are skipped (one log line each); no common line or
  // no glyph at all gives nullopt. `name` is only used in log lines.
  static std::optional<BMFont> parse(const std::string& text, const std::string& name);
  // Loads a .fnt through FileUtils and its pages through the texture cache; cached by path.
  // Missing or corrupt: one log line and nullptr.
  static std::shared_ptr<const BMFont> load(const std::string& path);
  static void clearCache();

  int lineHeight() const { return m_lineHeight; }
  int base() const { return m_base; }
  int scaleW() const { return m_scaleW; }
  int scaleH() const { return m_scaleH; }
  const std::string& face() const { return m_face; }
  int size() const { return m_size; }
  // Clear texels beside each glyph cell on the pages before a neighbour's ink: the info line's
  // smallest spacing plus its smallest padding (0 when it states neither).
  int spacing() const { return m_spacing; }
  const std::vector<std::string>& pageFiles() const { return m_pageFiles; }
  const BMGlyph* glyph(uint32_t id) const;
  size_t glyphCount() const { return m_glyphs.size(); }
  int kerning(uint32_t first, uint32_t second) const;
  // Page texture (nullptr when the page picture is missing or the font was only parsed).
  Texture* pageTexture(int page) const;

 private:
  int m_lineHeight = 0, m_base = 0, m_scaleW = 0, m_scaleH = 0, m_size = 0, m_spacing = 0;
  std::string m_face;
  std::vector<std::string> m_pageFiles;
  std::vector<RefPtr<Texture>> m_pages;
  std::unordered_map<uint32_t, BMGlyph> m_glyphs;
  std::map<std::pair<uint32_t, uint32_t>, int> m_kerning;
};

// One glyph placed by the layout: page cell and node-space rectangle (bottom-left origin).
struct PlacedGlyph {
  const BMGlyph* glyph;
  Rect dest;
};

struct TextLayout {
  std::vector<PlacedGlyph> glyphs;
  Size size;  // width of the widest line, lines x line height
  int lines = 0;
};

// Lays out UTF-8 text: '\n' breaks lines; with wrapWidth > 0 lines break at spaces before a word
// would pass it (a word longer than the width breaks between letters). Glyphs missing from the
// font are skipped. Alignment places each line within max(wrapWidth, widest line).
TextLayout layoutText(const BMFont& font, const std::string& text, float wrapWidth, TextAlignment align,
                      float lineHeight);

}  // namespace engine
