// Textures uploaded on first use with one copy of their pixels, turned and padded copies made when
// drawn so, and the cache of textures by asset path.
#include "engine/Texture.h"

#include <SDL.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <unordered_set>
#include <utility>

#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/StillCache.h"

namespace engine {

namespace {
// Pictures up to this many pixels are checked for being a single colour.
constexpr int kSingleColorMaxPixels = 4096;
constexpr int kPadded = -1;
constexpr int kHalved = -2;
// Pixel words read as R | G << 8 | B << 16 | A << 24 (the turned writes rely on it).
constexpr bool kLittleEndian = SDL_BYTEORDER == SDL_LIL_ENDIAN;

// Textures that hold a renderer copy; the renderer clears them before it goes away.
std::unordered_set<Texture*>& uploaded() {
  static std::unordered_set<Texture*> set;
  return set;
}

// Downscaled copies uploaded since takeNewDownscaledCopies() last looked.
bool newDownscaledCopies = false;

std::optional<Color4B> singleColorOf(const Image& img) {
  if (img.empty() || img.width() * img.height() > kSingleColorMaxPixels) return std::nullopt;
  const uint8_t* p = img.pixels();
  const size_t n = img.byteSize();
  for (size_t i = 4; i < n; i += 4)
    if (std::memcmp(p, p + i, 4) != 0) return std::nullopt;
  return Color4B(p[0], p[1], p[2], p[3]);
}

Image paddedOf(const Image& img) {
  const int w = img.width(), h = img.height();
  Image out(w + 1, h + 1);
  if (out.empty()) return out;
  const uint8_t* src = img.pixels();
  uint8_t* dst = out.pixels();
  const size_t srcRow = size_t(w) * 4, dstRow = size_t(w + 1) * 4;
  for (int y = 0; y <= h; ++y) {
    const uint8_t* from = src + size_t(std::min(y, h - 1)) * srcRow;
    uint8_t* to = dst + size_t(y) * dstRow;
    std::memcpy(to, from, srcRow);
    std::memcpy(to + srcRow, from + srcRow - 4, 4);
  }
  return out;
}

// Packed RGB rows turned k quarter turns clockwise into ARGB8888 rows of `pitch` bytes.
bool writeTurnedRgb(const RgbPicture& src, int k, uint8_t* dst, int pitch) {
  if (src.empty()) return false;
  const size_t w = size_t(src.width()), h = size_t(src.height()), srcPitch = size_t(src.pitch());
  const size_t ow = k == 2 ? w : h, oh = k == 2 ? h : w;
  const uint8_t* in = src.pixels();
  for (size_t ny = 0; ny < oh; ++ny) {
    uint32_t* row = reinterpret_cast<uint32_t*>(dst + ny * size_t(pitch));
    // Source byte of (0, ny) and its step along the destination row.
    const uint8_t* at;
    std::ptrdiff_t step;
    if (k == 1)
      at = in + (h - 1) * srcPitch + ny * 3, step = -std::ptrdiff_t(srcPitch);
    else if (k == 2)
      at = in + (h - 1 - ny) * srcPitch + (w - 1) * 3, step = -3;
    else
      at = in + (w - 1 - ny) * 3, step = std::ptrdiff_t(srcPitch);
    for (size_t nx = 0; nx < ow; ++nx, at += step)
      row[nx] = 0xFF000000u | (uint32_t(at[0]) << 16) | (uint32_t(at[1]) << 8) | uint32_t(at[2]);
  }
  return true;
}

// `src` turned k quarter turns clockwise into rows of `pitch` bytes, red and blue swapped when
// `swapRedBlue` (RGBA bytes to the ARGB8888 layout).
bool writeTurned(const Image& src, int k, bool swapRedBlue, uint8_t* dst, int pitch) {
  if (src.empty()) return false;
  const size_t w = size_t(src.width()), h = size_t(src.height());
  const size_t ow = k == 2 ? w : h, oh = k == 2 ? h : w;
  const uint32_t* in = reinterpret_cast<const uint32_t*>(src.pixels());
  for (size_t ny = 0; ny < oh; ++ny) {
    uint32_t* row = reinterpret_cast<uint32_t*>(dst + ny * size_t(pitch));
    // Source index of (0, ny) and its step along the destination row.
    size_t at;
    std::ptrdiff_t step;
    if (k == 1)
      at = (h - 1) * w + ny, step = -std::ptrdiff_t(w);
    else if (k == 2)
      at = (h - 1 - ny) * w + (w - 1), step = -1;
    else
      at = w - 1 - ny, step = std::ptrdiff_t(w);
    for (size_t nx = 0; nx < ow; ++nx, at = size_t(std::ptrdiff_t(at) + step)) {
      const uint32_t v = in[at];
      row[nx] = swapRedBlue ? (v & 0xFF00FF00u) | ((v & 0xFFu) << 16) | ((v >> 16) & 0xFFu) : v;
    }
  }
  return true;
}

bool isSoftwareRenderer(SDL_Renderer* renderer) {
  SDL_RendererInfo info;
  return SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}
}  // namespace

RefPtr<Texture> Texture::createWithImage(Image image, const std::string& path) {
  return make<Texture>(std::move(image), path);
}

RefPtr<Texture> Texture::createFromFile(Image image, const std::string& path, const std::string& fullPath) {
  RefPtr<Texture> t = make<Texture>(std::move(image), path);
  t->m_sourceFile = fullPath;
  return t;
}

RefPtr<Texture> Texture::createFromFile(RgbPicture rgb, const std::string& path,
                                        const std::string& fullPath) {
  RefPtr<Texture> t = make<Texture>(Image(), path);
  t->m_width = rgb.width();
  t->m_height = rgb.height();
  t->m_opaque = !rgb.empty();
  t->m_rgb = std::move(rgb);
  t->m_sourceFile = fullPath;
  return t;
}

RefPtr<Texture> Texture::createFromEncoded(std::vector<uint8_t> bytes, const std::string& path) {
  const std::optional<Image::HeaderSize> stated = Image::headerSize(bytes.data(), bytes.size());
  if (!stated) {
    log("cannot decode picture %s: not a PNG or JPEG picture", path.c_str());
    return nullptr;
  }
  if (stated->width <= 0 || stated->height <= 0 || stated->width > Image::kMaxSide ||
      stated->height > Image::kMaxSide) {
    log("picture %s refused: it states %d x %d pixels (at most %d on a side)", path.c_str(), stated->width,
        stated->height, Image::kMaxSide);
    return nullptr;
  }
  RefPtr<Texture> t = make<Texture>(Image(), path);
  t->m_encoded = std::move(bytes);
  t->m_width = stated->width;
  t->m_height = stated->height;
  return t;
}

RefPtr<Texture> Texture::createTarget(int width, int height) {
  RefPtr<Texture> t = make<Texture>(Image(), "");
  t->m_isTarget = true;
  t->m_width = std::max(width, 0);
  t->m_height = std::max(height, 0);
  return t;
}

Texture::Texture(Image image, std::string path) : m_path(std::move(path)) { takeImage(std::move(image)); }

Texture::~Texture() { releaseDeviceCopy(); }

void Texture::takeImage(Image image) {
  m_image = std::move(image);
  m_rgb = RgbPicture();
  m_encoded.clear();
  m_width = m_image.width();
  m_height = m_image.height();
  m_opaque = m_image.isOpaque();
  m_singleColor = singleColorOf(m_image);
}

void Texture::setLinearFiltering(bool linear) {
  if (linear == m_linear) return;
  m_linear = linear;
  if (m_sdl) SDL_SetTextureScaleMode(m_sdl, linear ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
}

void Texture::setRepeat(bool repeat) { m_repeat = repeat; }

void Texture::setImage(Image image) {
  StillCache::noteTexturePixelsChanged();
  releaseDeviceCopy();
  m_sourceFile.clear();
  takeImage(std::move(image));
}

const Image& Texture::image() const {
  if (m_image.empty() && !m_isTarget) {
    Image scratch;
    const Image* px = pixelSource(scratch);
    if (px && px != &m_image) m_image = std::move(scratch);
  }
  return m_image;
}

bool Texture::readBack(Image& out) const {
  if (!m_sdl || !m_readable) return false;
  void* data = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(m_sdl, nullptr, &data, &pitch) != 0) return false;
  Uint32 format = 0;
  SDL_QueryTexture(m_sdl, &format, nullptr, nullptr, nullptr);
  Image img(m_width, m_height);
  bool ok = !img.empty() && SDL_ConvertPixels(m_width, m_height, format, data, pitch, SDL_PIXELFORMAT_RGBA32,
                                              img.pixels(), m_width * 4) == 0;
  SDL_UnlockTexture(m_sdl);
  if (!ok) return false;
  out = std::move(img);
  return true;
}

const Image* Texture::pixelSource(Image& scratch) const {
  if (!m_image.empty()) return &m_image;
  if (!m_rgb.empty()) {
    scratch = m_rgb.toImage();
    if (!scratch.empty()) return &scratch;
  }
  if (readBack(scratch)) return &scratch;
  if (m_parent) {
    Image parentScratch;
    const Image* from = m_parent->pixelSource(parentScratch);
    if (!from) return nullptr;
    scratch = m_derivation == kPadded   ? paddedOf(*from)
              : m_derivation == kHalved ? from->halved()
                                        : from->quarterTurned(m_derivation);
    return scratch.empty() ? nullptr : &scratch;
  }
  if (!m_encoded.empty()) {
    std::optional<Image> img = Image::decode(m_encoded, m_path);
    if (!img || img->width() != m_width || img->height() != m_height) return nullptr;
    scratch = std::move(*img);
    return &scratch;
  }
  if (!m_sourceFile.empty()) {
    std::optional<Image> img = Image::load(m_sourceFile);
    if (!img || img->width() != m_width || img->height() != m_height) return nullptr;
    scratch = std::move(*img);
    return &scratch;
  }
  return nullptr;
}

RefPtr<Texture> Texture::derive(int derivation) {
  // The derived copy makes its pixels from this texture when it is uploaded.
  RefPtr<Texture> t = make<Texture>(Image(), m_path);
  t->m_parent = this;
  t->m_derivation = derivation;
  const bool odd = derivation == 1 || derivation == 3;
  if (derivation == kHalved) {
    t->m_width = (m_width + 1) / 2;
    t->m_height = (m_height + 1) / 2;
  } else {
    t->m_width = derivation == kPadded ? m_width + 1 : odd ? m_height : m_width;
    t->m_height = derivation == kPadded ? m_height + 1 : odd ? m_width : m_height;
  }
  t->m_opaque = m_opaque;
  t->m_singleColor = m_singleColor;
  t->m_linear = m_linear;
  return t;
}

Texture* Texture::quarterTurned(int k) {
  if (k < 1 || k > 3 || m_isTarget || m_width <= 0 || m_height <= 0) return nullptr;
  RefPtr<Texture>& turned = m_turned[k - 1];
  if (!turned) turned = derive(k);
  turned->setLinearFiltering(m_linear);
  return turned.get();
}

Texture* Texture::edgePadded() {
  if (m_isTarget || m_width <= 0 || m_height <= 0) return nullptr;
  if (!m_padded) m_padded = derive(kPadded);
  m_padded->setLinearFiltering(m_linear);
  return m_padded.get();
}

bool Texture::takeNewDownscaledCopies() { return std::exchange(newDownscaledCopies, false); }

Texture* Texture::downscaled(int level) {
  if (level < 1 || level > kMaxLevel || m_isTarget || m_width <= 0 || m_height <= 0) return nullptr;
  if (m_width == 1 && m_height == 1) return nullptr;
  if (!m_half) m_half = derive(kHalved);
  m_half->setLinearFiltering(m_linear);
  m_half->m_cellSpacing = m_cellSpacing;
  return level == 1 ? m_half.get() : m_half->downscaled(level - 1);
}

bool Texture::writePixels(SDL_Renderer* renderer, uint32_t format, uint8_t* data, int pitch) {
  if (m_parent && m_derivation == kHalved && m_image.empty() &&
      halveFrom(*m_parent, renderer, format, data, pitch))
    // A halved copy is made from the renderer's copy of the level above (uploaded first if it is not
    // yet), without a copy of either in memory.
    return true;
  if (kLittleEndian && m_parent && m_derivation > 0 && m_image.empty()) {
    // A turned copy is written turned straight into the renderer's copy.
    if (!m_parent->m_rgb.empty() && format == SDL_PIXELFORMAT_ARGB8888)
      return writeTurnedRgb(m_parent->m_rgb, m_derivation, data, pitch);
    Image parentScratch;
    const Image* from = m_parent->pixelSource(parentScratch);
    return from && writeTurned(*from, m_derivation, format == SDL_PIXELFORMAT_ARGB8888, data, pitch);
  }
  if (!m_rgb.empty())
    return SDL_ConvertPixels(m_width, m_height, SDL_PIXELFORMAT_RGB24, m_rgb.pixels(), m_rgb.pitch(), format,
                             data, pitch) == 0;
  Image scratch;
  const Image* px = pixelSource(scratch);
  return px && SDL_ConvertPixels(m_width, m_height, SDL_PIXELFORMAT_RGBA32, px->pixels(), m_width * 4, format,
                                 data, pitch) == 0;
}

SDL_Texture* Texture::sdlTexture(SDL_Renderer* renderer) {
  if (!renderer) return nullptr;
  if (m_sdl && m_sdlOwner == renderer) return m_sdl;
  // A copy made for another renderer goes (with the turned and padded copies made beside it).
  if (m_sdl) dropDeviceCopy();
  if (m_width <= 0 || m_height <= 0) return nullptr;
  bool readable = false;
  if (m_isTarget) {
    m_sdl =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, m_width, m_height);
  } else if (isSoftwareRenderer(renderer)) {
    // The renderer's copy is the only one: a streaming texture, so that it can be read back. Opaque
    // pictures take the target's own layout, which lets unblended copies skip a conversion.
    const Uint32 format = m_opaque ? SDL_PIXELFORMAT_ARGB8888 : SDL_PIXELFORMAT_RGBA32;
    m_sdl = SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_STREAMING, m_width, m_height);
    void* data = nullptr;
    int pitch = 0;
    if (m_sdl && SDL_LockTexture(m_sdl, nullptr, &data, &pitch) == 0) {
      const bool ok = writePixels(renderer, format, static_cast<uint8_t*>(data), pitch);
      SDL_UnlockTexture(m_sdl);
      if (ok) {
        readable = true;
      } else {
        SDL_DestroyTexture(m_sdl);
        m_sdl = nullptr;
        SDL_SetError("its pixels are gone");
      }
    } else if (m_sdl) {
      SDL_DestroyTexture(m_sdl);
      m_sdl = nullptr;
    }
  } else if (!m_rgb.empty()) {
    m_sdl = SDL_CreateTextureFromSurface(renderer, m_rgb.surface());
  } else {
    Image scratch;
    const Image* px = pixelSource(scratch);
    SDL_Surface* s =
        px ? SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(px->pixels()), m_width, m_height, 32,
                                                m_width * 4, SDL_PIXELFORMAT_RGBA32)
           : nullptr;
    if (s) {
      m_sdl = SDL_CreateTextureFromSurface(renderer, s);
      SDL_FreeSurface(s);
    } else if (!px) {
      SDL_SetError("its pixels are gone");
    }
  }
  if (!m_sdl) {
    log("cannot upload texture %s: %s", m_path.c_str(), SDL_GetError());
    return nullptr;
  }
  m_sdlOwner = renderer;
  m_readable = readable && m_sdl;
  // What the renderer holds is not kept twice when it can be had again.
  if (m_readable || m_parent || !m_sourceFile.empty() || !m_encoded.empty()) m_image = Image();
  if (!m_sourceFile.empty()) m_rgb = RgbPicture();
  // A picture from a file drawn only turned keeps just the turned copy.
  if (m_parent && !m_parent->m_sourceFile.empty() && !m_parent->m_sdl) {
    m_parent->m_image = Image();
    m_parent->m_rgb = RgbPicture();
  }
  SDL_SetTextureBlendMode(m_sdl, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(m_sdl, m_linear ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
  uploaded().insert(this);
  if (m_derivation == kHalved) newDownscaledCopies = true;
  return m_sdl;
}

bool Texture::halveFrom(Texture& above, SDL_Renderer* renderer, Uint32 format, uint8_t* dst, int pitch) {
  // A copy of `above` made for another renderer would be dropped with this one: left alone.
  if (above.m_sdl && above.m_sdlOwner != renderer) return false;
  SDL_Texture* t = above.sdlTexture(renderer);
  Uint32 aboveFormat = 0;
  if (!t || !above.m_readable || SDL_QueryTexture(t, &aboveFormat, nullptr, nullptr, nullptr) != 0 ||
      aboveFormat != format)
    return false;
  void* data = nullptr;
  int abovePitch = 0;
  if (SDL_LockTexture(t, nullptr, &data, &abovePitch) != 0) return false;
  Image::halveRows(static_cast<const uint8_t*>(data), above.m_width, above.m_height, size_t(abovePitch), dst,
                   size_t(pitch));
  SDL_UnlockTexture(t);
  return true;
}

void Texture::releaseDeviceCopy() {
  for (RefPtr<Texture>& t : m_turned) t.reset();
  m_padded.reset();
  m_half.reset();
  if (m_sdl) SDL_DestroyTexture(m_sdl);
  m_sdl = nullptr;
  m_sdlOwner = nullptr;
  m_readable = false;
  uploaded().erase(this);
}

void Texture::dropDeviceCopy() {
  // Pixels that only the renderer holds and that cannot be had again are read back first.
  if (m_sdl && m_image.empty() && !m_parent && m_sourceFile.empty() && !m_isTarget) {
    Image back;
    if (readBack(back))
      m_image = std::move(back);
    else
      log("texture %s: its pixels could not be read back from the renderer", m_path.c_str());
  }
  releaseDeviceCopy();
}

void Texture::forgetDeviceCopies(SDL_Renderer* renderer) {
  // A derived copy goes with the texture it was made from.
  for (;;) {
    Texture* found = nullptr;
    for (Texture* t : uploaded()) {
      if (t->m_sdlOwner != renderer) continue;
      found = t;
      while (found->m_parent) found = found->m_parent;
      break;
    }
    if (!found) return;
    found->dropDeviceCopy();
  }
}

TextureCache& TextureCache::instance() {
  static TextureCache cache;
  return cache;
}

Texture* TextureCache::addImage(const std::string& path) {
  auto it = m_textures.find(path);
  if (it != m_textures.end()) return it->second.get();
  // A missing file or a refused name is logged by FileUtils.
  std::string full = FileUtils::instance().fullPathForFilename(path);
  if (full.empty()) return nullptr;
  // A large opaque picture (a JPEG backdrop) stays in the decoder's packed RGB until its upload
  // writes it into the renderer's layout; small ones are checked for a single colour first.
  RgbPicture rgb;
  std::optional<Image> img = Image::load(full, rgb, kSingleColorMaxPixels);
  if (!img) return nullptr;
  RefPtr<Texture> tex = rgb.empty() ? Texture::createFromFile(std::move(*img), path, full)
                                    : Texture::createFromFile(std::move(rgb), path, full);
  Texture* raw = tex.get();
  m_textures.emplace(path, std::move(tex));
  return raw;
}

Texture* TextureCache::getTextureForKey(const std::string& path) const {
  auto it = m_textures.find(path);
  return it == m_textures.end() ? nullptr : it->second.get();
}

void TextureCache::removeUnusedTextures() {
  for (auto it = m_textures.begin(); it != m_textures.end();) {
    if (it->second->refCount() == 1)
      it = m_textures.erase(it);
    else
      ++it;
  }
}

void TextureCache::removeTexture(Texture* texture) {
  for (auto it = m_textures.begin(); it != m_textures.end(); ++it) {
    if (it->second.get() == texture) {
      m_textures.erase(it);
      return;
    }
  }
}

void TextureCache::removeTextureForKey(const std::string& path) { m_textures.erase(path); }

void TextureCache::removeAllTextures() { m_textures.clear(); }

void TextureCache::reloadAllTextures() {
  for (auto& [path, tex] : m_textures) tex->dropDeviceCopy();
}

}  // namespace engine
