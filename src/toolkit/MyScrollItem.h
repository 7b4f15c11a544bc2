// MyScrollItem: one tappable area of a scrolling list, with the node that highlights it.
#pragma once
#include <array>
#include <string>

#include "engine/Geometry.h"

namespace engine {
class Node;
}

class MyScrollItem {
 public:
  MyScrollItem() = default;
  explicit MyScrollItem(int type) : m_type(type) {}
  MyScrollItem(int type, const engine::Rect& rect) : m_type(type), m_rect(rect) {}
  MyScrollItem(int type, int value, const engine::Rect& rect) : m_type(type), m_value(value), m_rect(rect) {}

  // Shows or hides the highlight node; does nothing when the area has none.
  void Highlight(bool on);

  int m_type = 0;
  int m_value = 0;
  engine::Rect m_rect;  // measured from the top, in the coordinates the screen chooses
  std::array<std::string, 4> m_texts;
  int m_arrangement = 0;
  engine::Node* m_highlight = nullptr;  // owned by the screen's node tree
};
