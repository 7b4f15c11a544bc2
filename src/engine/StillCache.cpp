// The still-layer cache: runs of unchanged elements of a layer drawn once into textures.
#include "engine/StillCache.h"

#include <SDL.h>

#include <algorithm>
#include <string_view>

#include "engine/Director.h"
#include "engine/Layer.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"

namespace engine {
namespace {

bool s_enabled = true;
uint64_t s_pixelsSerial = 0;
uint64_t s_copiesDrawn = 0;
bool s_clearOwed = false;  // the window has not been cleared for this frame yet

std::vector<StillCache*>& liveCaches() {
  static std::vector<StillCache*> caches;
  return caches;
}

bool sameTransform(const AffineTransform& p, const AffineTransform& q) {
  return p.a == q.a && p.b == q.b && p.c == q.c && p.d == q.d && p.tx == q.tx && p.ty == q.ty;
}

size_t countNodes(const Node* node, size_t limit) {
  size_t n = 1;
  for (const Node* child : node->getChildren()) {
    if (n >= limit) break;
    n += countNodes(child, limit - n);
  }
  return n;
}

// Kinds of node that draw nothing themselves (their children do).
bool drawsNothing(const Node* node) {
  const std::string_view kind = node->engineKind();
  return kind == "Node" || kind == "Layer" || kind == "Scene" || kind == "ClippingNode" ||
         kind == "RenderTexture";
}

void addDrawnBox(const Node* node, Rect& box, bool& any) {
  if (!node->isVisible()) return;
  if (!drawsNothing(node)) {
    const Rect r = node->getWorldBoundingBox();
    if (r.size.width > 0 && r.size.height > 0) {
      if (!any) {
        box = r;
      } else {
        const float x0 = std::min(box.minX(), r.minX()), y0 = std::min(box.minY(), r.minY());
        const float x1 = std::max(box.maxX(), r.maxX()), y1 = std::max(box.maxY(), r.maxY());
        box = Rect(x0, y0, x1 - x0, y1 - y0);
      }
      any = true;
    }
  }
  for (const Node* child : node->getChildren()) addDrawnBox(child, box, any);
}

// The part of the picture that is not fully transparent, with its colours divided by coverage
// (the target was cleared to transparent, so blending premultiplied them). Empty when it covers nothing.
struct Covered {
  Image image;
  int x = 0, y = 0;
};

Covered unpremultipliedCrop(const Image& img) {
  const int w = img.width(), h = img.height();
  const uint8_t* px = img.pixels();
  int x0 = w, y0 = h, x1 = -1, y1 = -1;
  for (int y = 0; y < h; ++y) {
    const uint8_t* row = px + size_t(y) * size_t(w) * 4;
    for (int x = 0; x < w; ++x) {
      if (row[x * 4 + 3] == 0) continue;
      x0 = std::min(x0, x), x1 = std::max(x1, x);
      y0 = std::min(y0, y), y1 = std::max(y1, y);
    }
  }
  Covered out;
  if (x1 < x0) return out;
  const int cw = x1 - x0 + 1, ch = y1 - y0 + 1;
  out.image = Image(cw, ch);
  out.x = x0;
  out.y = y0;
  uint8_t* dst = out.image.pixels();
  for (int y = 0; y < ch; ++y) {
    const uint8_t* s = px + (size_t(y0 + y) * size_t(w) + size_t(x0)) * 4;
    uint8_t* d = dst + size_t(y) * size_t(cw) * 4;
    for (int x = 0; x < cw; ++x, s += 4, d += 4) {
      const unsigned a = s[3];
      if (a == 255 || a == 0) {
        d[0] = s[0], d[1] = s[1], d[2] = s[2];
      } else {
        for (int c = 0; c < 3; ++c) d[c] = uint8_t(std::min(255u, (s[c] * 255u + a / 2) / a));
      }
      d[3] = uint8_t(a);
    }
  }
  return out;
}

}  // namespace

bool StillCache::Key::operator==(const Key& o) const {
  return renderer == o.renderer && generation == o.generation && width == o.width && height == o.height &&
         sameTransform(world, o.world) && opacity == o.opacity && childOpacity == o.childOpacity &&
         childColor == o.childColor && layerChangedAt == o.layerChangedAt && pixelsSerial == o.pixelsSerial;
}

StillCache::StillCache() { liveCaches().push_back(this); }

StillCache::~StillCache() {
  auto& caches = liveCaches();
  caches.erase(std::remove(caches.begin(), caches.end(), this), caches.end());
}

void StillCache::setEnabled(bool enabled) { s_enabled = enabled; }

uint64_t StillCache::copiesDrawn() { return s_copiesDrawn; }

bool StillCache::isEnabled() { return s_enabled; }

void StillCache::releaseAll() {
  for (StillCache* cache : liveCaches()) cache->release();
}

void StillCache::noteTexturePixelsChanged() { ++s_pixelsSerial; }

bool StillCache::deferClear(const Node* scene) {
  s_clearOwed = false;
  if (!s_enabled || !scene || std::string_view(scene->engineKind()) != "Scene") return false;
  const auto& children = scene->getChildren();
  const auto* layer = children.empty() ? nullptr : dynamic_cast<const Layer*>(children.front());
  if (!layer || !layer->isVisible() || !layer->stillCache() || !layer->stillCache()->holdsBase())
    return false;
  s_clearOwed = true;
  return true;
}

void StillCache::payClear(Renderer& renderer) {
  // Drawing into a target (a run being drawn) is not drawing into the window.
  if (!s_clearOwed || renderer.hasTarget()) return;
  s_clearOwed = false;
  renderer.clear(Director::instance().clearColor());
}

void StillCache::release() {
  m_runs.clear();
  m_consecutiveTicks = 0;
}

Rect StillCache::drawnBox(const Node* node) {
  // Window box of everything the subtree draws, widened by the pixels that filtering and rounded
  // edges may add.
  Rect box;
  bool any = false;
  addDrawnBox(node, box, any);
  if (!any) return Rect();
  constexpr float kMargin = 3;
  return Rect(box.minX() - kMargin, box.minY() - kMargin, box.size.width + 2 * kMargin,
              box.size.height + 2 * kMargin);
}

bool StillCache::drawnFirst(const Layer& layer) {
  const Node* scene = layer.getParent();
  if (!scene || std::string_view(scene->engineKind()) != "Scene") return false;
  const auto& children = scene->getChildren();
  return !children.empty() && children.front() == &layer;
}

bool StillCache::isStill(const Node* node, uint64_t now) {
  return !node || node->subtreeChangedAt() + kStillFrames <= now;
}

bool StillCache::worthCaching(const Layer& layer, const std::vector<size_t>& group) const {
  size_t n = 0;
  for (size_t i : group) {
    if (n >= kMinNodes) break;
    if (const Node* node = layer.drawElementNode(i)) n += countNodes(node, kMinNodes - n);
  }
  return n >= kMinNodes;
}

bool StillCache::draw(Layer& layer, Renderer& renderer, const Node::VisitState& state) {
  if (!s_enabled) return false;  // the layer pays any clear owed before it draws
  if (renderer.hasTarget() || renderer.hasClip() || renderer.globalAlpha() != 1.0f) {
    release();
    return false;
  }
  const uint64_t now = Node::drawSerial();
  Key key;
  key.renderer = renderer.serial();
  key.generation = renderer.generation();
  key.width = renderer.width();
  key.height = renderer.height();
  key.world = state.world;
  key.opacity = state.opacity;
  key.childOpacity = state.childOpacity;
  key.childColor = state.childColor;
  key.layerChangedAt = layer.selfChangedAt();
  key.pixelsSerial = s_pixelsSerial;
  if (!(key == m_key)) {
    release();
    m_key = key;
    m_keySince = now;
  }
  // Runs are worth their texture only when frames follow each other (something animates).
  const uint64_t tick = Director::instance().stats().framesTicked;
  if (tick != m_lastTick) m_consecutiveTicks = tick == m_lastTick + 1 ? m_consecutiveTicks + 1 : 1;
  m_lastTick = tick;
  if (now - m_keySince < kStillFrames || m_consecutiveTicks < kStillFrames) {
    m_runs.clear();
    return false;
  }
  std::vector<Run> kept;
  const std::vector<std::vector<size_t>> groups = plan(layer, now);
  for (const std::vector<size_t>& group : groups) {
    if (group.size() > 1 ||
        (isStill(layer.drawElementNode(group.front()), now) && worthCaching(layer, group))) {
      drawRun(layer, renderer, state, group, kept);
    } else {
      payClear(renderer);
      layer.drawElement(group.front(), renderer, state);
    }
  }
  m_runs = std::move(kept);  // runs not drawn this frame are gone
  return true;
}

std::vector<std::vector<size_t>> StillCache::plan(const Layer& layer, uint64_t now) const {
  // Groups in drawing order: a run is a group of still elements, a moving element a group of its own.
  // A still element after the first moving one joins the first run when it overlaps nothing drawn
  // between them that stays out of that run: drawn earlier, it looks the same.
  const size_t n = layer.drawElementCount();
  std::vector<std::vector<size_t>> groups;
  std::vector<Rect> between;  // boxes of what is drawn after the first run and before the element
  bool firstRunOpen = true;
  for (size_t i = 0; i < n; ++i) {
    const Node* node = layer.drawElementNode(i);
    const bool still = isStill(node, now);
    if (!still) {
      if (firstRunOpen && groups.empty()) groups.push_back({});  // an empty first run keeps its place
      firstRunOpen = false;
      between.push_back(node ? drawnBox(node) : Rect(0, 0, 1e9f, 1e9f));
      groups.push_back({i});
      continue;
    }
    if (firstRunOpen) {
      if (groups.empty()) groups.push_back({});
      groups.front().push_back(i);
      continue;
    }
    const Rect box = node ? drawnBox(node) : Rect(0, 0, 1e9f, 1e9f);
    const bool clear = !box.size.width || std::none_of(between.begin(), between.end(),
                                                       [&](const Rect& b) { return b.intersectsRect(box); });
    if (clear && !groups.front().empty()) {
      groups.front().push_back(i);
      continue;
    }
    between.push_back(box);
    if (groups.back().size() > 0 && isStill(layer.drawElementNode(groups.back().back()), now) &&
        groups.size() > 1)
      groups.back().push_back(i);
    else
      groups.push_back({i});
  }
  if (!groups.empty() && groups.front().empty()) groups.erase(groups.begin());
  return groups;
}

void StillCache::drawRun(Layer& layer, Renderer& renderer, const Node::VisitState& state,
                         const std::vector<size_t>& group, std::vector<Run>& kept) {
  std::vector<const Node*> nodes;
  nodes.reserve(group.size());
  for (size_t i : group) nodes.push_back(layer.drawElementNode(i));
  auto valid = [&](const Run& run) {
    if (run.nodes != nodes) return false;
    return std::all_of(nodes.begin(), nodes.end(),
                       [&](const Node* node) { return !node || node->subtreeChangedAt() < run.builtAt; });
  };
  auto found = std::find_if(m_runs.begin(), m_runs.end(), valid);
  Run run;
  if (found != m_runs.end()) {
    run = std::move(*found);
    m_runs.erase(found);
  } else {
    run.nodes = std::move(nodes);
    if (!buildRun(layer, renderer, state, group, run)) {
      payClear(renderer);
      for (size_t i : group) layer.drawElement(i, renderer, state);
      return;
    }
  }
  if (run.base) {
    // The whole window, replaced: the run holds the clear colour below its own pixels.
    SDL_Texture* t = run.texture->sdlTexture(renderer.sdlRenderer());
    if (t) {
      // Texel for pixel: nearest sampling gives the same pixels as linear, for less work.
      SDL_SetTextureScaleMode(t, SDL_ScaleModeNearest);
      SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
      SDL_RenderCopy(renderer.sdlRenderer(), t, nullptr, nullptr);
      s_clearOwed = false;  // every pixel replaced, the clear colour included
      ++s_copiesDrawn;
    } else {
      payClear(renderer);
    }
  } else if (run.texture) {
    payClear(renderer);
    const float w = float(run.texture->width()), h = float(run.texture->height());
    AffineTransform at;
    at.tx = float(run.x);
    at.ty = float(renderer.height() - run.y) - h;
    renderer.drawTexture(*run.texture, Rect(0, 0, w, h), Size(w, h), at, Color4B(255, 255, 255, 255));
    ++s_copiesDrawn;
  }
  kept.push_back(std::move(run));
}

bool StillCache::buildRun(Layer& layer, Renderer& renderer, const Node::VisitState& state,
                          const std::vector<size_t>& group, Run& run) {
  RefPtr<Texture> target = Texture::createTarget(renderer.width(), renderer.height());
  if (!target || !renderer.pushTarget(*target)) return false;
  const bool base = group.front() == 0 && drawnFirst(layer);
  renderer.clear(base ? Director::instance().clearColor() : Color4B(0, 0, 0, 0));
  for (size_t i : group) layer.drawElement(i, renderer, state);
  if (base) {
    renderer.popTarget();
    run.builtAt = Node::drawSerial();
    run.base = true;
    run.texture = std::move(target);
    ++m_builds;
    return true;
  }
  Image pixels = renderer.readPixels();
  renderer.popTarget();
  if (pixels.empty()) return false;
  Covered covered = unpremultipliedCrop(pixels);
  run.builtAt = Node::drawSerial();
  run.x = covered.x;
  run.y = covered.y;
  run.texture = covered.image.empty() ? nullptr : Texture::createWithImage(std::move(covered.image));
  if (run.texture) run.texture->setLinearFiltering(false);
  ++m_builds;
  return true;
}

}  // namespace engine
