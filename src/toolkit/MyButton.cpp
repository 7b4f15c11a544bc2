// MyButton: creation, background pictures per state, the two-pass layout, press zoom and touch handling.
#include "toolkit/MyButton.h"

#include "base/Globals.h"
#include "base/KestuUtil.h"
#include "engine/Actions.h"
#include "engine/LabelBMFont.h"
#include "engine/LabelTTF.h"
#include "toolkit/PictureChoice.h"

using engine::RefPtr;
using engine::Size;
using engine::Vec2;

// Assembles a button from picture names and texts, then carries it through its touches. Both
// create forms end in initWithBackground, which fills a table of background sprites keyed by
// control state; needsLayout picks one of them, places icon and label and takes the button's size
// from the picture. Touches change m_state and the highlight, the highlight drives the zoom, and
// events go out to the registered handlers. In the long form the button node carries the screen
// scale, so its pieces are scaled relative to it.
RefPtr<MyButton> MyButton::create(const Handler& callback, const std::string& background, RgbColor color,
                                  const std::string& icon, const std::string& text, const std::string& font,
                                  float fontSize, float width, float height, int priority) {
  RefPtr<engine::Sprite> iconSprite;
  bool arrowLayout = false;
  if (!icon.empty()) {
    iconSprite = KestuUtil::GetScaledSprite(icon, MyScaleFull, true);
    arrowLayout = icon == "arrow_down.png";
  }
  RefPtr<engine::Node> label;
  if (!text.empty()) {
    if (font.find(".fnt") == std::string::npos) {
      label = engine::LabelTTF::create(text, font, fontSize);
    } else {
      RefPtr<engine::LabelBMFont> bm = engine::LabelBMFont::create(text, font);
      bm->setScale(fontSize);
      label = bm;
    }
  }
  RefPtr<MyButton> button = create(background, color, iconSprite.get(), label.get(), priority, arrowLayout);
  if (!button) return button;
  button->setScale(MyScaleFull);
  if (width > 0) {
    // Half-resolution backgrounds draw at 2: halving the preferred size keeps width x height points.
    float a = KestuUtil::GetScaleAdj(MyScaleFull);
    // For width 300 at MyScaleFull 0.5 the preferred size is 0.5 x 300 / 0.5 = 300, drawn at 2 and
    // halved by the button's scale: 300 points. At 0.8 it is 375, drawn at 1 and scaled by 0.8:
    // 300 again.
    button->setPreferredSize(Size(a * width / MyScaleFull, a * height / MyScaleFull));
  } else {
    button->setPreferredSize(Size());
  }
  // Icon and label were placed against the size from before the preferred size: place them again.
  button->needsLayout();
  button->addTargetWithActionForControlEvents(button.get(), callback, ControlEvent::TouchUpInside);
  return button;
}

RefPtr<MyButton> MyButton::create(const std::string& background, RgbColor color, engine::Sprite* icon,
                                  engine::Node* label, int priority, bool arrowLayout) {
  RefPtr<MyButton> button = engine::make<MyButton>();
  if (!button->initWithBackground(background, color, icon, label, priority, arrowLayout)) return nullptr;
  return button;
}

MyButton::MyButton() = default;

MyButton::~MyButton() = default;

bool MyButton::initWithBackground(const std::string& background, RgbColor color, engine::Sprite* icon,
                                  engine::Node* label, int priority, bool arrowLayout) {
  m_priority = priority;
  m_arrowLayout = arrowLayout;
  m_zoomBase = 1.0f;
  if (!Control::init()) return false;
  // Until here needsLayout returns at once, so a setter called during Control::init cannot lay out
  // a half-built button.
  m_layoutReady = true;

  m_dispatchTable.clear();
  setTouchPriority(priority);
  setSwallowsTouches(true);
  setTouchEnabled(true);
  m_pushed = false;
  m_zoomOnTouchDown = true;
  m_color = color;
  m_adjustBackgroundImage = true;
  m_preferredSize = Size();
  setIgnoreAnchorPointForPosition(false);
  setAnchorPoint(Vec2(0.5f, 0.5f));

  std::vector<std::string> names = KestuUtil::split(background, '|');
  auto picture = [](const std::string& name) {
    return KestuUtil::GetScaled9Sprite(name, MyScaleFull, true, false);
  };
  // Another count, such as three, registers no picture, and the button then lays out with an empty
  // size.
  if (names.size() == 1) {
    setBackgroundSpriteForState(picture(names[0]).get(), ControlState::Normal);
  } else if (names.size() == 2) {
    setBackgroundSpriteForState(picture(names[0]).get(), ControlState::Normal);
    setBackgroundSpriteForState(picture(names[1]).get(), ControlState::Selected);
  } else if (names.size() == 4) {
    setBackgroundSpriteForState(picture(names[0]).get(), ControlState::Normal);
    setBackgroundSpriteForState(picture(names[1]).get(), ControlState::Highlighted);
    setBackgroundSpriteForState(picture(names[2]).get(), ControlState::Normal | ControlState::Selected);
    setBackgroundSpriteForState(picture(names[3]).get(), ControlState::Highlighted | ControlState::Selected);
  }
  setBackgroundSprite(getBackgroundSpriteForState(ControlState::Normal));

  if (icon) {
    setMySprite(icon);
    icon->setAnchorPoint(Vec2(0.5f, 0.5f));
    addChild(icon);
  }
  if (label) {
    setMyLabel(label);
    label->setAnchorPoint(Vec2(0.5f, 0.5f));
    addChild(label);
  }
  // Beside an icon the caption starts at a fixed x and grows to the right; with a centred anchor a
  // long one would spread back over the icon.
  if (icon && label && !arrowLayout) label->setAnchorPoint(Vec2(0, 0.5f));
  needsLayout();
  return true;
}

void MyButton::setBackgroundSprite(engine::NineSliceSprite* sprite) { m_backgroundSprite = RefPtr(sprite); }

void MyButton::setMySprite(engine::Sprite* sprite) { m_sprite = RefPtr(sprite); }

void MyButton::setMyLabel(engine::Node* label) { m_label = RefPtr(label); }

void MyButton::setPreferredSize(Size size) {
  if (size == Size()) {
    m_adjustBackgroundImage = true;
  } else {
    m_adjustBackgroundImage = false;
    for (auto& [state, sprite] : m_dispatchTable) sprite->setPreferredSize(size);
  }
  m_preferredSize = size;
  needsLayout();
}

void MyButton::setMargins(int marginH, int marginV) {
  m_marginV = marginV;
  m_marginH = marginH;
  needsLayout();
}

engine::NineSliceSprite* MyButton::getBackgroundSpriteForState(int state) const {
  auto found = m_dispatchTable.find(state);
  if (found != m_dispatchTable.end()) return found->second.get();
  found = m_dispatchTable.find(ControlState::Normal);
  return found != m_dispatchTable.end() ? found->second.get() : nullptr;
}

void MyButton::setBackgroundSpriteForState(engine::NineSliceSprite* sprite, int state) {
  // The sprite may be the one the table holds for this state: removing that must not free it.
  RefPtr<engine::NineSliceSprite> keep(sprite);
  Size preferred = m_preferredSize;
  auto found = m_dispatchTable.find(state);
  if (found != m_dispatchTable.end()) {
    // Dropped before the removal so that needsLayout does not go on hiding and placing a sprite
    // that has left the button.
    if (found->second.get() == m_backgroundSprite.get()) m_backgroundSprite.reset();
    removeChild(found->second.get(), true);
    m_dispatchTable.erase(found);
  }
  if (!sprite) return;
  m_dispatchTable[state] = RefPtr(sprite);
  // Hidden until needsLayout chooses it; otherwise the pictures of several states would show on
  // top of each other.
  sprite->setVisible(false);
  sprite->setAnchorPoint(Vec2(0.5f, 0.5f));
  addChild(sprite);
  if (preferred != Size()) {
    // A size change forces the slices to be recomputed even when the size is the same as before.
    sprite->setPreferredSize(Size(preferred.width + 1, preferred.height + 1));
    sprite->setPreferredSize(preferred);
  }
  if (m_color != RgbColor::white()) sprite->setColor(m_color);
  if (state == m_state) needsLayout();
}

void MyButton::setBackgroundSpriteFrameForState(engine::Texture* frame, int state) {
  if (!frame) return;
  setBackgroundSpriteForState(engine::NineSliceSprite::createWithTexture(frame).get(), state);
}

void MyButton::setHighlighted(bool highlighted) {
  // Two zooms running together would pull the scale toward different targets.
  stopActionByTag(kZoomActionTag);
  Control::setHighlighted(highlighted);
  if (!m_zoomOnTouchDown) return;
  // An absolute target, so interrupted presses cannot add up: with m_zoomBase 1 and MyScaleFull
  // 0.5, a press zooms to 0.55 and a release returns to 0.5. A disabled button goes to the normal
  // scale even when highlighted.
  float target = (m_highlighted && m_enabled ? MyScaleFull * 1.1f : MyScaleFull) * m_zoomBase;
  RefPtr<engine::ScaleTo> zoom = engine::ScaleTo::create(0.05f, target);
  zoom->setTag(kZoomActionTag);
  runAction(zoom);
}

void MyButton::needsLayout() {
  if (!m_layoutReady) return;
  // This is the size left by the previous layout. Icon and label are placed from it before the new
  // size is set below, so after a size change a second call is needed to centre them.
  const float w = getContentSize().width, h = getContentSize().height;
  if (m_backgroundSprite) m_backgroundSprite->setVisible(false);
  setBackgroundSprite(
      getBackgroundSpriteForState(m_selected ? ControlState::Selected : ControlState::Normal));
  if (m_backgroundSprite) m_backgroundSprite->setPosition(w / 2, h / 2);

  float iconX = w / 2, labelX = w / 2;
  if (m_sprite && m_label) {
    if (m_arrowLayout) {
      // The arrow sits 120 from the right edge while the caption stays centred; any other icon
      // goes to the left with its caption after it. These distances are in the button's own units,
      // before its scale.
      iconX = w - 120;
      labelX = w / 2;
    } else {
      iconX = 130;
      labelX = 215;
    }
  }
  if (m_sprite) {
    m_sprite->setPosition(iconX, h / 2);
    // Being disabled dims an icon only when it stands alone. With a caption the icon stays opaque
    // and the caption dims instead, if it is a TrueType one; bitmap-font captions keep their
    // opacity.
    m_sprite->setOpacity(m_enabled || m_label ? 255 : 70);
  }
  if (m_label) {
    m_label->setPosition(labelX, h / 2);
    if (dynamic_cast<engine::LabelTTF*>(m_label.get())) m_label->setOpacity(m_enabled ? 255 : 70);
  }

  Size size;
  // The bounding box includes the sprite's own scale, so a half-resolution picture counts at its
  // doubled size.
  if (m_backgroundSprite) size = m_backgroundSprite->getBoundingBox().size;
  setContentSize(size);
  if (m_backgroundSprite) {
    m_backgroundSprite->setPosition(size.width / 2, size.height / 2);
    m_backgroundSprite->setVisible(true);
  }
}

bool MyButton::onTouchBegan(engine::Touch& touch) {
  if (!isTouchInside(touch) || !m_enabled || !isShown()) return false;
  m_travel = 0;
  m_state = ControlState::Highlighted;
  m_pushed = true;
  setHighlighted(true);
  sendActionsForControlEvents(ControlEvent::TouchDown);
  return true;
}

void MyButton::onTouchMoved(engine::Touch& touch) {
  // Added up before the early return below, because onTouchEnded judges the length of the whole
  // path and not the distance between start and end.
  m_travel += TouchTravel(touch.getDelta());
  if (!m_enabled || !m_pushed || m_selected) {
    if (m_highlighted) setHighlighted(false);
    return;
  }
  bool inside = isTouchInside(touch);
  // A move that gets this far sends one of four events: enter or exit when the highlight has to
  // change, inside or outside while the finger stays on one side.
  if (inside && !m_highlighted) {
    m_state = ControlState::Highlighted;
    setHighlighted(true);
    sendActionsForControlEvents(ControlEvent::DragEnter);
  } else if (inside) {
    sendActionsForControlEvents(ControlEvent::DragInside);
  } else if (m_highlighted) {
    m_state = ControlState::Normal;
    setHighlighted(false);
    sendActionsForControlEvents(ControlEvent::DragExit);
  } else {
    sendActionsForControlEvents(ControlEvent::DragOutside);
  }
}

void MyButton::onTouchEnded(engine::Touch& touch) {
  m_state = ControlState::Normal;
  m_pushed = false;
  setHighlighted(false);
  // At MyScaleFull 0.5, more than 25 points of travel ends the touch without a sound or an event;
  // the highlight is already gone by then.
  if (m_travel > 50 * MyScaleFull) return;
  if (isTouchInside(touch)) {
    KestuUtil::PlayEffect("click");
    sendActionsForControlEvents(ControlEvent::TouchUpInside);
  } else {
    sendActionsForControlEvents(ControlEvent::TouchUpOutside);
  }
}

void MyButton::onTouchCancelled(engine::Touch&) {
  m_state = ControlState::Normal;
  m_pushed = false;
  setHighlighted(false);
  sendActionsForControlEvents(ControlEvent::TouchCancel);
}

void MyButton::SetText(const std::string& text) {
  // A null label, or a node that is no engine::Label, fails the cast and nothing changes.
  if (auto* label = dynamic_cast<engine::Label*>(m_label.get())) label->setString(text);
}
