// MyClipNode: the scissor box of a clipping node, from its rectangle and its place in the window.
#include "toolkit/MyClipNode.h"

#include <cmath>

engine::RefPtr<MyClipNode> MyClipNode::create(const engine::Rect& rect) {
  return engine::make<MyClipNode>(rect);
}

MyClipNode::MyClipNode(const engine::Rect& rect) : engine::ClippingNode(rect), m_rect(rect) {
  setIntersectWithParentClip(false);
}

engine::Rect MyClipNode::computeClipRect() const {
  engine::Vec2 o = convertToWorldSpace(engine::Vec2(0, 0));
  return {std::trunc(m_rect.origin.x + o.x), std::trunc(m_rect.origin.y + o.y), std::trunc(m_rect.size.width),
          std::trunc(m_rect.size.height)};
}
