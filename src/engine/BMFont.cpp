// Bitmap fonts: parser of the text .fnt format, font cache, and the text layout of labels.
#include "engine/BMFont.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <mutex>

#include "engine/FileUtils.h"
#include "engine/Log.h"

namespace engine {

namespace {

// key=value pairs of one line; values may be quoted (and then hold spaces).
struct Fields {
  // First word of the line, such as "char" in "char id=65 x=2"; the pairs are then id=65 and x=2.
  std::string tag;
  std::vector<std::pair<std::string, std::string>> pairs;
  // With duplicate keys the first one wins. The pointer refers into pairs, so it is valid only
  // while this object lives unchanged; nullptr tells a missing key from an empty value.
  const std::string* get(const std::string& key) const {
    for (const auto& [k, v] : pairs)
      if (k == key) return &v;
    return nullptr;
  }
};

Fields splitLine(const std::string& line) {
  Fields f;
  size_t i = 0, n = line.size();
  auto skipSpace = [&] {
    while (i < n && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
  };
  skipSpace();
  size_t start = i;
  while (i < n && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
  f.tag = line.substr(start, i - start);
  while (true) {
    skipSpace();
    if (i >= n) break;
    // A word without '=' becomes a key with an empty value.
    size_t ks = i;
    while (i < n && line[i] != '=' && line[i] != ' ' && line[i] != '\t') ++i;
    std::string key = line.substr(ks, i - ks);
    std::string value;
    if (i < n && line[i] == '=') {
      ++i;
      if (i < n && line[i] == '"') {
        size_t vs = ++i;
        while (i < n && line[i] != '"') ++i;
        value = line.substr(vs, i - vs);
        // Steps over the closing quote. Without one, the value runs to the end of the line and
        // there is nothing to step over.
        if (i < n) ++i;
      } else {
        size_t vs = i;
        while (i < n && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
        value = line.substr(vs, i - vs);
      }
    }
    f.pairs.emplace_back(std::move(key), std::move(value));
  }
  return f;
}

// The whole string must be a number: "12" passes, "12px" fails. Missing text, text without digits
// and an overflowing number leave out as it was, so optional fields keep their defaults.
bool toInt(const std::string* s, int& out) {
  if (!s || s->empty()) return false;
  const char* b = s->data();
  const char* e = b + s->size();
  // from_chars does not accept a leading plus sign, so it is skipped here.
  if (*b == '+') ++b;
  auto [p, ec] = std::from_chars(b, e, out);
  return ec == std::errc() && p == e;
}

// Next code point of UTF-8 text; malformed bytes give 0 and advance by one.
uint32_t nextCodePoint(const std::string& s, size_t& i) {
  unsigned char c = static_cast<unsigned char>(s[i]);
  // The high bits of the lead byte give the sequence length. For the bytes C3 A9, C3 >> 5 is 6, so
  // the length is 2; the lead contributes 3, and (3 << 6) | 0x29 gives 233.
  int len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
  if (len == 0 || i + size_t(len) > s.size()) {
    ++i;
    return 0;
  }
  uint32_t cp = len == 1 ? c : len == 2 ? (c & 0x1Fu) : len == 3 ? (c & 0x0Fu) : (c & 0x07u);
  for (int k = 1; k < len; ++k) {
    unsigned char cc = static_cast<unsigned char>(s[i + size_t(k)]);
    if ((cc >> 6) != 0x2) {
      // Only the lead byte is skipped, because the byte that broke the sequence may itself start a
      // valid character.
      ++i;
      return 0;
    }
    cp = (cp << 6) | (cc & 0x3Fu);
  }
  i += size_t(len);
  return cp;
}

// The smallest of a comma-separated list of whole numbers ("1,1", "2,2,2,2"); 0 when missing,
// malformed or negative.
int smallestOf(const std::string* s) {
  if (!s || s->empty()) return 0;
  int smallest = -1;
  size_t from = 0;
  for (;;) {
    const size_t comma = s->find(',', from);
    const std::string part = s->substr(from, comma == std::string::npos ? std::string::npos : comma - from);
    int v = 0;
    // One unreadable entry voids the whole list: "2,,2" gives 0.
    if (!toInt(&part, v)) return 0;
    smallest = smallest < 0 ? v : std::min(smallest, v);
    if (comma == std::string::npos) break;
    from = comma + 1;
  }
  return std::max(0, smallest);
}

// Keeps the slash, so a page file name can be appended directly: "fonts/a.fnt" gives "fonts/". A
// path without a slash gives an empty folder.
std::string folderOf(const std::string& path) {
  size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// Guards the map returned by fontCache(); hold it for each access to that map.
std::mutex cacheMutex;
std::map<std::string, std::shared_ptr<const BMFont>>& fontCache() {
  static std::map<std::string, std::shared_ptr<const BMFont>> cache;
  return cache;
}

}  // namespace

// Works on the text alone and loads no textures. A bad line is logged and skipped rather than
// ending the parse; the result is empty only when no valid common line or no glyph was found. A
// repeated glyph id, page id or kerning pair overwrites the earlier one.
std::optional<BMFont> BMFont::parse(const std::string& text, const std::string& name) {
  BMFont font;
  bool haveCommon = false;
  size_t pos = 0;
  int lineNo = 0;
  while (pos < text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(pos, end - pos);
    pos = end + 1;
    // Counted before blank lines are skipped, so logged numbers match the lines of the text.
    ++lineNo;
    Fields f = splitLine(line);
    if (f.tag.empty()) continue;
    if (f.tag == "info") {
      if (const std::string* face = f.get("face")) font.m_face = *face;
      toInt(f.get("size"), font.m_size);
      // Clear texels between one glyph's cell and the next one's ink: the spacing between cells and
      // the padding inside them.
      font.m_spacing = smallestOf(f.get("spacing")) + smallestOf(f.get("padding"));
    } else if (f.tag == "common") {
      int lh = 0, base = 0;
      if (!toInt(f.get("lineHeight"), lh) || lh <= 0) {
        log("font %s line %d: bad common line", name.c_str(), lineNo);
        continue;
      }
      font.m_lineHeight = lh;
      // Without a readable base, the full line height stands in for it.
      font.m_base = toInt(f.get("base"), base) ? base : lh;
      toInt(f.get("scaleW"), font.m_scaleW);
      toInt(f.get("scaleH"), font.m_scaleH);
      haveCommon = true;
    } else if (f.tag == "page") {
      int id = -1;
      const std::string* file = f.get("file");
      // The upper limit also bounds the resize below, so a huge id cannot demand a huge list.
      if (!toInt(f.get("id"), id) || id < 0 || id > 255 || !file || file->empty()) {
        log("font %s line %d: bad page line", name.c_str(), lineNo);
        continue;
      }
      // Page lines may come in any order; ids not yet seen leave empty names, which load() skips.
      if (font.m_pageFiles.size() <= size_t(id)) font.m_pageFiles.resize(size_t(id) + 1);
      font.m_pageFiles[size_t(id)] = *file;
    } else if (f.tag == "char") {
      BMGlyph g;
      int id = 0;
      bool ok = toInt(f.get("id"), id) && id >= 0 && toInt(f.get("x"), g.x) && toInt(f.get("y"), g.y) &&
                toInt(f.get("width"), g.width) && toInt(f.get("height"), g.height) &&
                toInt(f.get("xoffset"), g.xOffset) && toInt(f.get("yoffset"), g.yOffset) &&
                toInt(f.get("xadvance"), g.xAdvance);
      // The page is optional: when absent the glyph keeps its default, but a page that is present
      // and malformed rejects the line.
      if (ok && f.get("page")) ok = toInt(f.get("page"), g.page);
      if (!ok || g.width < 0 || g.height < 0 || g.x < 0 || g.y < 0 || g.page < 0) {
        log("font %s line %d: bad char line", name.c_str(), lineNo);
        continue;
      }
      g.id = static_cast<uint32_t>(id);
      font.m_glyphs[g.id] = g;
    } else if (f.tag == "kerning") {
      int first = 0, second = 0, amount = 0;
      if (!toInt(f.get("first"), first) || !toInt(f.get("second"), second) ||
          !toInt(f.get("amount"), amount)) {
        log("font %s line %d: bad kerning line", name.c_str(), lineNo);
        continue;
      }
      // The key is ordered, so the amount for "AV" says nothing about "VA".
      font.m_kerning[{uint32_t(first), uint32_t(second)}] = amount;
    }
    // "chars", "kernings" and unknown tags carry nothing we need.
  }
  if (!haveCommon) {
    log("font %s: no common line", name.c_str());
    return std::nullopt;
  }
  if (font.m_glyphs.empty()) {
    log("font %s: no glyphs", name.c_str());
    return std::nullopt;
  }
  return font;
}

std::shared_ptr<const BMFont> BMFont::load(const std::string& path) {
  {
    // The lock ends with this block, so reading and parsing run without it. Two threads may
    // therefore both load the same path; the later store replaces the cache entry, and each
    // caller's shared pointer stays valid.
    std::lock_guard<std::mutex> lock(cacheMutex);
    auto it = fontCache().find(path);
    if (it != fontCache().end()) return it->second;
  }
  FileUtils& fu = FileUtils::instance();
  if (fu.fullPathForFilename(path).empty()) return nullptr;  // logged by FileUtils
  std::optional<BMFont> font = parse(fu.readText(path), path);
  if (!font) return nullptr;
  std::string folder = folderOf(path);
  // Sized like the file list so that page numbers index both. A page that has no name or whose
  // texture fails to load stays null, and the font is still returned.
  font->m_pages.resize(font->m_pageFiles.size());
  for (size_t i = 0; i < font->m_pageFiles.size(); ++i) {
    if (font->m_pageFiles[i].empty()) continue;
    if (Texture* t = TextureCache::instance().addImage(folder + font->m_pageFiles[i])) {
      t->setCellSpacing(font->m_spacing);
      font->m_pages[i] = RefPtr<Texture>(t);
    }
  }
  auto shared = std::make_shared<const BMFont>(std::move(*font));
  std::lock_guard<std::mutex> lock(cacheMutex);
  // Only successful loads get here, so a failed path is tried again on the next call.
  fontCache()[path] = shared;
  return shared;
}

void BMFont::clearCache() {
  std::lock_guard<std::mutex> lock(cacheMutex);
  // Drops just the cache's references; fonts still held by a caller live on.
  fontCache().clear();
}

// The pointer refers into this font. TextLayout entries carry such pointers, so the font must
// outlive the layouts made from it.
const BMGlyph* BMFont::glyph(uint32_t id) const {
  auto it = m_glyphs.find(id);
  return it == m_glyphs.end() ? nullptr : &it->second;
}

int BMFont::kerning(uint32_t first, uint32_t second) const {
  auto it = m_kerning.find({first, second});
  return it == m_kerning.end() ? 0 : it->second;
}

Texture* BMFont::pageTexture(int page) const {
  // The sign is tested before the cast, since a negative page would turn into a huge index.
  if (page < 0 || size_t(page) >= m_pages.size()) return nullptr;
  return m_pages[size_t(page)].get();
}

namespace {
struct LineGlyph {
  const BMGlyph* glyph;
  // Pen position from the start of the word in layoutWord and from the start of the line inside a
  // Line; the glyph's own xOffset is added only in placeLines.
  float penX;
};
struct Line {
  std::vector<LineGlyph> glyphs;
  float width = 0;  // pen position after the last glyph
};

// Glyphs of one word, pen positions from 0, with kerning inside the word.
void layoutWord(const BMFont& font, const std::vector<uint32_t>& word, std::vector<LineGlyph>& out,
                float& width) {
  out.clear();
  float pen = 0;
  uint32_t prev = 0;
  for (uint32_t cp : word) {
    const BMGlyph* g = font.glyph(cp);
    if (!g) continue;  // missing glyph: skipped
    // Zero means no glyph has been placed yet. A missing glyph leaves prev alone, so kerning
    // applies between its neighbours. After an advance of 10, a kerning of -2 puts the next glyph
    // at 8.
    if (prev) pen += float(font.kerning(prev, cp));
    out.push_back({g, pen});
    pen += float(g->xAdvance);
    prev = cp;
  }
  width = pen;
}
}  // namespace

namespace {
// Steps 1 and 2 of a layout: words placed on lines, wrapped at wrapWidth (0: no wrapping), a word
// wider than a whole line broken between letters.
class LineBuilder {
 public:
  LineBuilder(const BMFont& font, float wrapWidth) : m_font(font), m_wrapWidth(wrapWidth) {
    const BMGlyph* space = font.glyph(' ');
    // A font without a space glyph gives spaces no width, though they still separate words.
    m_spaceAdvance = space ? float(space->xAdvance) : 0.0f;
  }

  // Collects code points into a word and places it at each space, line feed and at the end of the
  // text. Call it once per builder, as the lines are moved out.
  std::vector<Line> build(const std::string& text) {
    size_t i = 0;
    while (i < text.size()) {
      const uint32_t cp = nextCodePoint(text, i);
      if (cp == '\n') {
        placeWord();
        newLine();
      } else if (cp == ' ') {
        placeWord();
        m_pendingSpaces += m_spaceAdvance;
      } else if (cp != '\r' && cp != 0) {
        m_word.push_back(cp);
      }
    }
    placeWord();
    // The last line is added even when empty, so "a\n" gives two lines.
    m_lines.push_back(std::move(m_current));
    return std::move(m_lines);
  }

 private:
  void newLine() {
    m_lines.push_back(std::move(m_current));
    m_current = Line();
    m_lineHasWord = false;
    // Spaces at the end of a line are dropped here, so they do not widen it or shift its
    // alignment.
    m_pendingSpaces = 0;
  }

  void placeWord() {
    float ww = 0;
    layoutWord(m_font, m_word, m_wordGlyphs, ww);
    m_word.clear();
    // With no drawable word the pending spaces stay, which lets several spaces in a row add up.
    if (m_wordGlyphs.empty()) return;
    float gap = m_pendingSpaces;
    // With a wrap width of 100, a line of 60, a gap of 5 and a word of 40 make 105, so the word
    // moves to a new line and loses its gap.
    if (m_wrapWidth > 0 && m_lineHasWord && m_current.width + gap + ww > m_wrapWidth) {
      newLine();
      gap = 0;
    }
    // Tested after the wrap above, because newLine() clears m_lineHasWord and an overlong word
    // must start on a line of its own.
    if (m_wrapWidth > 0 && !m_lineHasWord && ww > m_wrapWidth) {
      breakWord();
    } else {
      const float start = m_current.width + gap;
      for (const LineGlyph& g : m_wordGlyphs) m_current.glyphs.push_back({g.glyph, start + g.penX});
      m_current.width = start + ww;
    }
    m_lineHasWord = true;
    m_pendingSpaces = 0;
  }

  // The word in m_wordGlyphs, from the start of the current (empty) line, over as many lines as it needs.
  void breakWord() {
    // Pen position, within the word, of the first glyph on the current line. With a wrap width of
    // 25 and advances of 10, the glyph at 20 would end at 30, so it starts a new line and base
    // becomes 20; the next one, at 30, lands at 10.
    float base = 0;
    for (const LineGlyph& g : m_wordGlyphs) {
      float x = g.penX - base;
      // A line takes at least one glyph, so a glyph wider than the wrap width is still placed and
      // no empty line is made before it.
      if (x + float(g.glyph->xAdvance) > m_wrapWidth && !m_current.glyphs.empty()) {
        m_lines.push_back(std::move(m_current));
        m_current = Line();
        base = g.penX;
        x = 0;
      }
      m_current.glyphs.push_back({g.glyph, x});
      m_current.width = x + float(g.glyph->xAdvance);
    }
  }

  const BMFont& m_font;
  const float m_wrapWidth;
  float m_spaceAdvance = 0;
  std::vector<Line> m_lines;
  Line m_current;
  // Set once a word is on the current line; it decides whether a word that does not fit wraps or
  // is broken.
  bool m_lineHasWord = false;
  std::vector<uint32_t> m_word;
  std::vector<LineGlyph> m_wordGlyphs;
  float m_pendingSpaces = 0;  // spaces between the last word and the next one
};

// Step 3: the lines aligned in their box, glyph cells placed (node space, bottom-left origin).
void placeLines(const std::vector<Line>& lines, float wrapWidth, TextAlignment align, float lineHeight,
                TextLayout& result) {
  float widest = 0;
  for (const Line& l : lines) widest = std::max(widest, l.width);
  // At least as wide as the widest line, so an overwide glyph enlarges the box and the offsets
  // below do not go negative.
  const float boxWidth = std::max(wrapWidth > 0 ? wrapWidth : 0.0f, widest);
  const float height = lineHeight * float(lines.size());
  for (size_t li = 0; li < lines.size(); ++li) {
    const Line& l = lines[li];
    // In a box of 100, a line of 60 is shifted by 20 when centred and by 40 when right-aligned.
    const float offset = align == TextAlignment::Center  ? (boxWidth - l.width) / 2
                         : align == TextAlignment::Right ? boxWidth - l.width
                                                         : 0.0f;
    // The y axis points up, so the first line has the highest top: three lines of height 20 have
    // their tops at 60, 40 and 20.
    const float lineTop = height - lineHeight * float(li);
    for (const LineGlyph& g : l.glyphs) {
      // Glyphs with an empty cell have nothing to draw; their advance is already part of the later
      // pen positions.
      if (g.glyph->width == 0 || g.glyph->height == 0) continue;
      const float x = g.penX + float(g.glyph->xOffset) + offset;
      // yOffset counts down from the line top, while the rectangle needs its bottom edge: top 60,
      // offset 3 and height 12 give a bottom of 45.
      const float top = lineTop - float(g.glyph->yOffset);
      result.glyphs.push_back(
          {g.glyph, Rect(x, top - float(g.glyph->height), float(g.glyph->width), float(g.glyph->height))});
    }
  }
  result.size = Size(boxWidth, height);
  result.lines = int(lines.size());
}
}  // namespace

TextLayout layoutText(const BMFont& font, const std::string& text, float wrapWidth, TextAlignment align,
                      float lineHeight) {
  TextLayout result;
  // Empty text returns the default layout; the builder would otherwise produce one empty line with
  // a height.
  if (text.empty()) return result;
  // Zero or a negative value asks for the font's own line height.
  if (lineHeight <= 0) lineHeight = float(font.lineHeight());
  placeLines(LineBuilder(font, wrapWidth).build(text), wrapWidth, align, lineHeight, result);
  return result;
}

}  // namespace engine
