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
// Off-axis terms this small against the scale terms count as zero: the quad is axis-aligned (or a
// quarter turn).
constexpr float kAxisEpsilon = 1e-5f;
// Beyond this many tiles a repeating texture is stretched instead (one log line).
constexpr long kMaxTiles = 4096;
// SDL's software triangle set-up multiplies a vertex's texel coordinate by eight times the
// triangle's area in pixels in 32-bit arithmetic; past 2^31 the product wraps and the triangle shows
// a shifted part of the picture. Large textured quads are cut so each triangle stays within half that.
constexpr double kTriangleBudget = double(1u << 30);
constexpr int kMaxGridCells = 64;

Rect intersect(const Rect& a, const Rect& b) {
  float x0 = std::max(a.minX(), b.minX()), y0 = std::max(a.minY(), b.minY());
  float x1 = std::min(a.maxX(), b.maxX()), y1 = std::min(a.maxY(), b.maxY());
  if (x1 <= x0 || y1 <= y0) return Rect(x0, y0, 0, 0);
  return Rect(x0, y0, x1 - x0, y1 - y0);
}

// Every edge that reaches the screen goes through this one rounding, so an edge shared by two quads
// lands on the same pixel boundary for both.
double snap(double v) { return std::floor(v + 0.5); }

// from + f * (to - from), exact at both ends.
float lerp(float from, float to, float f) {
  if (f <= 0) return from;
  if (f >= 1) return to;
  return from + f * (to - from);
}

// Texture coordinate of texel edge k. SDL's software rasteriser truncates coordinate * size to a
// whole texel, so there an inner edge is passed a quarter texel further in; the far edge (1.0) is
// exact. SDL refuses values above 1.
float texelToUV(int k, float size, bool truncated) {
  if (float(k) >= size) return 1.0f;
  return (float(k) + (truncated ? 0.25f : 0.0f)) / size;
}

// Which downscaled copy draws texels [u0, u1) x [v0, v1) of `texture` onto `across` x `down` pixels:
// the smallest level still at least as large as the drawn size on both axes (a level is never
// magnified), so 0 until the picture is drawn at half its size or less. A part of a picture made of
// cells goes only as deep as its spacing keeps the neighbouring cells out: a level edge rounded to
// the nearest level texel reaches 2^(level - 1) texels beyond the part.
int levelFor(const Texture& texture, int u0, int u1, int v0, int v1, double across, double down) {
  const int spanU = u1 - u0, spanV = v1 - v0;
  if (spanU <= 0 || spanV <= 0 || across <= 0 || down <= 0) return 0;
  const double scale = std::max(across / spanU, down / spanV);
  const bool whole = u0 == 0 && v0 == 0 && u1 == texture.width() && v1 == texture.height();
  int cap = Texture::kMaxLevel;
  if (!whole && texture.cellSpacing() >= 0) {
    cap = 0;
    while (cap < Texture::kMaxLevel && (1 << cap) <= texture.cellSpacing()) ++cap;
  }
  int level = 0;
  while (level < cap && scale * double(2 << level) <= 1.0 && (spanU >> (level + 1)) >= 1 &&
         (spanV >> (level + 1)) >= 1)
    ++level;
  return level;
}

// Texel edge t of a picture at `level`: the nearest edge of its downscaled copy, within `size`.
int levelEdge(int t, int level, int size) { return std::min((t + (1 << (level - 1))) >> level, size); }

// One axis of a copy: texels [s0, s1) onto pixels [d0, d1).
struct Span {
  int s0, s1, d0, d1;
};

// Cuts one axis of a copy of texels [s0, s1) onto pixels [d0, d1) (mirrored when `flip`) to the
// visible pixels [v0, v1), so that SDL never clips a scaled copy itself: it shrinks the source in
// proportion and rounds it to whole texels, which drops a one-texel source altogether and shifts
// others. A partly visible texel at either end becomes a part of its own. Returns the part count.
int splitAxis(int s0, int s1, double d0, double d1, double v0, double v1, bool flip, Span out[3]) {
  const double lo = std::max(d0, v0), hi = std::min(d1, v1);
  if (hi <= lo || s1 <= s0) return 0;
  if (lo == d0 && hi == d1) {
    out[0] = {s0, s1, int(d0), int(d1)};
    return 1;
  }
  const int n = s1 - s0;
  const double len = d1 - d0;
  if (double(n) == len) {
    // One texel per pixel: cutting whole pixels cuts whole texels.
    const int cutLow = int(lo - d0), cutHigh = int(d1 - hi);
    out[0] = flip ? Span{s0 + cutHigh, s1 - cutLow, int(lo), int(hi)}
                  : Span{s0 + cutLow, s1 - cutHigh, int(lo), int(hi)};
    return 1;
  }
  const double perTexel = len / n;
  auto texelAt = [&](double x) { return flip ? s1 - (x - d0) / perTexel : s0 + (x - d0) / perTexel; };
  auto edgeOf = [&](int j) { return snap(d0 + (flip ? s1 - j : j - s0) * perTexel); };
  const double ta = texelAt(lo), tb = texelAt(hi);
  const int j0 = std::max(s0, int(std::floor(std::min(ta, tb))));
  const int j1 = std::min(s1, int(std::ceil(std::max(ta, tb))));
  if (j1 <= j0) return 0;
  if (j1 - j0 == 1) {
    out[0] = {j0, j1, int(lo), int(hi)};
    return 1;
  }
  // Texel ranges in screen order: partial texel at the low end, the whole ones, partial at the high end.
  const Span parts[3] = {flip ? Span{j1 - 1, j1, 0, 0} : Span{j0, j0 + 1, 0, 0}, Span{j0 + 1, j1 - 1, 0, 0},
                         flip ? Span{j0, j0 + 1, 0, 0} : Span{j1 - 1, j1, 0, 0}};
  const double b1 = std::clamp(edgeOf(flip ? j1 - 1 : j0 + 1), lo, hi);
  const double b2 = std::clamp(edgeOf(flip ? j0 + 1 : j1 - 1), b1, hi);
  const double cuts[4] = {lo, b1, b2, hi};
  int count = 0;
  for (int i = 0; i < 3; ++i) {
    if (parts[i].s1 <= parts[i].s0 || cuts[i + 1] <= cuts[i]) continue;
    out[count++] = {parts[i].s0, parts[i].s1, int(cuts[i]), int(cuts[i + 1])};
  }
  return count;
}
}  // namespace

Renderer::Renderer() {
  static uint64_t made = 0;
  m_serial = ++made;
}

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
  SDL_RendererInfo info;
  r->m_softwareRaster =
      SDL_GetRendererInfo(r->m_renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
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
  drawTextureQuad(texture, source, Vec2(0, 0), Vec2(size.width, size.height), world, color, flipX, flipY);
}

void Renderer::drawTextureQuad(Texture& texture, const Rect& source, Vec2 bottomLeft, Vec2 topRight,
                               const AffineTransform& world, Color4B color, bool flipX, bool flipY) {
  const Quad quad{bottomLeft.x, bottomLeft.y, topRight.x, topRight.y};
  if (m_clipEmpty || quad.x1 <= quad.x0 || quad.y1 <= quad.y0) return;
  if (source.size.width <= 0 || source.size.height <= 0) return;
  int alpha = static_cast<int>(std::lround(color.a * m_globalAlpha));
  if (alpha <= 0) return;
  color.a = static_cast<uint8_t>(std::min(alpha, 255));
  if (texture.width() <= 0 || texture.height() <= 0) return;
  if (fillSingleColor(texture, quad, world, color)) return;

  const float tw = float(texture.width()), th = float(texture.height());
  const bool outside = source.minX() < 0 || source.minY() < 0 || source.maxX() > tw || source.maxY() > th;
  if (!texture.isRepeat() || !outside) {
    drawPiece(texture, source, quad, world, color, flipX, flipY);
    return;
  }
  long kx0 = long(std::floor(source.minX() / tw)), kx1 = long(std::ceil(source.maxX() / tw));
  long ky0 = long(std::floor(source.minY() / th)), ky1 = long(std::ceil(source.maxY() / th));
  if ((kx1 - kx0) * (ky1 - ky0) > kMaxTiles) {
    if (!m_tileWarned) log("texture %s: too many tiles, stretched instead", texture.path().c_str());
    m_tileWarned = true;
    drawPiece(texture, Rect(0, 0, tw, th), quad, world, color, flipX, flipY);
    return;
  }
  // Each tile: the part of the source inside one copy of the texture, and where it lands in the quad.
  // Tile edges are fractions of the source computed the same way for both tiles beside them.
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
      Quad q{lerp(quad.x0, quad.x1, fx0), lerp(quad.y1, quad.y0, fy1), lerp(quad.x0, quad.x1, fx1),
             lerp(quad.y1, quad.y0, fy0)};
      drawPiece(texture, piece, q, world, color, flipX, flipY);
    }
  }
}

// A picture of one colour drawn along the axes is that colour, tinted and faded as a copy would be: a
// fill. Left to the copy: SDL's software blit of a translucent picture without tint or fading, which
// rounds its blend differently from a fill.
bool Renderer::fillSingleColor(Texture& texture, const Quad& quad, const AffineTransform& world,
                               Color4B color) {
  const std::optional<Color4B>& single = texture.singleColor();
  if (!single || texture.isTarget()) return false;
  const float scale = std::fabs(world.a) + std::fabs(world.b) + std::fabs(world.c) + std::fabs(world.d);
  if (!(scale > 0)) return true;
  const bool axisAligned = std::fabs(world.b) + std::fabs(world.c) <= kAxisEpsilon * scale;
  const bool quarterTurn = std::fabs(world.a) + std::fabs(world.d) <= kAxisEpsilon * scale;
  if (!axisAligned && !quarterTurn) return false;
  const bool white = color.r == 255 && color.g == 255 && color.b == 255;
  if (m_softwareRaster && white && color.a == 255 && single->a != 255) return false;
  // As the blitters modulate: each channel times the tint, over 255, truncated.
  const Color4B fill(uint8_t(single->r * color.r / 255), uint8_t(single->g * color.g / 255),
                     uint8_t(single->b * color.b / 255), uint8_t(single->a * color.a / 255));
  if (fill.a == 0) return true;
  fillQuad(quad, world, fill);
  return true;
}

void Renderer::drawPiece(Texture& texture, const Rect& source, const Quad& quad, const AffineTransform& world,
                         Color4B color, bool flipX, bool flipY) {
  const float scale = std::fabs(world.a) + std::fabs(world.b) + std::fabs(world.c) + std::fabs(world.d);
  if (!(scale > 0)) return;
  const bool axisAligned = std::fabs(world.b) + std::fabs(world.c) <= kAxisEpsilon * scale;
  const bool quarterTurn = std::fabs(world.a) + std::fabs(world.d) <= kAxisEpsilon * scale;
  if ((axisAligned || quarterTurn) &&
      copyAxisAligned(texture, source, quad, world, color, flipX, flipY, !axisAligned))
    return;
  drawGeometry(texture, source, quad, world, color, flipX, flipY);
}

Renderer::Box Renderer::screenBox(double x0, double y0, double x1, double y1) const {
  const double h = targetHeight();
  return Box{snap(x0), h - snap(y1), snap(x1), h - snap(y0)};
}

Renderer::Box Renderer::visibleBox() const {
  const double w = m_targets.empty() ? m_width : m_targets.back().texture->width();
  const double h = targetHeight();
  if (m_clips.empty()) return Box{0, 0, w, h};
  return Box{std::max(0.0, m_clipBox.x0), std::max(0.0, m_clipBox.y0), std::min(w, m_clipBox.x1),
             std::min(h, m_clipBox.y1)};
}

// A quad whose edges lie along the screen axes becomes a copy: the picture as it is, or turned a
// quarter or half turn (a copy of the pixels kept by the texture), mirrored through the copy's flips.
// False when a quarter turn would need a turned copy that cannot be made (drawing targets).
bool Renderer::copyAxisAligned(Texture& texture, const Rect& source, const Quad& q, const AffineTransform& w,
                               Color4B color, bool flipX, bool flipY, bool quarterTurn) {
  const int su0 = int(std::lround(source.minX())), su1 = int(std::lround(source.maxX()));
  const int sv0 = int(std::lround(source.minY())), sv1 = int(std::lround(source.maxY()));
  if (su1 <= su0 || sv1 <= sv0) return true;
  // Texel edges met at the quad's node-space edges (texture rows run top-down).
  const int uLeft = flipX ? su1 : su0, uRight = flipX ? su0 : su1;
  const int vBottom = flipY ? sv0 : sv1, vTop = flipY ? sv1 : sv0;
  // Along each screen axis: which texture axis runs there, and the texel edges met at its low and
  // high end (screen y runs down).
  struct Run {
    bool alongV;
    int low, high;
  };
  Run across{}, down{};
  Box box{};
  if (!quarterTurn) {
    const double xa = double(w.a) * q.x0 + w.tx, xb = double(w.a) * q.x1 + w.tx;
    const double ya = double(w.d) * q.y0 + w.ty, yb = double(w.d) * q.y1 + w.ty;
    across = w.a > 0 ? Run{false, uLeft, uRight} : Run{false, uRight, uLeft};
    down = w.d > 0 ? Run{true, vTop, vBottom} : Run{true, vBottom, vTop};
    box = screenBox(std::min(xa, xb), std::min(ya, yb), std::max(xa, xb), std::max(ya, yb));
  } else {
    const double xa = double(w.c) * q.y0 + w.tx, xb = double(w.c) * q.y1 + w.tx;
    const double ya = double(w.b) * q.x0 + w.ty, yb = double(w.b) * q.x1 + w.ty;
    across = w.c > 0 ? Run{true, vBottom, vTop} : Run{true, vTop, vBottom};
    down = w.b > 0 ? Run{false, uRight, uLeft} : Run{false, uLeft, uRight};
    box = screenBox(std::min(xa, xb), std::min(ya, yb), std::max(xa, xb), std::max(ya, yb));
  }
  if (box.x1 <= box.x0 || box.y1 <= box.y0) return true;

  // In the picture turned k quarter turns clockwise, texel edge t along the axis that now runs
  // across (p) or down (q).
  const int tw = texture.width(), th = texture.height();
  auto p = [&](int k, int t) { return k == 0 || k == 3 ? t : k == 1 ? th - t : tw - t; };
  auto qq = [&](int k, int t) { return k == 0 || k == 1 ? t : k == 2 ? th - t : tw - t; };
  auto flips = [&](int k) {
    return int(p(k, across.low) > p(k, across.high)) + int(qq(k, down.low) > qq(k, down.high));
  };
  int order[2] = {across.alongV ? 1 : 0, across.alongV ? 3 : 2};
  if (flips(order[1]) < flips(order[0])) std::swap(order[0], order[1]);
  for (int k : order) {
    Texture* turned = k == 0 ? &texture : texture.quarterTurned(k);
    if (!turned) continue;
    int pl = p(k, across.low), ph = p(k, across.high), ql = qq(k, down.low), qh = qq(k, down.high);
    if (k == 0 && m_downscaledCopies) {
      // Far below its size the picture is drawn from an area-averaged copy, its texel edges moved to
      // the nearest edges of that copy; the quad lands where it would.
      const int level = levelFor(texture, std::min(pl, ph), std::max(pl, ph), std::min(ql, qh),
                                 std::max(ql, qh), box.x1 - box.x0, box.y1 - box.y0);
      if (Texture* small = level > 0 ? texture.downscaled(level) : nullptr) {
        turned = small;
        pl = levelEdge(pl, level, small->width()), ph = levelEdge(ph, level, small->width());
        ql = levelEdge(ql, level, small->height()), qh = levelEdge(qh, level, small->height());
      }
    }
    SDL_Texture* t = turned->sdlTexture(m_renderer);
    if (!t) return true;
    SDL_SetTextureColorMod(t, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(t, color.a);
    // An opaque picture drawn as it is replaces what is below: the same pixels as blending, and SDL's
    // software renderer stretches it straight into the target instead of through a scratch surface.
    const bool plain =
        turned->isOpaque() && color.r == 255 && color.g == 255 && color.b == 255 && color.a == 255;
    SDL_SetTextureBlendMode(t, plain ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    copyClipped(t, std::min(pl, ph), std::min(ql, qh), std::max(pl, ph), std::max(ql, qh), box, pl > ph,
                ql > qh);
    return true;
  }
  return false;
}

// Colour and alpha mod and the blend mode are set by the caller before every copy: a geometry draw of
// the same texture leaves them stale.
void Renderer::copyClipped(SDL_Texture* t, int sx0, int sy0, int sx1, int sy1, const Box& dst, bool flipH,
                           bool flipV) {
  const Box vis = visibleBox();
  Span xs[3], ys[3];
  const int nx = splitAxis(sx0, sx1, dst.x0, dst.x1, vis.x0, vis.x1, flipH, xs);
  const int ny = nx ? splitAxis(sy0, sy1, dst.y0, dst.y1, vis.y0, vis.y1, flipV, ys) : 0;
  const int flip = (flipH ? SDL_FLIP_HORIZONTAL : 0) | (flipV ? SDL_FLIP_VERTICAL : 0);
  for (int j = 0; j < ny; ++j) {
    for (int i = 0; i < nx; ++i) {
      const SDL_Rect src{xs[i].s0, ys[j].s0, xs[i].s1 - xs[i].s0, ys[j].s1 - ys[j].s0};
      const SDL_Rect to{xs[i].d0, ys[j].d0, xs[i].d1 - xs[i].d0, ys[j].d1 - ys[j].d0};
      if (flip)
        SDL_RenderCopyEx(m_renderer, t, &src, &to, 0.0, nullptr, static_cast<SDL_RendererFlip>(flip));
      else
        SDL_RenderCopy(m_renderer, t, &src, &to);
      ++m_drawCalls;
    }
  }
}

// Rotated or skewed: textured triangles. For the software rasteriser they lie on a grid along whole
// texels, fine enough that each triangle stays within its exact range, with vertices rounded to whole
// pixels (it would truncate them); a GPU gets the two triangles as they are.
void Renderer::drawGeometry(Texture& texture, const Rect& source, const Quad& q, const AffineTransform& w,
                            Color4B color, bool flipX, bool flipY) {
  const int su0 = int(std::lround(source.minX())), su1 = int(std::lround(source.maxX()));
  const int sv0 = int(std::lround(source.minY())), sv1 = int(std::lround(source.maxY()));
  if (su1 <= su0 || sv1 <= sv0) return;
  const double area =
      std::fabs(double(w.a) * w.d - double(w.b) * w.c) * (double(q.x1) - q.x0) * (double(q.y1) - q.y0);
  const double largestTexel = std::max(std::abs(su1), std::abs(sv1));
  // Cells so that 8 * (area / (2 * cells)) * largestTexel stays within the budget.
  const double cells = m_softwareRaster ? std::max(1.0, 4.0 * area * largestTexel / kTriangleBudget) : 1.0;
  const int nx = std::clamp(int(std::ceil(std::sqrt(cells))), 1, std::min(su1 - su0, kMaxGridCells));
  const int ny = std::clamp(int(std::ceil(cells / nx)), 1, std::min(sv1 - sv0, kMaxGridCells));

  const float H = float(targetHeight());
  // SDL's software rasteriser samples a triangle's largest texel coordinate one texel short, dropping
  // the last texel of every cell, and truncates coordinates to whole texels. There far edges are
  // passed one texel further (at the picture's own far edge that needs the copy with a repeated last
  // column and row) and inner edges a quarter texel in. A GPU samples the coordinates as given.
  Texture* sampled = &texture;
  if (m_softwareRaster && (su1 >= texture.width() || sv1 >= texture.height())) {
    if (Texture* padded = texture.edgePadded()) sampled = padded;
  }
  SDL_Texture* t = sampled->sdlTexture(m_renderer);
  if (!t) return;
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  const int sw = sampled->width(), sh = sampled->height();
  const int farStep = m_softwareRaster ? 1 : 0;
  const float tw = float(sw), th = float(sh);
  auto gridU = [&](int i) { return su0 + int((long long)(su1 - su0) * i / nx); };
  auto gridV = [&](int j) { return sv0 + int((long long)(sv1 - sv0) * j / ny); };
  // Screen position of the texel corner (u, v), rounded to a whole pixel.
  auto position = [&](int u, int v, float* out) {
    const float fu = float(u - su0) / float(su1 - su0), fv = float(v - sv0) / float(sv1 - sv0);
    const float x = flipX ? lerp(q.x1, q.x0, fu) : lerp(q.x0, q.x1, fu);
    const float y = flipY ? lerp(q.y0, q.y1, fv) : lerp(q.y1, q.y0, fv);
    const Vec2 p = w.apply(Vec2(x, y));
    out[0] = m_softwareRaster ? float(snap(p.x)) : p.x;
    out[1] = H - (m_softwareRaster ? float(snap(p.y)) : p.y);
  };
  const size_t vertices = size_t(nx) * size_t(ny) * 4;
  m_scratchXY.resize(vertices * 2);
  m_scratchUV.resize(vertices * 2);
  m_scratchColors.resize(vertices * 4);
  m_scratchIndices.resize(size_t(nx) * size_t(ny) * 6);
  size_t vi = 0, ii = 0;
  for (int j = 0; j < ny; ++j) {
    const int va = gridV(j), vb = gridV(j + 1);
    const int vbPassed = std::min(vb + farStep, sh);
    for (int i = 0; i < nx; ++i) {
      const int ua = gridU(i), ub = gridU(i + 1);
      const int ubPassed = std::min(ub + farStep, sw);
      const int corner[4][4] = {
          {ua, va, ua, va}, {ub, va, ubPassed, va}, {ub, vb, ubPassed, vbPassed}, {ua, vb, ua, vbPassed}};
      for (int c = 0; c < 4; ++c) {
        position(corner[c][0], corner[c][1], &m_scratchXY[(vi + size_t(c)) * 2]);
        m_scratchUV[(vi + size_t(c)) * 2] = texelToUV(corner[c][2], tw, m_softwareRaster);
        m_scratchUV[(vi + size_t(c)) * 2 + 1] = texelToUV(corner[c][3], th, m_softwareRaster);
        uint8_t* rgba = &m_scratchColors[(vi + size_t(c)) * 4];
        rgba[0] = color.r, rgba[1] = color.g, rgba[2] = color.b, rgba[3] = color.a;
      }
      const int base = int(vi);
      const int cellIndices[6] = {base, base + 1, base + 2, base, base + 2, base + 3};
      std::copy(cellIndices, cellIndices + 6, m_scratchIndices.begin() + std::ptrdiff_t(ii));
      vi += 4;
      ii += 6;
    }
  }
  if (SDL_RenderGeometryRaw(m_renderer, t, m_scratchXY.data(), 2 * sizeof(float),
                            reinterpret_cast<const SDL_Color*>(m_scratchColors.data()), 4, m_scratchUV.data(),
                            2 * sizeof(float), int(vertices), m_scratchIndices.data(), int(ii),
                            sizeof(int)) != 0 &&
      !m_geometryWarned) {
    log("cannot draw triangles: %s", SDL_GetError());
    m_geometryWarned = true;
  }
  ++m_geometryCalls;
}

void Renderer::fillRect(Size size, const AffineTransform& world, Color4B color) {
  if (m_clipEmpty || size.width == 0 || size.height == 0) return;
  int alpha = static_cast<int>(std::lround(color.a * m_globalAlpha));
  if (alpha <= 0) return;
  color.a = static_cast<uint8_t>(std::min(alpha, 255));
  fillQuad(Quad{0, 0, size.width, size.height}, world, color);
}

// An opaque colour replaces what is below (the same pixels a blend gives, without reading them).
void Renderer::fillQuad(const Quad& q, const AffineTransform& world, Color4B color) {
  const float scale = std::fabs(world.a) + std::fabs(world.b) + std::fabs(world.c) + std::fabs(world.d);
  if (!(scale > 0)) return;
  SDL_SetRenderDrawBlendMode(m_renderer, color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(m_renderer, color.r, color.g, color.b, color.a);
  const bool axisAligned = std::fabs(world.b) + std::fabs(world.c) <= kAxisEpsilon * scale;
  const bool quarterTurn = std::fabs(world.a) + std::fabs(world.d) <= kAxisEpsilon * scale;
  if (axisAligned || quarterTurn) {
    double xa, xb, ya, yb;
    if (axisAligned) {
      xa = double(world.a) * q.x0 + world.tx, xb = double(world.a) * q.x1 + world.tx;
      ya = double(world.d) * q.y0 + world.ty, yb = double(world.d) * q.y1 + world.ty;
    } else {
      xa = double(world.c) * q.y0 + world.tx, xb = double(world.c) * q.y1 + world.tx;
      ya = double(world.b) * q.x0 + world.ty, yb = double(world.b) * q.x1 + world.ty;
    }
    const Box box = screenBox(std::min(xa, xb), std::min(ya, yb), std::max(xa, xb), std::max(ya, yb));
    const Box vis = visibleBox();
    const double x0 = std::max(box.x0, vis.x0), y0 = std::max(box.y0, vis.y0);
    const double x1 = std::min(box.x1, vis.x1), y1 = std::min(box.y1, vis.y1);
    if (x1 <= x0 || y1 <= y0) return;
    const SDL_Rect dst{int(x0), int(y0), int(x1 - x0), int(y1 - y0)};
    SDL_RenderFillRect(m_renderer, &dst);
    ++m_drawCalls;
    return;
  }
  SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
  const float H = float(targetHeight());
  const Vec2 corners[4] = {{q.x0, q.y0}, {q.x1, q.y0}, {q.x1, q.y1}, {q.x0, q.y1}};
  SDL_Vertex v[4];
  for (int i = 0; i < 4; ++i) {
    Vec2 p = world.apply(corners[i]);
    v[i].position = SDL_FPoint{float(snap(p.x)), H - float(snap(p.y))};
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
  const double w = m_targets.empty() ? m_width : m_targets.back().texture->width();
  const double h = targetHeight();
  // Rounded as drawn edges are, then kept within the target so it fits SDL's integer rectangle.
  Box b = screenBox(r.minX(), r.minY(), r.maxX(), r.maxY());
  b = Box{std::max(b.x0, 0.0), std::max(b.y0, 0.0), std::min(b.x1, w), std::min(b.y1, h)};
  if (b.x1 <= b.x0 || b.y1 <= b.y0) {
    m_clipEmpty = true;
    return;
  }
  m_clipBox = b;
  SDL_Rect c{int(b.x0), int(b.y0), int(b.x1 - b.x0), int(b.y1 - b.y0)};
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
  if (SDL_RenderReadPixels(m_renderer, nullptr, SDL_PIXELFORMAT_RGBA32, img.pixels(), w * 4) != 0) {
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
