// Layers that take touches and the back key while on stage, and the solid-colour layer.
#include "engine/Layer.h"

#include "engine/Director.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"
#include "engine/StillCache.h"

namespace engine {

// Ties a node to the touch dispatcher while it is on stage, and draws layers that sit directly
// under a scene through a cache. The enabled flags hold what the caller asked for and the
// registered flags what the dispatcher was told. onEnter() brings the two together and onExit()
// withdraws the registrations but keeps the enabled flags, so a layer that enters again is
// registered again. The enabling setters reach the dispatcher only while the layer is running.
RefPtr<Layer> Layer::create() { return make<Layer>(); }

Layer::Layer() {
  setIgnoreAnchorPointForPosition(true);
  setAnchorPoint(Vec2(0.5f, 0.5f));
  setContentSize(Director::instance().getWinSize());
}

Layer::~Layer() {
  // The dispatcher keeps a pointer to this layer, so it must be told before the layer goes.
  // current() can be null, hence the test.
  if (TouchDispatcher* d = TouchDispatcher::current()) {
    d->removeDelegate(this);
    d->removeBackKeyDelegate(this);
  }
}

void Layer::registerTouch() {
  TouchDispatcher& d = Director::instance().getTouchDispatcher();
  // Each registration is guarded by its own flag, so both setters can call this without adding the
  // other one twice.
  if (m_touchEnabled && !m_touchRegistered) {
    d.addTargetedDelegate(this, m_touchPriority, m_swallows);
    m_touchRegistered = true;
  }
  if (m_backKeyEnabled && !m_backKeyRegistered) {
    d.addBackKeyDelegate(this);
    m_backKeyRegistered = true;
  }
}

void Layer::unregisterTouch() {
  TouchDispatcher* d = TouchDispatcher::current();
  if (m_touchRegistered) {
    if (d) d->removeDelegate(this);
    m_touchRegistered = false;
  }
  if (m_backKeyRegistered) {
    if (d) d->removeBackKeyDelegate(this);
    m_backKeyRegistered = false;
  }
}

void Layer::setTouchEnabled(bool enabled) {
  if (enabled == m_touchEnabled) return;
  m_touchEnabled = enabled;
  if (!isRunning()) return;
  if (enabled) {
    registerTouch();
  } else if (m_touchRegistered) {
    // Only the touch entry is removed here; unregisterTouch() would also drop the back key, which
    // may still be enabled.
    if (TouchDispatcher* d = TouchDispatcher::current()) d->removeDelegate(this);
    m_touchRegistered = false;
  }
}

void Layer::setTouchPriority(int priority) {
  m_touchPriority = priority;
  if (m_touchRegistered) Director::instance().getTouchDispatcher().setPriority(priority, this);
}

void Layer::setSwallowsTouches(bool swallows) {
  m_swallows = swallows;
  if (m_touchRegistered)
    Director::instance().getTouchDispatcher().addTargetedDelegate(this, m_touchPriority, swallows);
}

void Layer::setBackKeyEnabled(bool enabled) {
  if (enabled == m_backKeyEnabled) return;
  m_backKeyEnabled = enabled;
  if (!isRunning()) return;
  if (enabled) {
    registerTouch();
  } else if (m_backKeyRegistered) {
    if (TouchDispatcher* d = TouchDispatcher::current()) d->removeBackKeyDelegate(this);
    m_backKeyRegistered = false;
  }
}

void Layer::onEnter() {
  Node::onEnter();
  registerTouch();
}

void Layer::onExit() {
  // Reverse order of onEnter(): touches stop before the node leaves the stage.
  unregisterTouch();
  Node::onExit();
  if (m_stillCache) m_stillCache->release();
}

void Layer::visitTree(Renderer& renderer, const AffineTransform& parentWorld, uint8_t parentOpacity,
                      Color3B parentColor) {
  const auto* scene = dynamic_cast<const Scene*>(getParent());
  // The cache serves only a visible layer whose parent is a scene that is not a transition. In
  // other cases its contents are released and the ordinary tree visit runs.
  if (!isVisible() || !scene || scene->isTransition()) {
    if (m_stillCache) m_stillCache->release();
    StillCache::payClear(renderer);
    Node::visitTree(renderer, parentWorld, parentOpacity, parentColor);
    return;
  }
  const VisitState state = enterVisit(parentWorld, parentOpacity, parentColor);
  if (!m_stillCache) m_stillCache = std::make_unique<StillCache>();
  // True means the cache has dealt with the drawing; otherwise the elements are drawn one by one
  // in index order.
  if (m_stillCache->draw(*this, renderer, state)) return;
  StillCache::payClear(renderer);
  for (size_t i = 0, n = drawElementCount(); i < n; ++i) drawElement(i, renderer, state);
}

RefPtr<LayerColor> LayerColor::create(Color4B color, float width, float height) {
  return make<LayerColor>(color, width, height);
}

LayerColor::LayerColor(Color4B color, float width, float height) {
  // Both sides must be positive to replace the window size set by Layer(): (100, 0) still fills
  // the window.
  if (width > 0 && height > 0) setContentSize(Size(width, height));
  setColor(Color3B(color.r, color.g, color.b));
  // Alpha becomes the node's opacity, so it reaches draw() through the opacity argument, not the
  // colour.
  setOpacity(color.a);
}

void LayerColor::draw(Renderer& renderer, const AffineTransform& world, uint8_t opacity) {
  Color3B c = displayedColorForDraw();
  renderer.fillRect(getContentSize(), world, Color4B(c.r, c.g, c.b, opacity));
}

}  // namespace engine
