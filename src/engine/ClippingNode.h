// A node whose children show only inside a rectangle of the window (scissor).
#pragma once
#include "engine/Node.h"

namespace engine {

class ClippingNode : public Node {
 public:
  // clipRect in window points (origin bottom-left). Nested clips intersect by default.
  static RefPtr<ClippingNode> create(const Rect& clipRect);
  explicit ClippingNode(const Rect& clipRect);
  const char* engineKind() const override { return "ClippingNode"; }

  void setClipRect(const Rect& clipRect);
  const Rect& getClipRect() const { return m_clipRect; }
  // When false the clip replaces an enclosing one instead of intersecting it.
  void setIntersectWithParentClip(bool intersect) { m_intersect = intersect; }
  // The rectangle used for the next draw; subclasses may compute it from their placement.
  virtual Rect computeClipRect() const { return m_clipRect; }

  void visitTree(Renderer& renderer, const AffineTransform& parentWorld, uint8_t parentOpacity,
                 Color3B parentColor) override;

 private:
  Rect m_clipRect;
  bool m_intersect = true;
};

}  // namespace engine
