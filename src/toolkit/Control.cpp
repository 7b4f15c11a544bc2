// Control: flags, control state and per-event handler lists of the game's push controls.
#include "toolkit/Control.h"

// Keeps a control's flags and one handler list per event bit. Each flag setter stores its value
// before calling needsLayout, so an override sees the new flag; m_state is left alone. Registering
// and sending walk the same bits.
Control::Control() = default;

bool Control::init() {
  m_enabled = true;
  m_selected = false;
  m_highlighted = false;
  m_state = ControlState::Normal;
  return true;
}

void Control::setEnabled(bool enabled) {
  m_enabled = enabled;
  needsLayout();
}

void Control::setSelected(bool selected) {
  m_selected = selected;
  needsLayout();
}

void Control::setHighlighted(bool highlighted) {
  m_highlighted = highlighted;
  needsLayout();
}

void Control::addTargetWithActionForControlEvents(const void* target, const Handler& handler, int events) {
  // Events 33 (1 + 32) files the handler under both bits; repeated registrations add up.
  for (int bit = 1; bit <= ControlEvent::TouchCancel; bit <<= 1)
    if (events & bit) m_handlers[bit].push_back({target, handler});
}

void Control::removeTargetWithActionForControlEvents(const void* target, int events) {
  for (auto& [bit, list] : m_handlers) {
    if (!(events & bit)) continue;
    std::erase_if(list, [target](const Registration& r) { return r.target == target; });
  }
}

void Control::sendActionsForControlEvents(int events) {
  // A handler may drop the last other reference to this control (a screen rebuilding itself).
  engine::RefPtr<Control> keepAlive(this);
  // Lower bits go first, whatever the registration order across events.
  for (int bit = 1; bit <= ControlEvent::TouchCancel; bit <<= 1) {
    if (!(events & bit)) continue;
    auto found = m_handlers.find(bit);
    if (found == m_handlers.end()) continue;
    // Iterates over a copy, because a handler may add or remove registrations, which would
    // invalidate iterators into the stored list.
    std::vector<Registration> list = found->second;
    for (const Registration& r : list)
      if (r.handler) r.handler(this);
  }
}

bool Control::isTouchInside(const engine::Touch& touch) const {
  engine::Vec2 p = touch.getLocation();
  // The bounding box is in the parent's space, so the point must be too.
  if (getParent()) p = getParent()->convertToNodeSpace(p);
  return getBoundingBox().containsPoint(p);
}
