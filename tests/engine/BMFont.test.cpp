// Bitmap fonts: parsing a tool-made .fnt against a second reader, bad lines, and the text layout.
#include "engine/BMFont.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "HeadlessStage.h"
#include "engine/LabelBMFont.h"
#include "engine/Scene.h"

using namespace engine;

namespace {
// A file that cannot be opened yields an empty string, which the parser refuses, so a missing font
// shows up as a failed parse.
std::string readFile(const std::string& path) {
  std::ifstream in(path);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// A: 6 wide; B: 4 wide, drawn one point left of its pen; space advances 3; A then B kerns by -2.
const char* kMini =
    "info face=\"Mini Font\" size=10 bold=0\r\n"
    "common lineHeight=10 base=8 scaleW=64 scaleH=64 pages=1\n"
    "page id=0 file=\"mini.png\"\n"
    "chars count=3\n"
    "char id=65   x=0 y=0 width=6 height=8 xoffset=0 yoffset=2 xadvance=6 page=0 chnl=15\n"
    "char id=66   x=6 y=0 width=4 height=8 xoffset=-1 yoffset=2 xadvance=4 page=0 chnl=15\n"
    "char id=32   x=0 y=0 width=0 height=0 xoffset=0 yoffset=0 xadvance=3 page=0 chnl=15\n"
    "kernings count=1\n"
    "kerning first=65 second=66 amount=-2\n";

// Uses EXPECT because the ASSERT macros return without a value and so do not compile in a function
// that returns one.
BMFont mini() {
  auto f = BMFont::parse(kMini, "mini");
  EXPECT_TRUE(f);
  return *f;
}
}  // namespace

TEST(BMFontTest, ToolMadeFontReadsAsTheIndependentReaderReadsIt) {
  auto font = BMFont::parse(readFile(testsupport::FixturePath("bmfont/DejaVuSans.fnt")), "DejaVuSans.fnt");
  ASSERT_TRUE(font);
  EXPECT_EQ(font->face(), "DejaVuSans");
  std::istringstream ref(readFile(testsupport::FixturePath("bmfont/DejaVuSans.reference.txt")));
  std::string line;
  size_t chars = 0;
  // Each reference line is a tag followed by values separated by blanks, in the fixed order read
  // below. Lines with other tags are passed over.
  while (std::getline(ref, line)) {
    std::istringstream ls(line);
    std::string tag;
    ls >> tag;
    if (tag == "common") {
      int lh, base, w, h;
      ls >> lh >> base >> w >> h;
      EXPECT_EQ(font->lineHeight(), lh);
      EXPECT_EQ(font->base(), base);
      EXPECT_EQ(font->scaleW(), w);
      EXPECT_EQ(font->scaleH(), h);
    } else if (tag == "page") {
      std::string file;
      ls >> file;
      // Asserted rather than expected, since the next line indexes the list.
      ASSERT_EQ(font->pageFiles().size(), 1u);
      EXPECT_EQ(font->pageFiles()[0], file);
    } else if (tag == "char") {
      uint32_t id;
      int x, y, w, h, xo, yo, xa, page;
      ls >> id >> x >> y >> w >> h >> xo >> yo >> xa >> page;
      const BMGlyph* g = font->glyph(id);
      ASSERT_NE(g, nullptr) << id;
      // Adds the character id to any failure below, which would otherwise show only two numbers.
      SCOPED_TRACE(id);
      EXPECT_EQ(g->x, x);
      EXPECT_EQ(g->y, y);
      EXPECT_EQ(g->width, w);
      EXPECT_EQ(g->height, h);
      EXPECT_EQ(g->xOffset, xo);
      EXPECT_EQ(g->yOffset, yo);
      EXPECT_EQ(g->xAdvance, xa);
      EXPECT_EQ(g->page, page);
      ++chars;
    }
  }
  // A fixed count keeps an empty or unreadable reference from passing with nothing compared. The
  // next check works the other way: the font holds no glyphs that the reference lacks.
  EXPECT_EQ(chars, 67u);
  EXPECT_EQ(font->glyphCount(), chars);
}

TEST(BMFontTest, QuotedValuesKerningAndCarriageReturns) {
  BMFont f = mini();
  // The space inside the quotes belongs to the value, so lines cannot simply be split at blanks.
  // This line of the font also ends in a carriage return while the others do not.
  EXPECT_EQ(f.face(), "Mini Font");
  EXPECT_EQ(f.size(), 10);
  EXPECT_EQ(f.kerning('A', 'B'), -2);
  // Kerning belongs to an ordered pair: only A followed by B is listed, and an unlisted pair gives
  // 0.
  EXPECT_EQ(f.kerning('B', 'A'), 0);
  EXPECT_EQ(f.glyph('B')->xOffset, -1);
}

TEST(BMFontTest, BadLinesAreSkippedAndUnusableFontsRefused) {
  std::vector<std::string> lines;
  // The sink writes into a local vector, so it is taken off again at the end of the test.
  engine::setLogSink([&](const std::string& l) { lines.push_back(l); });
  std::string text = std::string(kMini) +
                     "char id=67 x=zz y=0 width=6 height=8 xoffset=0 yoffset=2 xadvance=6\n"
                     "char id=68 x=0 y=0 width=-6 height=8 xoffset=0 yoffset=2 xadvance=6\n"
                     "char id=69 x=0\n"
                     "kerning first=65\n"
                     "page id=x file=\"a.png\"\n"
                     "bogus line here\n";
  auto f = BMFont::parse(text, "bad");
  ASSERT_TRUE(f);
  // Still A, B and the space. The lines for 67, 68 and 69 are dropped whole, because of a value
  // that is no number, a negative width and missing fields.
  EXPECT_EQ(f->glyphCount(), 3u);
  EXPECT_EQ(lines.size(), 5u);  // one per broken line; the unknown tag is ignored
  lines.clear();
  // Three separate reasons for refusal: a glyph without a common line, a common line without
  // glyphs, and no text. Each adds one log line, hence the 3 below.
  EXPECT_FALSE(
      BMFont::parse("char id=65 x=0 y=0 width=1 height=1 xoffset=0 yoffset=0 xadvance=1\n", "nocommon"));
  EXPECT_FALSE(BMFont::parse("common lineHeight=10 base=8\n", "noglyphs"));
  EXPECT_FALSE(BMFont::parse("", "empty"));
  EXPECT_EQ(lines.size(), 3u);
  engine::setLogSink(nullptr);
}

TEST(BMFontTest, LayoutWrapsAlignsAndSkipsMissingGlyphs) {
  BMFont f = mini();
  // A wrap of 0 turns wrapping off, and the width is then that of the widest line. For "AB", A
  // advances the pen to 6, kerning takes it back to 4 and B's offset of -1 puts its left edge at
  // 3; B's advance of 4 then ends the line at 8.
  struct Case {
    const char* text;
    float wrap;
    TextAlignment align;
    int lines;
    Size size;
    std::vector<float> glyphX;  // left edge of each drawn glyph
  };
  using A = TextAlignment;
  const Case cases[] = {
      {"AB", 0, A::Left, 1, {8, 10}, {0, 3}},  // kerning pulls B in, its offset is signed
      {"A\nAB", 0, A::Left, 2, {8, 20}, {0, 0, 3}},
      {"A\nAA", 0, A::Right, 2, {12, 20}, {6, 0, 6}},
      {"A\nAA", 0, A::Center, 2, {12, 20}, {3, 0, 6}},
      {"AA AA", 14, A::Center, 2, {14, 20}, {1, 7, 1, 7}},  // the box is the wrap width
      {"AA AA", 30, A::Left, 1, {30, 10}, {0, 6, 15, 21}},
      {"AAAAA", 14, A::Left, 3, {14, 30}, {0, 6, 0, 6, 0}},  // a word longer than a line breaks between
                                                             // letters
      {"AxA", 0, A::Left, 1, {12, 10}, {0, 6}},              // no glyph for x
      {"A  ", 0, A::Left, 1, {6, 10}, {0}},                  // trailing spaces add no width
      {"", 0, A::Left, 0, {0, 0}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // The final 0 keeps the font's own line height of 10, so each expected height is 10 times the
    // number of lines.
    TextLayout l = layoutText(f, c.text, c.wrap, c.align, 0);
    EXPECT_EQ(l.lines, c.lines);
    EXPECT_EQ(l.size, c.size);
    std::vector<float> xs;
    for (const auto& g : l.glyphs) xs.push_back(g.dest.minX());
    // Compared without a tolerance: every expected position is a small whole number, which a float
    // holds exactly. Centring "AA" in 14, for example, gives (14 - 12) / 2 = 1.
    EXPECT_EQ(xs, c.glyphX);
  }
  // Glyph boxes: line tops counted down from the top, yoffset below the line top.
  TextLayout two = layoutText(f, "A\nA", 0, TextAlignment::Left, 0);
  ASSERT_EQ(two.glyphs.size(), 2u);
  // The layout is 20 high. The first line's top is at 20, less a yoffset of 2 gives 18, less the
  // height of 8 gives a bottom edge of 10. The second line sits 10 lower.
  EXPECT_EQ(two.glyphs[0].dest, Rect(0, 10, 6, 8));
  EXPECT_EQ(two.glyphs[1].dest, Rect(0, 0, 6, 8));
  // A line height of the caller's replaces the font's.
  EXPECT_EQ(layoutText(f, "A\nA", 0, TextAlignment::Left, 15).size.height, 30);
}

// Labels need a view and a running scene, which the parsing and layout tests above do without.
class LabelBMFontTest : public HeadlessStage {};

TEST_F(LabelBMFontTest, DrawsTintedGlyphsFromThePageAndRelayoutsOnChange) {
  auto label = LabelBMFont::create("Hi", "bmfont/DejaVuSans.fnt");
  ASSERT_TRUE(label->hasFont());
  EXPECT_EQ(label->dumpTexture(), std::optional<std::string>("bmfont/dejavu.png"));
  EXPECT_EQ(label->dumpText(), std::optional<std::string>("Hi"));
  Size one = label->getContentSize();
  // The height is one line of this font; two lines below give exactly twice that, 58.
  EXPECT_EQ(one.height, 29);
  label->setString("Hi\nHi");
  EXPECT_EQ(label->getContentSize().height, 58);
  // Back to the text that was measured in one, whose size bounds the lit pixels below.
  label->setString("Hi");
  label->setColor(Color3B(255, 0, 0));
  // Puts the label's lower left corner on the origin, so its ink must lie between 0 and its
  // content size.
  label->setAnchorPoint({0, 0});
  auto scene = Scene::create();
  scene->addChild(label);
  Director::instance().runWithScene(scene.get());
  drawNow();
  int lit = 0;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      Color4B c = pixelAt(x, y);
      if (c.r > 0) {
        ++lit;
        // Red without any green shows that the tint reached every glyph pixel, including the soft
        // edges.
        EXPECT_EQ(c.g, 0);
        EXPECT_LT(float(x), one.width + 1);
        EXPECT_LT(float(y), one.height + 1);
      }
    }
  // Without this the test would also pass on a blank screen, where the checks in the loop never
  // run.
  EXPECT_GT(lit, 20);
}

TEST_F(LabelBMFontTest, MissingOrCorruptFontLogsOnceAndDrawsNothing) {
  // A file that exists but holds no font, as opposed to the name in the list that does not exist
  // at all.
  std::ofstream(m_dir / "broken.fnt") << "this is not a font\n";
  for (const char* name : {"fonts/none.fnt", "broken.fnt"}) {
    SCOPED_TRACE(name);
    clearLogs();
    auto label = LabelBMFont::create("Hello", name);
    EXPECT_FALSE(label->hasFont());
    EXPECT_EQ(logs().size(), 1u);
    EXPECT_EQ(label->getContentSize(), Size());
    EXPECT_EQ(label->getString(), "Hello");
    auto scene = Scene::create();
    // Enlarged and centred on the pixel that is sampled, so that anything drawn in place of the
    // text would show there.
    label->setScale(10);
    label->setPosition(32, 24);
    scene->addChild(label);
    Director::instance().runWithScene(scene.get());
    step(1);
    EXPECT_TRUE(colorNear(pixelAt(32, 24), {0, 0, 0, 255}));
  }
}
