// MyClipNode: a node whose children show only inside a fixed rectangle (scissor), whole pixels.
#pragma once
#include "engine/ClippingNode.h"

class MyClipNode : public engine::ClippingNode {
 public:
  // rect in the node's own space; the box follows the node's position in the window.
  static engine::RefPtr<MyClipNode> create(const engine::Rect& rect);
  explicit MyClipNode(const engine::Rect& rect);
  const char* className() const override { return "MyClipNode"; }

  const engine::Rect& getRect() const { return m_rect; }
  // Scissor box in window pixels: rect moved by the node's origin in the window, each value
  // truncated to a whole number. An inner clip node replaces an outer one.
  engine::Rect computeClipRect() const override;

 private:
  engine::Rect m_rect;
};
