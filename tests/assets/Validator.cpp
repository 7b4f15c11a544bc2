// Validates the generated asset folder with real decoders: names, catalogue, puzzle layers, fonts, sounds, texts.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>
#include <vorbis/vorbisfile.h>

#include <array>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

const std::string kAssets = ZENTARO_VALIDATE_ASSETS;
const std::string kSources = ZENTARO_VALIDATE_SOURCES;

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

bool Exists(const std::string& path) { return std::ifstream(path, std::ios::binary).good(); }

// The game's split: every delimiter ends a piece, no empty piece after a final delimiter.
std::vector<std::string> Split(const std::string& text, char delim) {
  std::vector<std::string> out;
  std::string cur;
  for (char c : text) {
    if (c == delim) {
      out.push_back(cur);
      cur.clear();
    } else {
      cur += c;
    }
  }
  if (!cur.empty()) out.push_back(cur);
  return out;
}

// Lines of a source list with "//" comments and blank lines removed.
std::vector<std::string> SourceLines(const std::string& name) {
  std::vector<std::string> out;
  for (std::string line : Split(ReadAll(kSources + "/" + name), '\n')) {
    auto pos = line.find("//");
    if (pos != std::string::npos) line.erase(pos);
    while (!line.empty() && (line.back() == ' ' || line.back() == '\t')) line.pop_back();
    if (!line.empty()) out.push_back(line);
  }
  return out;
}

struct SurfaceDeleter {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// Decodes a picture into 8-bit RGBA (byte order R, G, B, A in memory).
Surface LoadRgba(const std::string& path) {
  Surface raw(IMG_Load(path.c_str()));
  if (!raw) return nullptr;
  return Surface(SDL_ConvertSurfaceFormat(raw.get(), SDL_PIXELFORMAT_RGBA32, 0));
}

const uint8_t* Pixel(const SDL_Surface* s, int x, int y) {
  return static_cast<const uint8_t*>(s->pixels) + y * s->pitch + x * 4;
}

struct Rgb {
  int r, g, b;
};

bool ParseHex(const std::string& text, Rgb& out) {
  if (text.size() != 6) return false;
  for (char c : text)
    if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
  unsigned v = std::stoul(text, nullptr, 16);
  out = {int(v >> 16 & 255), int(v >> 8 & 255), int(v & 255)};
  return true;
}

// CIE76 distance in Lab (D65), enough to tell "clearly different" colours apart.
double DeltaE(const Rgb& a, const Rgb& b) {
  auto lab = [](const Rgb& c) {
    auto lin = [](int v) {
      double x = v / 255.0;
      return x <= 0.04045 ? x / 12.92 : std::pow((x + 0.055) / 1.055, 2.4);
    };
    double r = lin(c.r), g = lin(c.g), bl = lin(c.b);
    double X = (0.4124 * r + 0.3576 * g + 0.1805 * bl) / 0.95047;
    double Y = 0.2126 * r + 0.7152 * g + 0.0722 * bl;
    double Z = (0.0193 * r + 0.1192 * g + 0.9505 * bl) / 1.08883;
    auto f = [](double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116.0; };
    return std::array<double, 3>{116 * f(Y) - 16, 500 * (f(X) - f(Y)), 200 * (f(Y) - f(Z))};
  };
  auto la = lab(a), lb = lab(b);
  return std::sqrt((la[0] - lb[0]) * (la[0] - lb[0]) + (la[1] - lb[1]) * (la[1] - lb[1]) +
                   (la[2] - lb[2]) * (la[2] - lb[2]));
}

struct Record {
  std::string id, title;
  int pool = 0;
  std::vector<Rgb> answers, decoys;
  std::vector<std::string> names;
  std::vector<std::string> fields;
};

std::vector<Record> Catalogue() {
  std::vector<Record> out;
  for (const std::string& line : Split(ReadAll(kAssets + "/pics.txt"), '\n')) {
    Record r;
    r.fields = Split(line, '|');
    if (r.fields.size() < 6) continue;
    r.id = r.fields[0];
    r.pool = std::atoi(r.fields[1].c_str());
    r.title = r.fields[2];
    for (auto& t : Split(r.fields[3], ',')) {
      Rgb c{};
      EXPECT_TRUE(ParseHex(t, c)) << r.id << ": answer colour " << t;
      r.answers.push_back(c);
    }
    for (auto& t : Split(r.fields[4], ',')) {
      Rgb c{};
      EXPECT_TRUE(ParseHex(t, c)) << r.id << ": decoy colour " << t;
      r.decoys.push_back(c);
    }
    r.names = Split(r.fields[5], ',');
    out.push_back(r);
  }
  return out;
}

// The text table as the game reads it: key = first piece, text = second piece of a split at "=".
std::map<std::string, std::string> Strings() {
  std::map<std::string, std::string> out;
  for (const std::string& line : Split(ReadAll(kAssets + "/strings-en.txt"), '\n')) {
    auto parts = Split(line, '=');
    if (parts.size() >= 2) out[parts[0]] = parts[1];
  }
  return out;
}

// Every character a font must draw: the glyph list, the literal texts, the text table and puzzle titles.
std::set<unsigned char> TextCharacters() {
  std::set<unsigned char> chars;
  auto add = [&](const std::string& s) {
    for (unsigned char c : s)
      if (c != '|' && c != '\n') chars.insert(c);
  };
  for (auto& line : SourceLines("shown-texts.txt")) add(line);
  for (auto& [k, v] : Strings()) add(v);
  for (auto& r : Catalogue()) add(r.title);
  return chars;
}

class AssetsEnv : public ::testing::Environment {
 public:
  void SetUp() override {
    ASSERT_EQ(IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG) & (IMG_INIT_PNG | IMG_INIT_JPG), IMG_INIT_PNG | IMG_INIT_JPG);
    ASSERT_EQ(TTF_Init(), 0);
  }
  void TearDown() override {
    TTF_Quit();
    IMG_Quit();
  }
};
const auto* const env = ::testing::AddGlobalTestEnvironment(new AssetsEnv);

// ---------------------------------------------------------------- names the code asks for

TEST(RequiredNames, EveryListedAssetExistsAndDecodes) {
  auto lines = SourceLines("required.txt");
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
      EXPECT_LE(std::abs(sd->h * 2 - hd->h), 1);
      // ...and show the same picture: the full one averaged 2 x 2 must match the half one closely.
      long diff = 0, count = 0;
      for (int y = 0; y < sd->h && 2 * y + 1 < hd->h; ++y) {
        for (int x = 0; x < sd->w && 2 * x + 1 < hd->w; ++x) {
          const uint8_t* s = Pixel(sd.get(), x, y);
          for (int c = 0; c < 4; ++c) {
            int avg = (Pixel(hd.get(), 2 * x, 2 * y)[c] + Pixel(hd.get(), 2 * x + 1, 2 * y)[c] +
                       Pixel(hd.get(), 2 * x, 2 * y + 1)[c] + Pixel(hd.get(), 2 * x + 1, 2 * y + 1)[c]) / 4;
            diff += std::abs(avg - s[c]);
          }
          ++count;
        }
      }
      EXPECT_LT(double(diff) / double(4 * count), 6.0) << "full and half resolution disagree";
    } else if (kind == "ninepatch") {
      Surface s = LoadRgba(kAssets + "/gfx/" + name + ".png");
      ASSERT_TRUE(s);
      EXPECT_EQ(s->w, 300);
      EXPECT_EQ(s->h, 300);
    } else if (kind == "file" || kind == "ttf") {
      EXPECT_TRUE(Exists(kAssets + "/" + name));
    } else if (kind == "fnt") {
      EXPECT_TRUE(Exists(kAssets + "/fonts/" + name + ".fnt"));
    } else if (kind == "sfx") {
      EXPECT_TRUE(Exists(kAssets + "/sfx/" + name + ".ogg"));
    } else if (kind == "text") {
      auto strings = Strings();
      ASSERT_TRUE(strings.count(name));
      EXPECT_FALSE(strings[name].empty());
    } else {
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
  EXPECT_EQ(p[0] & p[1] & p[2] & p[3], 255) << "pixel.png must be one opaque white pixel";

  // The tiled background repeats: its opposite edges must continue each other.
  Surface bg = LoadRgba(kAssets + "/gfx/background.png");
  ASSERT_TRUE(bg);
  int mismatched = 0;
  for (int y = 0; y < bg->h; ++y)
    mismatched += std::abs(Pixel(bg.get(), 0, y)[3] - Pixel(bg.get(), bg->w - 1, (y + 1) % bg->h)[3]) > 40;
  EXPECT_LT(mismatched, bg->h / 10);

  // Tiles are tinted: the inner part must be pure white where it is opaque.
  Surface inner = LoadRgba(kAssets + "/gfx_hd/tile_inner.png");
  ASSERT_TRUE(inner);
  const uint8_t* c = Pixel(inner.get(), inner->w / 2, inner->h / 2);
  EXPECT_EQ(c[0] + c[1] + c[2] + c[3], 4 * 255);

  Surface share = LoadRgba(kAssets + "/gfx/fb_underlay.jpg"), over = LoadRgba(kAssets + "/gfx/fb_overlay.png");
  ASSERT_TRUE(share && over);
  EXPECT_EQ(share->w, 1200);
  EXPECT_EQ(share->h, 630);
  EXPECT_EQ(over->w, 1200);
  EXPECT_EQ(over->h, 630);
}

// ---------------------------------------------------------------- catalogue and pictures

TEST(Catalogue, RecordsParseWithEightColoursAndNames) {
  auto records = Catalogue();
  std::set<std::string> ids;
  int ordinary = 0, wholeYear = 0, seasonal = 0;
  std::map<int, int> perPool;
  for (const Record& r : records) {
    SCOPED_TRACE(r.id);
    EXPECT_TRUE(ids.insert(r.id).second) << "duplicate id";
    EXPECT_EQ(r.answers.size() + r.decoys.size(), 8u);
    ASSERT_EQ(r.names.size(), r.answers.size());
    for (auto& n : r.names) EXPECT_FALSE(n.empty());
    EXPECT_FALSE(r.title.empty());
    EXPECT_GE(r.pool, 1);
    EXPECT_LE(r.pool, 4);
    for (size_t i = 0; i < r.answers.size(); ++i) {
      for (size_t j = i + 1; j < r.answers.size(); ++j)
        EXPECT_GE(DeltaE(r.answers[i], r.answers[j]), 15.0) << "answers " << i << " and " << j;
      for (const Rgb& d : r.decoys) EXPECT_GE(DeltaE(r.answers[i], d), 15.0) << "decoy too close to answer " << i;
    }
    bool special = r.id[0] == 's' && r.fields.size() >= 8;
    if (!special) {
      EXPECT_NE(r.id[0], 's') << "an ordinary id must not look like a special one";
      ++ordinary;
      ++perPool[r.pool];
      if (r.pool == 1) {
        EXPECT_LE(r.answers.size(), 2u) << "pool 1 asks for one or two colours";
      }
      continue;
    }
    auto window = Split(r.fields[6], ',');
    ASSERT_EQ(window.size(), 4u);
    int d1 = std::atoi(window[0].c_str()), m1 = std::atoi(window[1].c_str());
    int d2 = std::atoi(window[2].c_str()), m2 = std::atoi(window[3].c_str());
    EXPECT_LE(m1 * 100 + d1, m2 * 100 + d2) << "a window cannot span the turn of the year";
    EXPECT_FALSE(r.fields[7].empty()) << "deadline text";
    if (d1 == 1 && m1 == 1 && d2 == 31 && m2 == 12)
      ++wholeYear;
    else
      ++seasonal;
    EXPECT_TRUE(LoadRgba(kAssets + "/gfx/" + r.id + ".png")) << "landing-screen badge";
  }
  EXPECT_GE(ordinary, 100);
  EXPECT_GE(wholeYear, 1);
  EXPECT_GE(seasonal, 1);
  for (int pool = 1; pool <= 4; ++pool) EXPECT_GT(perPool[pool], 0) << "pool " << pool;
}

// Each layer must cover only its own colour, align with the base and not overlap another layer.
TEST(Catalogue, PicturesAndLayersAlign) {
  for (const Record& r : Catalogue()) {
    SCOPED_TRACE(r.id);
    Surface base = LoadRgba(kAssets + "/pics/" + r.id + "_base.jpg");
    ASSERT_TRUE(base) << IMG_GetError();
    EXPECT_EQ(base->w, base->h);
    std::vector<uint8_t> owner(size_t(base->w) * base->h, 0);
    for (size_t k = 0; k < r.answers.size(); ++k) {
      std::string path = kAssets + "/pics/" + r.id + "_" + std::to_string(k + 1) + ".png";
      Surface layer = LoadRgba(path);
      ASSERT_TRUE(layer) << path;
      ASSERT_EQ(layer->w, base->w);
      ASSERT_EQ(layer->h, base->h);
      long opaque = 0, wrongColour = 0, overlap = 0;
      for (int y = 0; y < layer->h; ++y) {
        for (int x = 0; x < layer->w; ++x) {
          const uint8_t* p = Pixel(layer.get(), x, y);
          if (p[3] == 0) continue;
          if (p[0] != r.answers[k].r || p[1] != r.answers[k].g || p[2] != r.answers[k].b) ++wrongColour;
          if (p[3] == 255) {
            ++opaque;
            uint8_t& o = owner[size_t(y) * layer->w + x];
            if (o) ++overlap;
            o = uint8_t(k + 1);
          }
        }
      }
      EXPECT_GT(opaque, 400) << "layer " << k + 1 << " shows too little";
      EXPECT_EQ(wrongColour, 0) << "layer " << k + 1 << " must be exactly its answer colour";
      EXPECT_EQ(overlap, 0) << "layer " << k + 1 << " overlaps an earlier layer";
    }
    EXPECT_FALSE(Exists(kAssets + "/pics/" + r.id + "_" + std::to_string(r.answers.size() + 1) + ".png"));
  }
}

// ---------------------------------------------------------------- fonts

struct FntChar {
  int x, y, w, h;
};

TEST(Fonts, BitmapFontsParseAndCoverEveryText) {
  auto chars = TextCharacters();
  std::set<int> glyphList;
  for (int c = 32; c <= 126; ++c) glyphList.insert(c);
  for (const std::string& line : SourceLines("required.txt")) {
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
      while (in >> kv) {
        auto eq = kv.find('=');
        if (eq != std::string::npos) f[kv.substr(0, eq)] = kv.substr(eq + 1);
      }
      if (tag == "common") {
        lineHeight = std::stoi(f["lineHeight"]);
        base = std::stoi(f["base"]);
        scaleW = std::stoi(f["scaleW"]);
        scaleH = std::stoi(f["scaleH"]);
      } else if (tag == "page") {
        page = f["file"];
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
    EXPECT_GT(ink, a.w * a.h / 8);
  }
}

TEST(Fonts, TrueTypeFontsOpenAndCoverEveryText) {
  auto chars = TextCharacters();
  for (const std::string& line : SourceLines("required.txt")) {
    if (line.rfind("ttf ", 0) != 0) continue;
    std::string path = kAssets + "/" + line.substr(4);
    SCOPED_TRACE(path);
    TTF_Font* font = TTF_OpenFont(path.c_str(), 32);
    ASSERT_TRUE(font) << TTF_GetError();
    for (unsigned char c : chars) EXPECT_TRUE(TTF_GlyphIsProvided(font, c)) << "character " << int(c);
    TTF_CloseFont(font);
  }
}

// ---------------------------------------------------------------- sounds, texts, credentials, promotion list

TEST(Sounds, EffectsDecodeAsShortOggVorbis) {
  for (const std::string& line : SourceLines("required.txt")) {
    if (line.rfind("sfx ", 0) != 0) continue;
    std::string path = kAssets + "/sfx/" + line.substr(4) + ".ogg";
    SCOPED_TRACE(path);
    OggVorbis_File vf;
    ASSERT_EQ(ov_fopen(path.c_str(), &vf), 0);
    double seconds = ov_time_total(&vf, -1);
    EXPECT_GT(seconds, 0.02);
    EXPECT_LT(seconds, 2.0);
    char buf[4096];
    int section = 0;
    long total = 0, n;
    while ((n = ov_read(&vf, buf, sizeof buf, 0, 2, 1, &section)) > 0) total += n;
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
    ASSERT_EQ(parts.size(), 2u) << line;
    EXPECT_EQ(parts[0].find(' '), std::string::npos) << line;
  }
}

TEST(Credentials, DetailsDescrambleToTwoPlaceholderFields) {
  std::string scrambled = ReadAll(kAssets + "/details.txt");
  const std::string keyHex = ZENTARO_VALIDATE_KEY;
  ASSERT_EQ(keyHex.size(), 10u);
  std::string plain = scrambled;
  for (size_t i = 0; i < plain.size(); ++i)
    plain[i] = char(uint8_t(plain[i]) ^ uint8_t(std::stoul(keyHex.substr((i % 5) * 2, 2), nullptr, 16)));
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
    if (f.size() < 6) continue;
    if (f[0] == "zentaro") {
      ++own;
      ASSERT_GE(f.size(), 9u);
      for (int i = 6; i < 9; ++i) {
        int pct = std::atoi(f[i].c_str());
        EXPECT_TRUE(pct >= 0 && pct <= 100) << f[i];
      }
      continue;
    }
    ++promoted;
    EXPECT_FALSE(f[3].empty()) << "store id of " << f[0];
    EXPECT_TRUE(LoadRgba(kAssets + "/crosspromo/" + f[0] + ".jpg")) << f[0];
  }
  EXPECT_EQ(own, 1);
  EXPECT_GE(promoted, 1);
}

}  // namespace
