// TrueType labels: SDL2_ttf renders the text (white) into a texture that the node tints and draws.
#include "engine/LabelTTF.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cmath>
#include <cstring>
#include <map>

#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/Renderer.h"
#include "engine/SharedLibrary.h"

namespace engine {

namespace {

// clang-format off
#define TTF_FUNCTIONS(X) \
  X(TTF_WasInit) \
  X(TTF_Init) \
  X(TTF_Quit) \
  X(TTF_OpenFont) \
  X(TTF_CloseFont) \
  X(TTF_SetFontWrappedAlign) \
  X(TTF_RenderUTF8_Blended_Wrapped)
// clang-format on

struct TtfApi {
  // The members come from the TTF_FUNCTIONS list, so a function must be in that list before it can
  // be called through ttf().
  ENGINE_API(TTF_FUNCTIONS)
};

// SDL2_ttf's functions: linked into the web build, opened when the first TrueType label is made
// everywhere else (it brings FreeType, HarfBuzz and GLib, which the first frame does not need).
const TtfApi* ttf() {
  // The initializer runs once and its result is kept, null included, so a failed load is not tried
  // again and callers must test for null.
  static const TtfApi* loaded = []() -> const TtfApi* {
    static TtfApi api;
#ifdef __EMSCRIPTEN__
    TTF_FUNCTIONS(ENGINE_API_DIRECT)
    return &api;
#else
    return SharedLibrary::open("TrueType labels", {"libSDL2_ttf-2.0.so.0"}).bind(api);
#endif
  }();
  return loaded;
}

// Open fonts by (full path, pixel size); they stay open until the process ends.
struct FontCache {
  // Labels with the same file and size share one font object, so state set on it carries over from
  // one label to the next.
  std::map<std::pair<std::string, int>, TTF_Font*> fonts;
  ~FontCache() {
    if (!ttf()) return;
    // Fonts are closed before TTF_Quit, which must come last because it shuts down the library
    // they belong to.
    for (auto& [key, font] : fonts) ttf()->TTF_CloseFont(font);
    if (ttf()->TTF_WasInit()) ttf()->TTF_Quit();
  }
};

TTF_Font* openFont(const std::string& path, int size) {
  static FontCache cache;
  auto& fonts = cache.fonts;
  if (!ttf()) return nullptr;  // logged when the library was looked for
  if (!ttf()->TTF_WasInit() && ttf()->TTF_Init() != 0) {
    // TTF_GetError is a macro for SDL_GetError, which is why it is called directly and is not in
    // the function list.
    log("cannot start the font renderer: %s", TTF_GetError());
    return nullptr;
  }
  std::string full = FileUtils::instance().fullPathForFilename(path);
  if (full.empty()) return nullptr;  // logged by FileUtils
  // The key uses the resolved path, so two names that lead to the same file share one font.
  auto key = std::make_pair(full, size);
  auto it = fonts.find(key);
  if (it != fonts.end()) return it->second;
  TTF_Font* f = ttf()->TTF_OpenFont(full.c_str(), size);
  if (!f) {
    log("cannot open font %s: %s", path.c_str(), TTF_GetError());
    return nullptr;
  }
  // Only fonts that opened are stored; a failed one is tried, and logged, again at the next
  // render.
  fonts[key] = f;
  return f;
}
}  // namespace

RefPtr<LabelTTF> LabelTTF::create(const std::string& text, const std::string& fontPath, float fontSize,
                                  Size dimensions, TextAlignment hAlign, VerticalAlignment vAlign) {
  return make<LabelTTF>(text, fontPath, fontSize, dimensions, hAlign, vAlign);
}

LabelTTF::LabelTTF(const std::string& text, const std::string& fontPath, float fontSize, Size dimensions,
                   TextAlignment hAlign, VerticalAlignment vAlign)
    : m_text(text),
      m_fontPath(fontPath),
      m_fontSize(fontSize),
      m_dimensions(dimensions),
      m_hAlign(hAlign),
      m_vAlign(vAlign) {
  setAnchorPoint(Vec2(0.5f, 0.5f));
  rerender();
}

LabelTTF::~LabelTTF() = default;

// Rebuilds the texture, the text's place in the box and the content size from the current fields.
// The constructor and each setter that changes a field call it, so draw() can rely on the three
// agreeing.
void LabelTTF::rerender() {
  ++m_renderCount;
  Size box = m_dimensions;
  Image image;
  // Fonts open at whole sizes: 17.5 becomes 18, while 0.4 becomes 0 and is logged as a bad size.
  int size = int(std::lround(m_fontSize));
  TTF_Font* font = size > 0 ? openFont(m_fontPath, size) : nullptr;
  if (size <= 0) log("font %s: bad size %f", m_fontPath.c_str(), double(m_fontSize));
  if (font && !m_text.empty()) {
    // The alignment belongs to the shared font object, so it is set before each render; otherwise
    // the last label to use the font would decide it.
    ttf()->TTF_SetFontWrappedAlign(font, m_hAlign == TextAlignment::Left    ? TTF_WRAPPED_ALIGN_LEFT
                                         : m_hAlign == TextAlignment::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                                            : TTF_WRAPPED_ALIGN_CENTER);
    // The fraction is dropped, so 120.7 wraps at 120. With 0, lines break only at newlines.
    Uint32 wrap = m_dimensions.width > 0 ? Uint32(m_dimensions.width) : 0;
    SDL_Surface* s =
        ttf()->TTF_RenderUTF8_Blended_Wrapped(font, m_text.c_str(), SDL_Color{255, 255, 255, 255}, wrap);
    // Image expects bytes in R, G, B, A order, which is not the format SDL2_ttf renders in.
    SDL_Surface* rgba = s ? SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
    if (s) SDL_FreeSurface(s);
    if (!rgba) {
      log("cannot render text with font %s: %s", m_fontPath.c_str(), TTF_GetError());
    } else {
      image = Image(rgba->w, rgba->h);
      SDL_LockSurface(rgba);
      // Copied row by row because a surface row may be padded to its pitch, while rows in Image
      // are packed.
      for (int y = 0; y < rgba->h; ++y)
        std::memcpy(image.pixels() + size_t(y) * size_t(rgba->w) * 4,
                    static_cast<const uint8_t*>(rgba->pixels) + size_t(y) * size_t(rgba->pitch),
                    size_t(rgba->w) * 4);
      SDL_UnlockSurface(rgba);
      SDL_FreeSurface(rgba);
    }
  }
  const float tw = float(image.width()), th = float(image.height());
  // A side left at zero shrinks to the text; without an image it stays 0.
  if (box.width <= 0) box.width = tw;
  if (box.height <= 0) box.height = th;
  // In a box 200 wide, text 120 wide starts at 40 when centred and at 80 when right-aligned.
  float x = m_hAlign == TextAlignment::Center  ? (box.width - tw) / 2
            : m_hAlign == TextAlignment::Right ? box.width - tw
                                               : 0;
  // y grows upwards, so top alignment has the largest offset: text 30 high in a box of 100 sits at
  // 70, 35 or 0. Text taller than the box gets a negative offset at the top setting, keeping its
  // upper edge flush and running out below.
  float y = m_vAlign == VerticalAlignment::Top      ? box.height - th
            : m_vAlign == VerticalAlignment::Center ? (box.height - th) / 2
                                                    : 0;
  m_textRect = Rect(x, y, tw, th);
  // Empty text or a failed render drops the old texture, so draw() shows nothing, though a fixed
  // box keeps its size. Otherwise an existing texture object is kept and given the new image.
  if (image.empty()) {
    m_texture.reset();
  } else if (m_texture) {
    m_texture->setImage(std::move(image));
  } else {
    m_texture = Texture::createWithImage(std::move(image));
  }
  setContentSize(box);
  contentChanged();
}

void LabelTTF::setString(const std::string& text) {
  if (text == m_text) return;
  m_text = text;
  rerender();
}

void LabelTTF::setFontSize(float size) {
  if (size == m_fontSize) return;
  m_fontSize = size;
  rerender();
}

void LabelTTF::setFontName(const std::string& fontPath) {
  if (fontPath == m_fontPath) return;
  m_fontPath = fontPath;
  rerender();
}

void LabelTTF::setDimensions(Size dimensions) {
  if (dimensions == m_dimensions) return;
  m_dimensions = dimensions;
  rerender();
}

void LabelTTF::setHorizontalAlignment(TextAlignment align) {
  if (align == m_hAlign) return;
  m_hAlign = align;
  rerender();
}

void LabelTTF::setVerticalAlignment(VerticalAlignment align) {
  if (align == m_vAlign) return;
  m_vAlign = align;
  rerender();
}

void LabelTTF::draw(Renderer& renderer, const AffineTransform& world, uint8_t opacity) {
  if (!m_texture) return;
  Color3B c = displayedColorForDraw();
  AffineTransform w = world;
  // Moves the origin to the text's corner inside the box, through the node's rotation and scale.
  w.tx = world.a * m_textRect.minX() + world.c * m_textRect.minY() + world.tx;
  w.ty = world.b * m_textRect.minX() + world.d * m_textRect.minY() + world.ty;
  // m_textRect has the size of the rendered image, so the source rectangle covers the whole
  // texture.
  renderer.drawTexture(*m_texture, Rect(0, 0, m_textRect.size.width, m_textRect.size.height), m_textRect.size,
                       w, Color4B(c.r, c.g, c.b, opacity));
}

}  // namespace engine
