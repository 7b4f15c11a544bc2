// Scissor clipping of a node's children to a window rectangle.
#include "engine/ClippingNode.h"

#include "engine/Renderer.h"

namespace engine {

RefPtr<ClippingNode> ClippingNode::create(const Rect& clipRect) { return make<ClippingNode>(clipRect); }

ClippingNode::ClippingNode(const Rect& clipRect) : m_clipRect(clipRect) {}

void ClippingNode::setClipRect(const Rect& clipRect) {
  // An equal rectangle leaves early, so contentChanged is not called when nothing moved.
  if (clipRect == m_clipRect) return;
  m_clipRect = clipRect;
  contentChanged();
}

void ClippingNode::visitTree(Renderer& renderer, const AffineTransform& parentWorld, uint8_t parentOpacity,
                             Color3B parentColor) {
  if (!isVisible()) return;
  // Pushed after the visibility test, so a hidden node leaves the clip stack untouched and each
  // push here meets its popClip. The second argument asks for replacing the enclosing clip.
  renderer.pushClip(computeClipRect(), !m_intersect);
  Node::visitTree(renderer, parentWorld, parentOpacity, parentColor);
  renderer.popClip();
}

}  // namespace engine
