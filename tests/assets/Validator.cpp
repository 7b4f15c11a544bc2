// Validates the generated asset folder with real decoders: names, catalogue, puzzle layers, fonts, sounds,
// texts.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "CatalogueRules.h"

namespace {

using namespace assetrules;

// Both folders are macros set by the build and must be string literals. Paths are joined with "/",
// so neither needs one at its end.
const std::string kAssets = ZENTARO_VALIDATE_ASSETS;
const std::string kSources = ZENTARO_VALIDATE_SOURCES;

// A file that cannot be opened gives an empty text and no error, so tests that loop over a list
// first check that it has enough entries.
std::string ReadAll(const std::string& path) {
  // Binary mode keeps every byte as it is; otherwise the carriage-return check and the
  // descrambling below could see altered data on some platforms.
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Tells only that the file opens, not that its content is usable.
bool Exists(const std::string& path) { return std::ifstream(path, std::ios::binary).good(); }

// Lines of a source list with "//" comments and blank lines removed.
std::vector<std::string> SourceLines(const std::string& name) {
  std::vector<std::string> out;
  // The line is taken by value because it is trimmed in place. Blanks at the front stay; only
  // those at the end are removed.
  for (std::string line : Split(ReadAll(kSources + "/" + name), '\n')) {
    auto pos = line.find("//");
    if (pos != std::string::npos) line.erase(pos);
    while (!line.empty() && (line.back() == ' ' || line.back() == '\t')) line.pop_back();
    if (!line.empty()) out.push_back(line);
  }
  return out;
}

struct SurfaceDeleter {
  // unique_ptr calls this only for a pointer that is not null, so a failed load needs no special
  // care.
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// Decodes a picture into 8-bit RGBA (byte order R, G, B, A in memory).
Surface LoadRgba(const std::string& path) {
  // The loaded surface is freed on return; the caller owns the converted copy. A null result means
  // loading or converting failed, and the library's error text says why.
  Surface raw(IMG_Load(path.c_str()));
  if (!raw) return nullptr;
  return Surface(SDL_ConvertSurfaceFormat(raw.get(), SDL_PIXELFORMAT_RGBA32, 0));
}

// Works only on surfaces from LoadRgba, with four bytes per pixel, and checks no bounds. Rows are
// pitch bytes apart, which may be more than 4 * w because of padding.
const uint8_t* Pixel(const SDL_Surface* s, int x, int y) {
  return static_cast<const uint8_t*>(s->pixels) + y * s->pitch + x * 4;
}

// The catalogue as the game reads it; a malformed colour fails the calling test.
std::vector<Record> Catalogue() {
  // The file is parsed again on every call, so one malformed colour fails each test that asks for
  // the catalogue.
  std::vector<std::string> problems;
  auto records = ParseCatalogue(ReadAll(kAssets + "/pics.txt"), problems);
  for (const auto& p : problems) ADD_FAILURE() << p;
  return records;
}

// The text table as the game reads it: key = first piece, text = second piece of a split at "=".
std::map<std::string, std::string> Strings() {
  std::map<std::string, std::string> out;
  for (const std::string& line : Split(ReadAll(kAssets + "/strings-en.txt"), '\n')) {
    auto parts = Split(line, '=');
    // "a=b=c" stores "b", and "a=" is left out because Split yields no empty last piece. A key
    // that occurs twice keeps its later text.
    if (parts.size() >= 2) out[parts[0]] = parts[1];
  }
  return out;
}

// Every character a font must draw: the glyph list, the literal texts, the text table and puzzle titles.
std::set<unsigned char> TextCharacters() {
  std::set<unsigned char> chars;
  auto add = [&](const std::string& s) {
    // Characters are taken byte by byte. The unsigned type keeps bytes above 127 positive, so they
    // can serve as glyph numbers in the font tests.
    for (unsigned char c : s)
      if (c != '|' && c != '\n') chars.insert(c);
  };
  for (auto& line : SourceLines("shown-texts.txt")) add(line);
  for (auto& [k, v] : Strings()) add(v);
  for (auto& r : Catalogue()) add(r.title);
  return chars;
}

// Starts the picture and font libraries once for the whole run, before the first test, so the
// tests can decode without any setup of their own.
class AssetsEnv : public ::testing::Environment {
 public:
  void SetUp() override {
    // IMG_Init returns the set of formats that are ready and may include others, so the result is
    // masked before it is compared.
    ASSERT_EQ(IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG) & (IMG_INIT_PNG | IMG_INIT_JPG),
              IMG_INIT_PNG | IMG_INIT_JPG);
    ASSERT_EQ(TTF_Init(), 0);
  }
  void TearDown() override {
    TTF_Quit();
    IMG_Quit();
  }
};
// Registered while globals are initialised, which is before the tests run. GoogleTest takes
// ownership of the object, so nothing here deletes it.
const auto* const env = ::testing::AddGlobalTestEnvironment(new AssetsEnv);

// ---------------------------------------------------------------- names the code asks for

TEST(RequiredNames, EveryListedAssetExistsAndDecodes) {
  auto lines = SourceLines("required.txt");
  // Without this, a missing list would leave the loop with nothing to do and the test would pass.
  ASSERT_GT(lines.size(), 50u);
  for (const std::string& line : lines) {
    std::istringstream in(line);
    std::string kind, name;
    in >> kind >> name;
    SCOPED_TRACE(line);
    if (kind == "gfx") {
      EXPECT_TRUE(LoadRgba(kAssets + "/gfx/" + name)) << IMG_GetError();
    } else if (kind == "scaled") {
      Surface hd = LoadRgba(kAssets + "/gfx_hd/" + name), sd = LoadRgba(kAssets + "/gfx_sd/" + name);
      ASSERT_TRUE(hd && sd) << IMG_GetError();
      // Half resolution draws at twice the scale, so it must be half the size to agree with the full one.
      EXPECT_LE(std::abs(sd->w * 2 - hd->w), 1);
      // One pixel is allowed for rounding: a side of 101 may be halved to 50 or to 51, which
      // doubles to 100 or 102.
      EXPECT_LE(std::abs(sd->h * 2 - hd->h), 1);
      // ...and show the same picture: the full one averaged 2 x 2 must match the half one closely.
      long diff = 0, count = 0;
      // The loops stop where a 2 x 2 block would leave the full picture. With 101 pixels halved to
      // 51, column 50 would need column 101 and is skipped.
      for (int y = 0; y < sd->h && 2 * y + 1 < hd->h; ++y) {
        for (int x = 0; x < sd->w && 2 * x + 1 < hd->w; ++x) {
          const uint8_t* s = Pixel(sd.get(), x, y);
          for (int c = 0; c < 4; ++c) {
            // The average is taken for each channel, alpha included, and the division rounds down,
            // which adds less than one step to the difference.
            int avg = (Pixel(hd.get(), 2 * x, 2 * y)[c] + Pixel(hd.get(), 2 * x + 1, 2 * y)[c] +
                       Pixel(hd.get(), 2 * x, 2 * y + 1)[c] + Pixel(hd.get(), 2 * x + 1, 2 * y + 1)[c]) /
                      4;
            diff += std::abs(avg - s[c]);
          }
          ++count;
        }
      }
      // diff sums four channels per pixel, hence 4 * count: the limit is a mean difference of 6
      // steps out of 255 per channel.
      EXPECT_LT(double(diff) / double(4 * count), 6.0) << "full and half resolution disagree";
    } else if (kind == "ninepatch") {
      // Here the name is listed without its extension, unlike the "gfx" and "scaled" kinds.
      Surface s = LoadRgba(kAssets + "/gfx/" + name + ".png");
      ASSERT_TRUE(s);
      EXPECT_EQ(s->w, 300);
      EXPECT_EQ(s->h, 300);
    } else if (kind == "file" || kind == "ttf") {
      // Only presence is checked for fonts and sounds at this point; the Fonts and Sounds tests
      // read the same list and open the files.
      EXPECT_TRUE(Exists(kAssets + "/" + name));
    } else if (kind == "fnt") {
      EXPECT_TRUE(Exists(kAssets + "/fonts/" + name + ".fnt"));
    } else if (kind == "sfx") {
      EXPECT_TRUE(Exists(kAssets + "/sfx/" + name + ".ogg"));
    } else if (kind == "text") {
      auto strings = Strings();
      // Checked before the lookup below, because operator[] would insert a missing key with an
      // empty text.
      ASSERT_TRUE(strings.count(name));
      EXPECT_FALSE(strings[name].empty());
    } else {
      // A misspelt kind has to fail, or its line would go unchecked without notice.
      ADD_FAILURE() << "unknown kind " << kind;
    }
  }
}

TEST(RequiredNames, SinglePictureFacts) {
  Surface pixel = LoadRgba(kAssets + "/gfx/pixel.png");
  ASSERT_TRUE(pixel);
  ASSERT_EQ(pixel->w, 1);
  ASSERT_EQ(pixel->h, 1);
  const uint8_t* p = Pixel(pixel.get(), 0, 0);
  // The bitwise AND of the four channels is 255 only when each of them is 255.
  EXPECT_EQ(p[0] & p[1] & p[2] & p[3], 255) << "pixel.png must be one opaque white pixel";

  // The tiled background repeats: its opposite edges must continue each other.
  Surface bg = LoadRgba(kAssets + "/gfx/background.png");
  ASSERT_TRUE(bg);
  // Counts rows where the alpha of the left edge differs by more than 40 from that of the right
  // edge one row lower; the last row is compared with row 0.
  int mismatched = 0;
  for (int y = 0; y < bg->h; ++y)
    mismatched += std::abs(Pixel(bg.get(), 0, y)[3] - Pixel(bg.get(), bg->w - 1, (y + 1) % bg->h)[3]) > 40;
  // Fewer than a tenth of the rows may differ, so a few soft or uneven edge pixels do not fail the
  // picture.
  EXPECT_LT(mismatched, bg->h / 10);

  // Tiles are tinted: the inner part must be pure white where it is opaque.
  Surface inner = LoadRgba(kAssets + "/gfx_hd/tile_inner.png");
  ASSERT_TRUE(inner);
  const uint8_t* c = Pixel(inner.get(), inner->w / 2, inner->h / 2);
  // Only the centre pixel is read. Four channels reach 1020 only if all are 255, so it must be
  // both white and opaque.
  EXPECT_EQ(c[0] + c[1] + c[2] + c[3], 4 * 255);

  Surface share = LoadRgba(kAssets + "/gfx/fb_underlay.jpg"),
          over = LoadRgba(kAssets + "/gfx/fb_overlay.png");
  ASSERT_TRUE(share && over);
  // Underlay and overlay must have the same size, so that one covers the other exactly.
  EXPECT_EQ(share->w, 1200);
  EXPECT_EQ(share->h, 630);
  EXPECT_EQ(over->w, 1200);
  EXPECT_EQ(over->h, 630);
}

// ---------------------------------------------------------------- catalogue and pictures

std::string Lines(const std::vector<std::string>& problems) {
  std::string s;
  for (const auto& p : problems) s += "  " + p + "\n";
  return s;
}

TEST(Catalogue, EveryRecordKeepsTheColourAndPoolRules) {
  int ordinary = 0;
  for (const Record& r : Catalogue()) {
    auto problems = CheckRecord(r);
    EXPECT_TRUE(problems.empty()) << Lines(problems);
    // Specials need a badge picture named after their id. They are left out of the count, so the
    // minimum below is met by ordinary puzzles alone.
    if (r.Special())
      EXPECT_TRUE(LoadRgba(kAssets + "/gfx/" + r.id + ".png")) << r.id << ": landing-screen badge";
    else
      ++ordinary;
  }
  EXPECT_GE(ordinary, 400);
}

TEST(Catalogue, IdsTitlesWindowsAndPoolsHoldAcrossTheCatalogue) {
  auto records = Catalogue();
  auto problems = CheckCatalogue(records);
  EXPECT_TRUE(problems.empty()) << Lines(problems);
  int seasonal = 0;
  // Special() comes first because it guarantees at least 8 fields, which makes fields[6] valid. A
  // whole-year window is recognised by its exact text.
  for (const Record& r : records) seasonal += r.Special() && r.fields[6] != "1,1,31,12";
  EXPECT_GE(seasonal, 12) << "a mystery picture for every month";
}

// (id, theme) of every ordinary puzzle; an imported picture's line comes first, so it wins over the
// drawing it replaces.
std::vector<std::pair<std::string, std::string>> SourceThemes() {
  std::vector<std::pair<std::string, std::string>> themes;
  for (const std::string& line : SourceLines("imported.txt")) {
    std::istringstream in(line);
    std::string id, pool, theme;
    in >> id >> pool >> theme;
    // A line that begins with "set" names no picture and is passed over.
    if (id != "set") themes.emplace_back(id, theme);
  }
  // The order in which a directory is listed is not defined, so nothing may depend on which
  // drawing file comes first. The imported lines are already in the list by then.
  for (const auto& entry : std::filesystem::directory_iterator(kSources + "/puzzles")) {
    if (entry.path().extension() != ".pz") continue;
    for (auto& t : ThemesOfSource(ReadAll(entry.path().string()))) themes.push_back(t);
  }
  return themes;
}

TEST(Catalogue, ThemesAreVariedAndNoneHoldsAQuarter) {
  auto problems = CheckThemes(Catalogue(), SourceThemes());
  EXPECT_TRUE(problems.empty()) << Lines(problems);
}

TEST(Catalogue, ColourNamesComeFromTheTable) {
  std::vector<std::string> families;
  for (const std::string& line : SourceLines("colours.txt")) {
    auto blank = line.find(' ');
    // The name is everything after the first blank, so a family of two words such as "Dark Red"
    // stays whole.
    if (blank != std::string::npos) families.push_back(line.substr(blank + 1));
  }
  ASSERT_GE(families.size(), 20u);
  auto problems = CheckColourNames(Catalogue(), families);
  EXPECT_TRUE(problems.empty()) << Lines(problems);
}

// Every tile of a puzzle gets its own colour name in the name assist; answer pairs that a colour-blind
// viewer cannot tell apart are listed (decoys cannot mend them), not failed.
TEST(Catalogue, EveryTileHasItsOwnColourName) {
  std::vector<std::pair<Rgb, std::string>> table;
  for (const std::string& line : SourceLines("colours.txt")) {
    auto blank = line.find(' ');
    // "#RRGGBB" is seven characters long, so the first blank must be at index 7; lines of another
    // shape are skipped.
    if (blank != 7 || line[0] != '#') continue;
    // "#E53935" is read as 0xE53935, and the shifts split it into 229, 57 and 53.
    unsigned long v = std::strtoul(line.substr(1, 6).c_str(), nullptr, 16);
    table.emplace_back(Rgb{int(v >> 16 & 255), int(v >> 8 & 255), int(v & 255)}, line.substr(blank + 1));
  }
  // Malformed lines are skipped without a word above, so this minimum is what notices a table that
  // has lost its entries.
  ASSERT_GE(table.size(), 20u);
  auto records = Catalogue();
  auto problems = CheckTileNames(records, ReadAll(kAssets + "/pics_decoy_names.txt"), table);
  EXPECT_TRUE(problems.empty()) << Lines(problems);
  for (const Record& r : records)
    for (const auto& w : AnswerWarnings(r)) std::cout << "warning: " << w << "\n";
}

TEST(Catalogue, ReleasedPositionsKeepTheirPuzzles) {
  // The order of the lines carries the meaning: the first id belongs to position 1, the next to
  // position 2. Sorting this list would break the check.
  auto released = SourceLines("released.txt");
  // A list cut short would protect fewer positions and still pass, so its length is checked as
  // well.
  ASSERT_GE(released.size(), 400u);
  auto problems = CheckReleasedOrder(Catalogue(), released);
  EXPECT_TRUE(problems.empty()) << Lines(problems);
}

// Every answer region shows a piece large enough to see at 540 x 960 (the picture is then about 324 pixels
// wide): its largest fully opaque piece covers at least kMinPiece of the picture.
constexpr double kMinPiece = 0.0015;

// A flood fill from every opaque pixel not yet visited. Pixels join through their four sides only,
// so parts that touch at a corner count as separate pieces. A layer without opaque pixels gives 0.
long LargestPiece(const SDL_Surface* layer) {
  std::vector<uint8_t> seen(size_t(layer->w) * layer->h, 0);
  // An explicit stack takes the place of recursion, which could run very deep on a large region.
  std::vector<int> stack;
  long best = 0;
  for (int start = 0; start < layer->w * layer->h; ++start) {
    if (seen[size_t(start)] || Pixel(layer, start % layer->w, start / layer->w)[3] != 255) continue;
    long size = 0;
    stack.push_back(start);
    // Pixels are marked when they are pushed, not when they are popped, so each enters the stack
    // once and is counted once.
    seen[size_t(start)] = 1;
    while (!stack.empty()) {
      int at = stack.back();
      stack.pop_back();
      ++size;
      int x = at % layer->w, y = at / layer->w;
      const int next[4][2] = {{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}};
      for (const auto& n : next) {
        // The bounds test has to come before the index and the pixel are used. At the left edge x
        // - 1 is -1, which would otherwise land in the row above.
        if (n[0] < 0 || n[1] < 0 || n[0] >= layer->w || n[1] >= layer->h) continue;
        size_t k = size_t(n[1]) * layer->w + n[0];
        if (seen[k] || Pixel(layer, n[0], n[1])[3] != 255) continue;
        seen[k] = 1;
        stack.push_back(int(k));
      }
    }
    best = std::max(best, size);
  }
  return best;
}

// Each layer must cover only its own colour, align with the base, not overlap another layer and show a
// piece large enough to see.
TEST(Catalogue, PicturesAndLayersAlign) {
  for (const Record& r : Catalogue()) {
    SCOPED_TRACE(r.id);
    Surface base = LoadRgba(kAssets + "/pics/" + r.id + "_base.jpg");
    ASSERT_TRUE(base) << IMG_GetError();
    // OutlineHash takes its cell size from the width and uses it for the height as well, so it
    // relies on square pictures.
    EXPECT_EQ(base->w, base->h);
    // One entry per pixel: 0 while no layer covers it, else the number of the last layer that is
    // opaque there.
    std::vector<uint8_t> owner(size_t(base->w) * base->h, 0);
    for (size_t k = 0; k < r.answers.size(); ++k) {
      std::string path = kAssets + "/pics/" + r.id + "_" + std::to_string(k + 1) + ".png";
      Surface layer = LoadRgba(path);
      ASSERT_TRUE(layer) << path;
      // The sizes must match before the pixels are visited, because owner has the size of the base
      // but is indexed with the layer's width.
      ASSERT_EQ(layer->w, base->w);
      ASSERT_EQ(layer->h, base->h);
      long opaque = 0, wrongColour = 0, overlap = 0;
      for (int y = 0; y < layer->h; ++y) {
        for (int x = 0; x < layer->w; ++x) {
          const uint8_t* p = Pixel(layer.get(), x, y);
          // The colour stored in a fully transparent pixel is never seen and is ignored. A partly
          // transparent one must still have the exact answer colour.
          if (p[3] == 0) continue;
          if (p[0] != r.answers[k].r || p[1] != r.answers[k].g || p[2] != r.answers[k].b) ++wrongColour;
          // Only full opacity counts towards share and overlap, so the soft edges of neighbouring
          // layers may lie over each other.
          if (p[3] == 255) {
            ++opaque;
            uint8_t& o = owner[size_t(y) * layer->w + x];
            if (o) ++overlap;
            o = uint8_t(k + 1);
          }
        }
      }
      for (const auto& p :
           CheckLayerShare(r.id + " layer " + std::to_string(k + 1), opaque, long(layer->w) * layer->h))
        ADD_FAILURE() << p;
      EXPECT_EQ(wrongColour, 0) << "layer " << k + 1 << " must be exactly its answer colour";
      EXPECT_EQ(overlap, 0) << "layer " << k + 1 << " overlaps an earlier layer";
      long piece = LargestPiece(layer.get());
      // In a picture of 1000 x 1000 the largest piece needs 1500 pixels, while the whole layer
      // needs 4000 under kMinShare. A layer made of many specks can pass the second and fail here.
      EXPECT_GE(double(piece), kMinPiece * double(layer->w) * layer->h)
          << "layer " << k + 1 << ": its largest piece, " << piece << " pixels, is too small to see";
    }
    // Finds a layer left over from an earlier catalogue: a puzzle with three answers must have no
    // file ending in "_4.png".
    EXPECT_FALSE(Exists(kAssets + "/pics/" + r.id + "_" + std::to_string(r.answers.size() + 1) + ".png"));
  }
}

// A perceptual hash of a base picture's outlines: the share of outline ink in each cell of a grid, one bit
// per cell (more ink than the picture's mean cell). Fixed colours do not change it, so two puzzles drawn
// from one outline in other colours hash alike.
constexpr int kHashGrid = 24;
constexpr int kSameOutlineBits = 12;  // hashes this close (of 576 bits) are one outline

std::vector<bool> OutlineHash(const SDL_Surface* base) {
  // Whole pixels only: a width of 500 gives cells of 20, and the last 20 columns and rows are not
  // looked at.
  int cell = base->w / kHashGrid;
  std::vector<double> ink(kHashGrid * kHashGrid, 0.0);
  for (int y = 0; y < cell * kHashGrid; ++y) {
    for (int x = 0; x < cell * kHashGrid; ++x) {
      const uint8_t* p = Pixel(base, x, y);
      // The outline ink is (52, 58, 48); JPEG noise stays well inside this distance.
      if (std::abs(p[0] - 52) + std::abs(p[1] - 58) + std::abs(p[2] - 48) < 40)
        ink[size_t(y / cell) * kHashGrid + size_t(x / cell)] += 1.0;
    }
  }
  double mean = 0;
  for (double v : ink) mean += v / double(ink.size());
  std::vector<bool> bits;
  // The comparison is strict, so a picture without any outline ink gets all bits false instead of
  // all true.
  for (double v : ink) bits.push_back(v > mean);
  return bits;
}

TEST(Catalogue, EveryOutlineAppearsOnce) {
  std::map<std::string, std::string> themeOf;
  // emplace keeps the first theme of an id, which is what lets an imported line win over the
  // drawing listed later.
  for (const auto& [id, theme] : SourceThemes()) themeOf.emplace(id, theme);
  std::vector<std::pair<std::string, std::vector<bool>>> hashes;
  for (const Record& r : Catalogue()) {
    if (r.Special()) continue;
    Surface base = LoadRgba(kAssets + "/pics/" + r.id + "_base.jpg");
    ASSERT_TRUE(base) << r.id;
    hashes.emplace_back(r.id, OutlineHash(base.get()));
  }
  std::vector<std::string> problems;
  for (size_t i = 0; i < hashes.size(); ++i) {
    for (size_t j = i + 1; j < hashes.size(); ++j) {
      int diff = 0;
      // Counting stops at 13, one past the limit. Pairs that are kept have been compared over all
      // 576 bits, so the number in the message is exact.
      for (size_t k = 0; k < hashes[i].second.size() && diff <= kSameOutlineBits; ++k)
        diff += hashes[i].second[k] != hashes[j].second[k];
      if (diff > kSameOutlineBits) continue;
      const std::string& a = hashes[i].first;
      const std::string& b = hashes[j].first;
      // Flags are exempt, since two of them can share a layout and differ in colour alone, which
      // the hash leaves out.
      if (themeOf[a] == "flags" && themeOf[b] == "flags") continue;
      problems.push_back(a + " and " + b + " share one outline (" + std::to_string(diff) + " bits apart)");
    }
  }
  EXPECT_TRUE(problems.empty()) << Lines(problems);
}

// ---------------------------------------------------------------- fonts

struct FntChar {
  int x, y, w, h;
};

TEST(Fonts, BitmapFontsParseAndCoverEveryText) {
  auto chars = TextCharacters();
  std::set<int> glyphList;
  // All printable ASCII characters are asked for, whether or not a present text uses them.
  for (int c = 32; c <= 126; ++c) glyphList.insert(c);
  for (const std::string& line : SourceLines("required.txt")) {
    // The blank belongs to the prefix, so a longer kind that begins with the same letters would
    // not match.
    if (line.rfind("fnt ", 0) != 0) continue;
    std::string name = line.substr(4);
    SCOPED_TRACE(name);
    std::map<int, FntChar> glyphs;
    int lineHeight = 0, base = 0, scaleW = 0, scaleH = 0;
    std::string page;
    for (const std::string& l : Split(ReadAll(kAssets + "/fonts/" + name + ".fnt"), '\n')) {
      std::istringstream in(l);
      std::string tag, kv;
      in >> tag;
      std::map<std::string, std::string> f;
      // Splits "key=value" words at blanks, so a quoted value with a blank in it is cut short. The
      // numbers and the page name read below must therefore be free of blanks.
      while (in >> kv) {
        auto eq = kv.find('=');
        if (eq != std::string::npos) f[kv.substr(0, eq)] = kv.substr(eq + 1);
      }
      if (tag == "common") {
        // std::stoi throws on an empty text, so a missing attribute fails the test instead of
        // counting as 0.
        lineHeight = std::stoi(f["lineHeight"]);
        base = std::stoi(f["base"]);
        scaleW = std::stoi(f["scaleW"]);
        scaleH = std::stoi(f["scaleH"]);
      } else if (tag == "page") {
        page = f["file"];
        // Drops the quotes around the file name: the 10 characters of "page.png" with its quotes
        // become 8.
        if (page.size() >= 2 && page.front() == '"') page = page.substr(1, page.size() - 2);
      } else if (tag == "char") {
        glyphs[std::stoi(f["id"])] = {std::stoi(f["x"]), std::stoi(f["y"]), std::stoi(f["width"]),
                                      std::stoi(f["height"])};
      }
    }
    EXPECT_GT(lineHeight, 0);
    EXPECT_GT(base, 0);
    EXPECT_LE(base, lineHeight);
    Surface pageImg = LoadRgba(kAssets + "/fonts/" + page);
    ASSERT_TRUE(pageImg) << page;
    // Glyph rectangles are measured in a page of scaleW x scaleH, so an image of another size
    // would shift every glyph.
    EXPECT_EQ(pageImg->w, scaleW);
    EXPECT_EQ(pageImg->h, scaleH);
    for (int c : glyphList) EXPECT_TRUE(glyphs.count(c)) << "glyph " << c;
    for (unsigned char c : chars) EXPECT_TRUE(glyphs.count(c)) << "text character " << int(c);
    for (auto& [id, g] : glyphs) {
      EXPECT_GE(g.x, 0);
      EXPECT_GE(g.y, 0);
      EXPECT_LE(g.x + g.w, scaleW) << "glyph " << id;
      EXPECT_LE(g.y + g.h, scaleH) << "glyph " << id;
    }
    // A visible glyph must have ink inside its rectangle.
    const FntChar& a = glyphs['A'];
    int ink = 0;
    for (int y = a.y; y < a.y + a.h; ++y)
      for (int x = a.x; x < a.x + a.w; ++x) ink += Pixel(pageImg.get(), x, y)[3] > 128;
    // Pixels with alpha above 128 must cover more than an eighth of the rectangle: over 48 for a
    // glyph of 16 x 24. This catches rectangles that point at an empty part of the page.
    EXPECT_GT(ink, a.w * a.h / 8);
  }
}

TEST(Fonts, TrueTypeFontsOpenAndCoverEveryText) {
  auto chars = TextCharacters();
  for (const std::string& line : SourceLines("required.txt")) {
    if (line.rfind("ttf ", 0) != 0) continue;
    std::string path = kAssets + "/" + line.substr(4);
    SCOPED_TRACE(path);
    // The size of 32 has no bearing on the result, since only the presence of glyphs is asked for.
    TTF_Font* font = TTF_OpenFont(path.c_str(), 32);
    ASSERT_TRUE(font) << TTF_GetError();
    for (unsigned char c : chars) EXPECT_TRUE(TTF_GlyphIsProvided(font, c)) << "character " << int(c);
    TTF_CloseFont(font);
  }
}

// The end-of-level panel shows the title in the headline font at 70 design points, grown to scale 1.2; a
// 1080-point phone window is about 1336 design points wide, so a title keeps within 1200 of them.
TEST(Fonts, EveryTitleFitsTheEndOfLevelPanel) {
  // 84 is 70 design points times the scale of 1.2, so the measured width is that of the title
  // fully grown.
  TTF_Font* font = TTF_OpenFont((kAssets + "/fonts/lemonmilk.ttf").c_str(), 84);
  ASSERT_TRUE(font) << TTF_GetError();
  for (const Record& r : Catalogue()) {
    int w = 0, h = 0;
    ASSERT_EQ(TTF_SizeUTF8(font, r.title.c_str(), &w, &h), 0) << r.title;
    EXPECT_LE(w, 1200) << r.id << ": the title '" << r.title << "' is too wide for the panel";
  }
  TTF_CloseFont(font);
}

// ---------------------------------------------------------------- sounds, texts, credentials, promotion list

TEST(Sounds, EffectsDecodeAsShortOggVorbis) {
  for (const std::string& line : SourceLines("required.txt")) {
    if (line.rfind("sfx ", 0) != 0) continue;
    std::string path = kAssets + "/sfx/" + line.substr(4) + ".ogg";
    SCOPED_TRACE(path);
    OggVorbis_File vf;
    // Must succeed before vf is used; ov_clear at the end of the loop releases the decoder and
    // closes the file.
    ASSERT_EQ(ov_fopen(path.c_str(), &vf), 0);
    // The -1 asks for the length of the whole file, not of a single logical stream.
    double seconds = ov_time_total(&vf, -1);
    EXPECT_GT(seconds, 0.02);
    EXPECT_LT(seconds, 2.0);
    char buf[4096];
    int section = 0;
    long total = 0, n;
    while ((n = ov_read(&vf, buf, sizeof buf, 0, 2, 1, &section)) > 0) total += n;
    // The loop ends at 0, the end of the file, or at a negative number for a decoding error; only
    // the first is accepted. Samples are read as signed 16-bit, so total counts bytes, two per
    // sample.
    EXPECT_EQ(n, 0) << "decode error";
    EXPECT_GT(total, 1000);
    ov_clear(&vf);
  }
}

TEST(Texts, TableUsesBareLineFeedsAndNoBlanksAroundKeys) {
  std::string text = ReadAll(kAssets + "/strings-en.txt");
  EXPECT_EQ(text.find('\r'), std::string::npos);
  for (const std::string& line : Split(text, '\n')) {
    auto parts = Split(line, '=');
    // Exactly two pieces means that a text may not contain "=" and may not be empty. Blank lines
    // fail too, though the line feed at the end of the file does not, as Split adds no piece after
    // it.
    ASSERT_EQ(parts.size(), 2u) << line;
    EXPECT_EQ(parts[0].find(' '), std::string::npos) << line;
  }
}

TEST(Credentials, DetailsDescrambleToTwoPlaceholderFields) {
  std::string scrambled = ReadAll(kAssets + "/details.txt");
  const std::string keyHex = ZENTARO_VALIDATE_KEY;
  // Ten hex digits make a key of five bytes, the length the loop below relies on.
  ASSERT_EQ(keyHex.size(), 10u);
  std::string plain = scrambled;
  // XOR undoes itself, so applying the key once more gives the plain text. The key repeats every
  // five bytes: at i = 7 the digits start at (7 % 5) * 2 = 4.
  for (size_t i = 0; i < plain.size(); ++i)
    plain[i] = char(uint8_t(plain[i]) ^ uint8_t(std::stoul(keyHex.substr((i % 5) * 2, 2), nullptr, 16)));
  // Looks at the raw file, before the key is applied: a details file stored as plain text would
  // show the word.
  EXPECT_EQ(scrambled.find("PLACEHOLDER"), std::string::npos) << "details.txt is not scrambled";
  auto fields = Split(plain, '`');
  ASSERT_EQ(fields.size(), 2u);
  EXPECT_FALSE(fields[0].empty());
  EXPECT_FALSE(fields[1].empty());
}

TEST(PromotionList, OwnLineCarriesPercentagesAndEveryGameHasAnIcon) {
  int own = 0, promoted = 0;
  for (const std::string& line : Split(ReadAll(kAssets + "/crosspromo/cross_android.txt"), '\n')) {
    auto f = Split(line, '|');
    // Lines with fewer than six fields, blank ones among them, are not entries and are skipped.
    if (f.size() < 6) continue;
    if (f[0] == "zentaro") {
      ++own;
      // The three percentages are fields 6 to 8, so nine fields must be there before the loop
      // reads them.
      ASSERT_GE(f.size(), 9u);
      for (int i = 6; i < 9; ++i) {
        int pct = std::atoi(f[i].c_str());
        EXPECT_TRUE(pct >= 0 && pct <= 100) << f[i];
      }
      // The own line is not a promoted game: it needs neither a store id nor an icon and does not
      // count towards promoted.
      continue;
    }
    ++promoted;
    EXPECT_FALSE(f[3].empty()) << "store id of " << f[0];
    EXPECT_TRUE(LoadRgba(kAssets + "/crosspromo/" + f[0] + ".jpg")) << f[0];
  }
  // Exactly one own line is asked for, so a second one fails just as a missing one does.
  EXPECT_EQ(own, 1);
  EXPECT_GE(promoted, 1);
}

}  // namespace
