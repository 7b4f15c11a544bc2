// MySprite: a tappable picture that picks its resolution, grows 10 % while pressed and reports a tap
// (a touch that began on it and travelled at most 50 x MyScale points, wherever it is lifted).
#pragma once
#include <functional>
#include <string>

#include "engine/Sprite.h"
#include "engine/TouchDispatcher.h"

class MySprite : public engine::Sprite, public engine::TouchDelegate {
 public:
  using Handler = std::function<void(engine::Ref* sender)>;

  // Touch priority 1, zoom on.
  static engine::RefPtr<MySprite> create(Handler callback, const std::string& name, float scale);
  static engine::RefPtr<MySprite> create(Handler callback, const std::string& name, float scaleX,
                                         float scaleY, int priority, bool zoom);

  MySprite();
  ~MySprite() override;
  const char* className() const override { return "MySprite"; }

  // Both reload the picture; the sprite's scale stays as set at creation.
  void setEnabled(bool enabled);
  bool getEnabled() const { return m_enabled; }
  void SetImgNormal(const std::string& name);
  // The touch location, in the parent's space, lies inside the sprite's bounding box.
  bool containsTouchLocation(const engine::Touch& touch) const;

  // 2 for a half-resolution picture, 1 otherwise.
  float getResolutionFactor() const { return m_factor; }
  float getTravel() const { return m_travel; }
  int getTouchPriority() const { return m_priority; }

  void onEnter() override;
  void onExit() override;
  bool onTouchBegan(engine::Touch& touch) override;
  void onTouchMoved(engine::Touch& touch) override;
  void onTouchEnded(engine::Touch& touch) override;
  void onTouchCancelled(engine::Touch& touch) override;

  static constexpr int kZoomActionTag = 0xC0C1;

 private:
  void init(Handler callback, const std::string& name, float scaleX, float scaleY, int priority, bool zoom);
  void UpdateImage();
  void ZoomTo(float factor);

  float m_scaleXRequested = 1, m_scaleYRequested = 1;
  float m_factor = 1;
  Handler m_callback;
  int m_priority = 1;
  bool m_zoom = true;
  std::string m_name;
  bool m_enabled = true;
  float m_travel = 0;
  bool m_registered = false;
};
