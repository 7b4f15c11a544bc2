// Decoded pictures: loading through SDL2_image into RGBA rows, saving PNG.
#include "engine/Image.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

#include "engine/Log.h"

namespace engine {

namespace {
std::optional<Image> fromSurface(SDL_Surface* loaded, const std::string& name) {
  if (!loaded) {
    log("cannot decode picture %s: %s", name.c_str(), IMG_GetError());
    return std::nullopt;
  }
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (!rgba) {
    log("cannot convert picture %s: %s", name.c_str(), SDL_GetError());
    return std::nullopt;
  }
  Image img(rgba->w, rgba->h);
  SDL_LockSurface(rgba);
  for (int y = 0; y < rgba->h; ++y)
    std::memcpy(img.pixels().data() + size_t(y) * size_t(rgba->w) * 4,
                static_cast<const uint8_t*>(rgba->pixels) + size_t(y) * size_t(rgba->pitch),
                size_t(rgba->w) * 4);
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  return img;
}
}  // namespace

Image::Image(int width, int height)
    : m_width(width > 0 ? width : 0),
      m_height(height > 0 ? height : 0),
      m_pixels(size_t(m_width) * size_t(m_height) * 4, 0) {}

std::optional<Image> Image::load(const std::string& fullPath) {
  if (fullPath.empty()) {
    log("cannot load picture: empty path");
    return std::nullopt;
  }
  return fromSurface(IMG_Load(fullPath.c_str()), fullPath);
}

std::optional<Image> Image::decode(const std::vector<uint8_t>& bytes, const std::string& nameForLog) {
  if (bytes.empty()) {
    log("cannot decode picture %s: no data", nameForLog.c_str());
    return std::nullopt;
  }
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
  return fromSurface(rw ? IMG_Load_RW(rw, 1) : nullptr, nameForLog);
}

Color4B Image::pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= m_width || y >= m_height) return Color4B(0, 0, 0, 0);
  const uint8_t* p = m_pixels.data() + (size_t(y) * size_t(m_width) + size_t(x)) * 4;
  return Color4B(p[0], p[1], p[2], p[3]);
}

void Image::setPixel(int x, int y, Color4B c) {
  if (x < 0 || y < 0 || x >= m_width || y >= m_height) return;
  uint8_t* p = m_pixels.data() + (size_t(y) * size_t(m_width) + size_t(x)) * 4;
  p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
}

Image Image::quarterTurned(int k) const {
  k = ((k % 4) + 4) % 4;
  if (k == 0 || empty()) return *this;
  const int w = m_width, h = m_height;
  Image out(k == 2 ? w : h, k == 2 ? h : w);
  const uint8_t* src = m_pixels.data();
  uint8_t* dst = out.m_pixels.data();
  const int ow = out.m_width;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      int nx, ny;
      if (k == 1)
        nx = h - 1 - y, ny = x;
      else if (k == 2)
        nx = w - 1 - x, ny = h - 1 - y;
      else
        nx = y, ny = w - 1 - x;
      std::memcpy(dst + (size_t(ny) * size_t(ow) + size_t(nx)) * 4,
                  src + (size_t(y) * size_t(w) + size_t(x)) * 4, 4);
    }
  }
  return out;
}

bool Image::savePNG(const std::string& path) const {
  if (empty()) {
    log("cannot save %s: empty picture", path.c_str());
    return false;
  }
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(m_pixels.data()), m_width,
                                                      m_height, 32, m_width * 4, SDL_PIXELFORMAT_RGBA32);
  if (!s) {
    log("cannot save %s: %s", path.c_str(), SDL_GetError());
    return false;
  }
  int rc = IMG_SavePNG(s, path.c_str());
  SDL_FreeSurface(s);
  if (rc != 0) {
    log("cannot save %s: %s", path.c_str(), IMG_GetError());
    return false;
  }
  return true;
}

}  // namespace engine
