// Drawing on SDL2's renderer: y flip, axis-aligned copies, geometry for rotated quads, tiling,
// clip stack and render targets.
#include "engine/Renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/Log.h"
#include "engine/Texture.h"

namespace engine {

namespace {
constexpr float kAxisEpsilon = 1e-6f;
// Beyond this many tiles a repeating texture is stretched instead (one log line).
constexpr long kMaxTiles = 4096;

Rect intersect(const Rect& a, const Rect& b) {
  float x0 = std::max(a.minX(), b.minX()), y0 = std::max(a.minY(), b.minY());
  float x1 = std::min(a.maxX(), b.maxX()), y1 = std::min(a.maxY(), b.maxY());
  if (x1 <= x0 || y1 <= y0) return Rect(x0, y0, 0, 0);
  return Rect(x0, y0, x1 - x0, y1 - y0);
}

AffineTransform translated(const AffineTransform& t, float x, float y) {
  AffineTransform r = t;
  r.tx = t.a * x + t.c * y + t.tx;
  r.ty = t.b * x + t.d * y + t.ty;
  return r;
}
}  // namespace

std::unique_ptr<Renderer> Renderer::createHeadless(int width, int height) {
  if (width <= 0 || height <= 0) {
    log("headless view: bad size %d x %d", width, height);
    return nullptr;
  }
  std::unique_ptr<Renderer> r(new Renderer());
  r->m_surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!r->m_surface) {
    log("headless view: %s", SDL_GetError());
    return nullptr;
  }
  r->m_renderer = SDL_CreateSoftwareRenderer(r->m_surface);
  if (!r->m_renderer) {
    log("headless view: %s", SDL_GetError());
    return nullptr;
  }
  r->m_width = width;
  r->m_height = height;
  return r;
}

std::unique_ptr<Renderer> Renderer::createWindow(const std::string& title, int width, int height) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    log("window view: %s", SDL_GetError());
    return nullptr;
  }
  std::unique_ptr<Renderer> r(new Renderer());
  r->m_ownsSdlVideo = true;
  r->m_window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                 SDL_WINDOW_SHOWN);
  if (!r->m_window) {
    log("window view: %s", SDL_GetError());
    return nullptr;
  }
  r->m_renderer = SDL_CreateRenderer(r->m_window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
  if (!r->m_renderer) r->m_renderer = SDL_CreateRenderer(r->m_window, -1, SDL_RENDERER_SOFTWARE);
  if (!r->m_renderer) {
    log("window view: %s", SDL_GetError());
    return nullptr;
  }
  SDL_GetRendererOutputSize(r->m_renderer, &r->m_width, &r->m_height);
  return r;
}

Renderer::~Renderer() {
  if (m_renderer) {
    Texture::forgetDeviceCopies(m_renderer);
    SDL_DestroyRenderer(m_renderer);
  }
  if (m_surface) SDL_FreeSurface(m_surface);
  if (m_window) SDL_DestroyWindow(m_window);
  if (m_ownsSdlVideo) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Renderer::clear(Color4B color) {
  SDL_SetRenderDrawColor(m_renderer, color.r, color.g, color.b, color.a);
  SDL_RenderClear(m_renderer);
}

void Renderer::present() {
  if (m_window)
    SDL_RenderPresent(m_renderer);
  else
    SDL_RenderFlush(m_renderer);
}

int Renderer::targetHeight() const { return m_targets.empty() ? m_height : m_targets.back().height; }

void Renderer::drawTexture(Texture& texture, const Rect& source, Size size, const AffineTransform& world,
                           Color4B color, bool flipX, bool flipY) {
  if (m_clipEmpty || size.width == 0 || size.height == 0) return;
  if (source.size.width <= 0 || source.size.height <= 0) return;
  int alpha = static_cast<int>(std::lround(color.a * m_globalAlpha));
  if (alpha <= 0) return;
  color.a = static_cast<uint8_t>(std::min(alpha, 255));
  SDL_Texture* t = texture.sdlTexture(m_renderer);
  if (!t) return;

  const float tw = float(texture.width()), th = float(texture.height());
  const bool outside = source.minX() < 0 || source.minY() < 0 || source.maxX() > tw || source.maxY() > th;
  if (!texture.isRepeat() || !outside) {
    drawPiece(t, texture, source, Rect(0, 0, size.width, size.height), world, color, flipX, flipY);
    return;
  }
  long kx0 = long(std::floor(source.minX() / tw)), kx1 = long(std::ceil(source.maxX() / tw));
  long ky0 = long(std::floor(source.minY() / th)), ky1 = long(std::ceil(source.maxY() / th));
  if ((kx1 - kx0) * (ky1 - ky0) > kMaxTiles) {
    if (!m_tileWarned) log("texture %s: too many tiles, stretched instead", texture.path().c_str());
    m_tileWarned = true;
    drawPiece(t, texture, Rect(0, 0, tw, th), Rect(0, 0, size.width, size.height), world, color, flipX, flipY);
    return;
  }
  // Each tile: the part of the source inside one copy of the texture, and where it lands in the quad.
  for (long ky = ky0; ky < ky1; ++ky) {
    float sy0 = std::max(source.minY(), ky * th), sy1 = std::min(source.maxY(), (ky + 1) * th);
    if (sy1 <= sy0) continue;
    // Fractions from the top of the source.
    float fy0 = (sy0 - source.minY()) / source.size.height, fy1 = (sy1 - source.minY()) / source.size.height;
    if (flipY) std::swap(fy0, fy1), fy0 = 1 - fy0, fy1 = 1 - fy1;
    for (long kx = kx0; kx < kx1; ++kx) {
      float sx0 = std::max(source.minX(), kx * tw), sx1 = std::min(source.maxX(), (kx + 1) * tw);
      if (sx1 <= sx0) continue;
      float fx0 = (sx0 - source.minX()) / source.size.width, fx1 = (sx1 - source.minX()) / source.size.width;
      if (flipX) std::swap(fx0, fx1), fx0 = 1 - fx0, fx1 = 1 - fx1;
      Rect piece(sx0 - kx * tw, sy0 - ky * th, sx1 - sx0, sy1 - sy0);
      Rect dest(fx0 * size.width, (1 - fy1) * size.height, (fx1 - fx0) * size.width, (fy1 - fy0) * size.height);
      drawPiece(t, texture, piece, dest, world, color, flipX, flipY);
    }
  }
}

void Renderer::drawPiece(SDL_Texture* t, Texture& texture, const Rect& source, const Rect& dest,
                         const AffineTransform& world, Color4B color, bool flipX, bool flipY) {
  AffineTransform w = translated(world, dest.minX(), dest.minY());
  const float H = float(targetHeight());
  if (std::fabs(w.b) < kAxisEpsilon && std::fabs(w.c) < kAxisEpsilon) {
    float x0 = w.tx, x1 = w.tx + w.a * dest.size.width;
    float y0 = w.ty, y1 = w.ty + w.d * dest.size.height;
    bool fx = flipX != (w.a < 0), fy = flipY != (w.d < 0);
    SDL_FRect dst{std::min(x0, x1), H - std::max(y0, y1), std::fabs(x1 - x0), std::fabs(y1 - y0)};
    SDL_Rect src{int(std::lround(source.minX())), int(std::lround(source.minY())),
                 int(std::lround(source.maxX())) - int(std::lround(source.minX())),
                 int(std::lround(source.maxY())) - int(std::lround(source.minY()))};
    if (src.w <= 0 || src.h <= 0) return;
    // Colour and alpha mod before every copy: a geometry draw of the same texture leaves them stale.
    SDL_SetTextureColorMod(t, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(t, color.a);
    int flip = (fx ? SDL_FLIP_HORIZONTAL : 0) | (fy ? SDL_FLIP_VERTICAL : 0);
    if (flip)
      SDL_RenderCopyExF(m_renderer, t, &src, &dst, 0.0, nullptr, static_cast<SDL_RendererFlip>(flip));
    else
      SDL_RenderCopyF(m_renderer, t, &src, &dst);
    ++m_drawCalls;
    return;
  }
  const float tw = float(texture.width()), th = float(texture.height());
  float u0 = source.minX() / tw, u1 = source.maxX() / tw;
  float vTop = source.minY() / th, vBottom = source.maxY() / th;
  if (flipX) std::swap(u0, u1);
  if (flipY) std::swap(vTop, vBottom);
  const float qw = dest.size.width, qh = dest.size.height;
  const Vec2 corners[4] = {{0, 0}, {qw, 0}, {qw, qh}, {0, qh}};
  const float us[4] = {u0, u1, u1, u0};
  const float vs[4] = {vBottom, vBottom, vTop, vTop};
  SDL_Vertex v[4];
  for (int i = 0; i < 4; ++i) {
    Vec2 p = w.apply(corners[i]);
    v[i].position = SDL_FPoint{p.x, H - p.y};
    v[i].color = SDL_Color{color.r, color.g, color.b, color.a};
    v[i].tex_coord = SDL_FPoint{us[i], vs[i]};
  }
  static const int indices[6] = {0, 1, 2, 0, 2, 3};
  SDL_RenderGeometry(m_renderer, t, v, 4, indices, 6);
  ++m_geometryCalls;
}

void Renderer::fillRect(Size size, const AffineTransform& world, Color4B color) {
  if (m_clipEmpty || size.width == 0 || size.height == 0) return;
  int alpha = static_cast<int>(std::lround(color.a * m_globalAlpha));
  if (alpha <= 0) return;
  color.a = static_cast<uint8_t>(std::min(alpha, 255));
  const float H = float(targetHeight());
  if (std::fabs(world.b) < kAxisEpsilon && std::fabs(world.c) < kAxisEpsilon) {
    float x0 = world.tx, x1 = world.tx + world.a * size.width;
    float y0 = world.ty, y1 = world.ty + world.d * size.height;
    SDL_FRect dst{std::min(x0, x1), H - std::max(y0, y1), std::fabs(x1 - x0), std::fabs(y1 - y0)};
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(m_renderer, color.r, color.g, color.b, color.a);
    SDL_RenderFillRectF(m_renderer, &dst);
    ++m_drawCalls;
    return;
  }
  const Vec2 corners[4] = {{0, 0}, {size.width, 0}, {size.width, size.height}, {0, size.height}};
  SDL_Vertex v[4];
  for (int i = 0; i < 4; ++i) {
    Vec2 p = world.apply(corners[i]);
    v[i].position = SDL_FPoint{p.x, H - p.y};
    v[i].color = SDL_Color{color.r, color.g, color.b, color.a};
    v[i].tex_coord = SDL_FPoint{0, 0};
  }
  static const int indices[6] = {0, 1, 2, 0, 2, 3};
  SDL_RenderGeometry(m_renderer, nullptr, v, 4, indices, 6);
  ++m_geometryCalls;
}

void Renderer::pushClip(const Rect& worldRect, bool replace) {
  Rect r = worldRect;
  if (!replace && !m_clips.empty()) r = intersect(m_clips.back(), worldRect);
  m_clips.push_back(r);
  applyClip();
}

void Renderer::popClip() {
  if (!m_clips.empty()) m_clips.pop_back();
  applyClip();
}

void Renderer::applyClip() {
  m_clipEmpty = false;
  if (m_clips.empty()) {
    SDL_RenderSetClipRect(m_renderer, nullptr);
    return;
  }
  const Rect& r = m_clips.back();
  long x0 = std::lround(r.minX()), x1 = std::lround(r.maxX());
  long y0 = std::lround(r.minY()), y1 = std::lround(r.maxY());
  if (x1 <= x0 || y1 <= y0) {
    m_clipEmpty = true;
    return;
  }
  SDL_Rect c{int(x0), int(targetHeight() - y1), int(x1 - x0), int(y1 - y0)};
  SDL_RenderSetClipRect(m_renderer, &c);
}

bool Renderer::pushTarget(Texture& target) {
  SDL_Texture* t = target.sdlTexture(m_renderer);
  if (!t || SDL_SetRenderTarget(m_renderer, t) != 0) {
    log("cannot draw into texture: %s", SDL_GetError());
    return false;
  }
  m_targets.push_back({&target, target.height(), std::move(m_clips)});
  m_clips.clear();
  applyClip();
  return true;
}

void Renderer::popTarget() {
  if (m_targets.empty()) return;
  m_clips = std::move(m_targets.back().savedClips);
  m_targets.pop_back();
  SDL_Texture* prev = m_targets.empty() ? nullptr : m_targets.back().texture->sdlTexture(m_renderer);
  SDL_SetRenderTarget(m_renderer, prev);
  applyClip();
}

Image Renderer::readPixels() const {
  int w = m_targets.empty() ? m_width : m_targets.back().texture->width();
  int h = targetHeight();
  Image img(w, h);
  SDL_RenderFlush(m_renderer);
  if (SDL_RenderReadPixels(m_renderer, nullptr, SDL_PIXELFORMAT_RGBA32, img.pixels().data(), w * 4) != 0) {
    log("cannot read pixels: %s", SDL_GetError());
    return Image();
  }
  return img;
}

bool Renderer::savePNG(const std::string& path) const {
  Image img = readPixels();
  if (img.empty()) return false;
  return img.savePNG(path);
}

void Renderer::reinitialise() {
  Texture::forgetDeviceCopies(m_renderer);
  ++m_generation;
  m_targets.clear();
  m_clips.clear();
  m_globalAlpha = 1.0f;
  SDL_SetRenderTarget(m_renderer, nullptr);
  applyClip();
  SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
}

}  // namespace engine
