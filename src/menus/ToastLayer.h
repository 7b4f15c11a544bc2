// ToastLayer: a short message that moves down from the top edge, stays four seconds and moves back up.
#pragma once
#include <string>

#include "engine/LabelBMFont.h"
#include "engine/Layer.h"
#include "engine/Sprite.h"

class ToastLayer : public engine::Layer {
 public:
  static engine::RefPtr<ToastLayer> create();
  ToastLayer();
  const char* className() const override { return "ToastLayer"; }

  // Shows the text ("|" breaks lines), replacing any toast in progress. Returns false (one log
  // line, nothing shown) when the text is empty after the replacement.
  bool Show(const std::string& text);
  // Stops the toast and moves it out of view without "toast_finished".
  void Hide();
  // End of a toast's sequence: hides and posts "toast_finished".
  void animCallback();

  engine::Sprite* Background() const { return m_background.get(); }
  engine::LabelBMFont* Label() const { return m_label.get(); }

 private:
  engine::RefPtr<engine::Sprite> m_background;
  engine::RefPtr<engine::LabelBMFont> m_label;
  float m_height = 0;  // of the last toast shown
};
