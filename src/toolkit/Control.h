// Control: a touch-enabled layer with enabled / selected / highlighted flags, a control state and
// per-event handler lists (the base of MyButton).
#pragma once
#include <functional>
#include <map>
#include <vector>

#include "engine/Layer.h"

namespace ControlEvent {
constexpr int TouchDown = 1;
constexpr int DragInside = 2;
constexpr int DragOutside = 4;
constexpr int DragEnter = 8;
constexpr int DragExit = 16;
constexpr int TouchUpInside = 32;
constexpr int TouchUpOutside = 64;
constexpr int TouchCancel = 128;
}  // namespace ControlEvent

namespace ControlState {
constexpr int Normal = 1;
constexpr int Highlighted = 2;
constexpr int Selected = 8;
}  // namespace ControlState

class Control : public engine::Layer {
 public:
  // Called with the control as sender.
  using Handler = std::function<void(engine::Ref* sender)>;

  Control();

  // Returns false when the control cannot be set up (then it must not be used).
  virtual bool init();

  virtual void setEnabled(bool enabled);
  bool isEnabled() const { return m_enabled; }
  virtual void setSelected(bool selected);
  bool isSelected() const { return m_selected; }
  virtual void setHighlighted(bool highlighted);
  bool isHighlighted() const { return m_highlighted; }
  int getState() const { return m_state; }
  void setState(int state) { m_state = state; }

  // events is a bit set of ControlEvent values. target only tells registrations apart for removal.
  void addTargetWithActionForControlEvents(const void* target, const Handler& handler, int events);
  void removeTargetWithActionForControlEvents(const void* target, int events);
  // Calls every handler of every event in the bit set, in order of registration.
  void sendActionsForControlEvents(int events);

  // The touch location lies inside the control's box in its parent's space.
  virtual bool isTouchInside(const engine::Touch& touch) const;
  // Re-lays out the control's children after a state change.
  virtual void needsLayout() {}

 protected:
  bool m_enabled = true;
  bool m_selected = false;
  bool m_highlighted = false;
  int m_state = ControlState::Normal;

 private:
  struct Registration {
    const void* target;
    Handler handler;
  };
  std::map<int, std::vector<Registration>> m_handlers;
};
