// MyClickable: highlight registration and switching of a dialog's button area.
#include "toolkit/MyClickable.h"

void MyClickable::SetSpHighlight(engine::Sprite* sprite) {
  m_spHighlight = engine::RefPtr<engine::Sprite>(sprite);
  if (sprite) sprite->setVisible(false);
  m_highlightSet = true;
}

void MyClickable::Highlight(bool on) {
  if (m_highlightSet && m_spHighlight) m_spHighlight->setVisible(on);
}
