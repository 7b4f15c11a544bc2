// MyScrollItem: highlight switching of a list's tappable area.
#include "toolkit/MyScrollItem.h"

#include "engine/Node.h"

void MyScrollItem::Highlight(bool on) {
  if (m_highlight) m_highlight->setVisible(on);
}
