// CatchAllLayer: a full-screen sheet behind a panel that swallows every touch and reports the tap.
#pragma once
#include <cstdint>
#include <functional>

#include "engine/Sprite.h"
#include "engine/TouchDispatcher.h"

class CatchAllLayer : public engine::Sprite, public engine::TouchDelegate {
 public:
  // The owner's callback; the sender is the sheet itself.
  using Callback = std::function<void(engine::Ref* sender)>;

  // opacity 0 gives an invisible sheet; lower priorities are served first. The owner is not
  // retained: it is the panel that holds the sheet.
  static engine::RefPtr<CatchAllLayer> create(uint8_t opacity, engine::Ref* owner, Callback callback,
                                              int priority);
  CatchAllLayer(engine::Ref* owner, Callback callback, int priority);
  ~CatchAllLayer() override;
  const char* className() const override { return "CatchAllLayer"; }

  void onEnter() override;
  void onExit() override;
  // Claims the touch (and reports it) while visible and owned.
  bool onTouchBegan(engine::Touch& touch) override;

  int getPriority() const { return m_priority; }

 private:
  engine::Ref* m_owner;
  Callback m_callback;
  int m_priority;
  bool m_registered = false;
};
