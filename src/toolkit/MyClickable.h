// MyClickable: the record of one button area of a dialog, with the sprite that lights it while pressed.
#pragma once
#include <array>
#include <string>

#include "engine/Geometry.h"
#include "engine/Node.h"
#include "engine/Sprite.h"

class MyClickable {
 public:
  MyClickable(int number, int value, const std::string& text1, const std::string& text2,
              const std::string& text3)
      : m_number(number), m_value(value), m_texts{text1, text2, text3} {}

  // Keeps the sprite, hides it at once and marks the highlight as set.
  void SetSpHighlight(engine::Sprite* sprite);
  // Shows or hides the highlight sprite; nothing when none was set.
  void Highlight(bool on);

  int m_number;
  int m_value;
  std::array<std::string, 3> m_texts;
  bool m_highlightSet = false;
  engine::Rect m_rect;  // measured from the top of the screen
  engine::RefPtr<engine::Node> m_label;
  engine::RefPtr<engine::Sprite> m_spHighlight;
};
