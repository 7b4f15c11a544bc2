// Offscreen drawing targets: begin/clear/draw/end, read-back and PNG export.
#include "engine/RenderTexture.h"

#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Renderer.h"
#include "engine/StillCache.h"

namespace engine {

// Pairs an offscreen texture with a child sprite that shows it, and routes drawing into it through
// the director's renderer. begin() pushes the texture on the renderer's target stack and end()
// pops it, with m_begun recording whether this object has a push outstanding. clear() and
// readPixels() open and close the target themselves when it is not already begun. Since the stack
// pops its top entry, nested targets must end in reverse order.
RefPtr<RenderTexture> RenderTexture::create(int width, int height) {
  if (width <= 0 || height <= 0) {
    log("render texture: bad size %d x %d", width, height);
    return nullptr;
  }
  if (!Director::exists() || !Director::instance().renderer()) {
    log("render texture: no drawing view");
    return nullptr;
  }
  RefPtr<RenderTexture> rt = make<RenderTexture>(width, height);
  // The constructor cannot report failure, so the texture is checked here; the handle then frees
  // the failed object.
  if (!rt->isValid()) return nullptr;
  return rt;
}

RenderTexture::RenderTexture(int width, int height) {
  m_texture = Texture::createTarget(width, height);
  setContentSize(Size(float(width), float(height)));
  m_sprite = Sprite::createWithTexture(m_texture.get());
  m_sprite->setAnchorPoint(Vec2(0, 0));
  addChild(m_sprite.get());
  // Start transparent.
  if (beginWithClear(Color4B(0, 0, 0, 0))) end();
}

RenderTexture::~RenderTexture() {
  // The renderer's stack holds a plain pointer to the texture, so it must be popped before
  // m_texture is released.
  if (m_begun) end();
}

bool RenderTexture::isValid() const {
  Renderer* r = Director::exists() ? Director::instance().renderer() : nullptr;
  return r && m_texture->sdlTexture(r->sdlRenderer()) != nullptr;
}

bool RenderTexture::begin() {
  // Repeated calls push nothing more, so a single end() closes them all.
  if (m_begun) return true;
  Renderer* r = Director::exists() ? Director::instance().renderer() : nullptr;
  if (!r) {
    log("render texture: no drawing view");
    return false;
  }
  if (!r->pushTarget(*m_texture)) return false;
  // Set only after a successful push, so end() never pops another object's target.
  m_begun = true;
  return true;
}

bool RenderTexture::beginWithClear(Color4B color) {
  if (!begin()) return false;
  clear(color);
  return true;
}

void RenderTexture::clear(Color4B color) {
  Renderer* r = Director::exists() ? Director::instance().renderer() : nullptr;
  if (!r) return;
  // A target the caller had already begun stays open afterwards.
  bool wasBegun = m_begun;
  if (!wasBegun && !begin()) return;
  r->clear(color);
  if (!wasBegun) end();
}

void RenderTexture::drawNode(Node* node) {
  if (!node) return;
  // Without this check the node would be drawn into whatever target is current.
  if (!m_begun) {
    log("render texture: drawNode outside begin/end");
    return;
  }
  node->visit();
}

void RenderTexture::end() {
  if (!m_begun) return;
  // Cleared even if the director or renderer is gone, so the object can begin again later.
  m_begun = false;
  if (Director::exists())
    if (Renderer* r = Director::instance().renderer()) r->popTarget();
  StillCache::noteTexturePixelsChanged();
  contentChanged();
}

Image RenderTexture::readPixels() {
  Renderer* r = Director::exists() ? Director::instance().renderer() : nullptr;
  if (!r) return Image();
  bool wasBegun = m_begun;
  // The renderer reads its current target, so this one has to be current first.
  if (!wasBegun && !begin()) return Image();
  Image img = r->readPixels();
  if (!wasBegun) end();
  return img;
}

bool RenderTexture::saveToFile(const std::string& path) {
  Image img = readPixels();
  // An empty image stands for a missing renderer, a failed begin or a failed read.
  if (img.empty()) {
    log("render texture: nothing to save to %s", path.c_str());
    return false;
  }
  return img.savePNG(path);
}

}  // namespace engine
