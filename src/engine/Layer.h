// Layers: a full-window node that may take touches and the back key, and a solid-colour layer.
#pragma once
#include <memory>

#include "engine/Node.h"
#include "engine/TouchDispatcher.h"

namespace engine {

class StillCache;

// Registers with the director's touch dispatcher while on stage and enabled.
class Layer : public Node, public TouchDelegate, public BackKeyDelegate {
 public:
  static RefPtr<Layer> create();
  Layer();
  ~Layer() override;
  const char* engineKind() const override { return "Layer"; }

  // Single targeted touches through onTouchBegan/Moved/Ended/Cancelled.
  void setTouchEnabled(bool enabled);
  bool isTouchEnabled() const { return m_touchEnabled; }
  // Priority (lower first) and swallowing used when registering; default 0 and true.
  void setTouchPriority(int priority);
  int getTouchPriority() const { return m_touchPriority; }
  void setSwallowsTouches(bool swallows);
  // Back key through onBackKey.
  void setBackKeyEnabled(bool enabled);
  bool isBackKeyEnabled() const { return m_backKeyEnabled; }

  void onBackKey() override {}
  void onEnter() override;
  void onExit() override;
  // A layer right under a scene draws through its still-layer cache (StillCache.h): what has not
  // changed for a few frames is copied from textures while the rest moves.
  void visitTree(Renderer& renderer, const AffineTransform& parentWorld, uint8_t parentOpacity,
                 Color3B parentColor) override;
  // The cache, once the layer has been drawn under a scene; nullptr before (for tests).
  const StillCache* stillCache() const { return m_stillCache.get(); }

 private:
  std::unique_ptr<StillCache> m_stillCache;
  void registerTouch();
  void unregisterTouch();
  bool m_touchEnabled = false;
  bool m_touchRegistered = false;
  int m_touchPriority = 0;
  bool m_swallows = true;
  bool m_backKeyEnabled = false;
  bool m_backKeyRegistered = false;
};

// A layer filled with one colour (its own colour and opacity, tinted like any node).
class LayerColor : public Layer {
 public:
  // Size zero means the window size.
  static RefPtr<LayerColor> create(Color4B color, float width = 0, float height = 0);
  LayerColor(Color4B color, float width, float height);
  const char* engineKind() const override { return "LayerColor"; }
  void draw(Renderer& renderer, const AffineTransform& world, uint8_t opacity) override;
};

}  // namespace engine
