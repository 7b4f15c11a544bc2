// MyButton: the game's push button — stretchable background, optional icon and caption, 10 % press
// zoom, "click" sound, and a tap cancelled by more than 50 x MyScaleFull points of finger travel.
#pragma once
#include <map>
#include <string>

#include "base/RgbColor.h"
#include "engine/NineSliceSprite.h"
#include "engine/Sprite.h"
#include "toolkit/Control.h"

class MyButton : public Control {
 public:
  // The form every screen uses. background: one, two ("normal|selected") or four
  // ("normal|highlighted|normal+selected|highlighted+selected") nine-slice picture names.
  // icon and text may be empty. A font containing ".fnt" makes a bitmap-font caption scaled by
  // fontSize; any other font is a TrueType file at point size fontSize. width > 0 makes the
  // button width x height screen points on every device; otherwise it takes its picture's size.
  // callback runs on touch up inside with the button as sender.
  static engine::RefPtr<MyButton> create(const Handler& callback, const std::string& background,
                                         RgbColor color, const std::string& icon, const std::string& text,
                                         const std::string& font, float fontSize, float width, float height,
                                         int priority);
  // Short form: the pieces already made (icon and label may be null).
  static engine::RefPtr<MyButton> create(const std::string& background, RgbColor color, engine::Sprite* icon,
                                         engine::Node* label, int priority, bool arrowLayout);

  MyButton();
  ~MyButton() override;
  const char* className() const override { return "MyButton"; }

  virtual const std::string& getCurrentTitle() const { return m_currentTitle; }
  virtual RgbColor getCurrentTitleColor() const { return m_currentTitleColor; }
  virtual engine::NineSliceSprite* getBackgroundSprite() const { return m_backgroundSprite.get(); }
  virtual void setBackgroundSprite(engine::NineSliceSprite* sprite);
  virtual engine::Sprite* getMySprite() const { return m_sprite.get(); }
  virtual void setMySprite(engine::Sprite* sprite);
  virtual engine::Node* getMyLabel() const { return m_label.get(); }
  virtual void setMyLabel(engine::Node* label);
  virtual engine::Size getPreferredSize() const { return m_preferredSize; }
  virtual void setPreferredSize(engine::Size size);
  virtual bool getZoomOnTouchDown() const { return m_zoomOnTouchDown; }
  virtual void setZoomOnTouchDown(bool zoom) { m_zoomOnTouchDown = zoom; }
  using DispatchTable = std::map<int, engine::RefPtr<engine::NineSliceSprite>>;
  virtual const DispatchTable& getBackgroundSpriteDispatchTable() const { return m_dispatchTable; }
  virtual void setBackgroundSpriteDispatchTable(const DispatchTable& table) { m_dispatchTable = table; }
  virtual int getVerticalMargin() const { return m_marginV; }
  virtual int getHorizontalOrigin() const { return m_marginH; }
  virtual void setMargins(int marginH, int marginV);
  virtual bool initWithBackground(const std::string& background, RgbColor color, engine::Sprite* icon,
                                  engine::Node* label, int priority, bool arrowLayout);
  // The picture for a state, or the normal one when the state has none.
  virtual engine::NineSliceSprite* getBackgroundSpriteForState(int state) const;
  virtual void setBackgroundSpriteForState(engine::NineSliceSprite* sprite, int state);
  virtual void setBackgroundSpriteFrameForState(engine::Texture* frame, int state);

  // Control's setters lay the button out again; highlighting also zooms it (when it zooms on touch).
  void setHighlighted(bool highlighted) override;
  void needsLayout() override;

  bool onTouchBegan(engine::Touch& touch) override;
  void onTouchMoved(engine::Touch& touch) override;
  void onTouchEnded(engine::Touch& touch) override;
  void onTouchCancelled(engine::Touch& touch) override;

  // Replaces the caption's text, whichever kind of label it is; nothing without a label.
  void SetText(const std::string& text);
  bool isPushed() const { return m_pushed; }
  bool getAdjustBackgroundImage() const { return m_adjustBackgroundImage; }
  void setAdjustBackgroundImage(bool adjust) { m_adjustBackgroundImage = adjust; }
  float getTravel() const { return m_travel; }
  int getTouchPriority() const { return m_priority; }

  static constexpr int kZoomActionTag = 0xC0C0;

 private:
  std::string m_currentTitle;
  RgbColor m_currentTitleColor;
  bool m_adjustBackgroundImage = true;
  engine::RefPtr<engine::NineSliceSprite> m_backgroundSprite;
  engine::RefPtr<engine::Sprite> m_sprite;
  engine::RefPtr<engine::Node> m_label;
  engine::Size m_preferredSize;
  bool m_zoomOnTouchDown = true;
  float m_zoomBase = 1.0f;
  bool m_pushed = false;
  bool m_layoutReady = false;
  RgbColor m_color;
  float m_travel = 0;
  int m_priority = 0;
  bool m_arrowLayout = false;
  DispatchTable m_dispatchTable;
  int m_marginV = 2;
  int m_marginH = 8;
};
