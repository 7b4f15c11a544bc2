// MySprite: picture choice, touch registration, press zoom and tap reporting of a tappable picture.
#include "toolkit/MySprite.h"

#include <algorithm>

#include "base/Globals.h"
#include "base/KestuUtil.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "toolkit/MyScaled.h"
#include "toolkit/PictureChoice.h"

using engine::RefPtr;

// The single scale serves both axes.
RefPtr<MySprite> MySprite::create(Handler callback, const std::string& name, float scale) {
  return create(std::move(callback), name, scale, scale, 1, true);
}

RefPtr<MySprite> MySprite::create(Handler callback, const std::string& name, float scaleX, float scaleY,
                                  int priority, bool zoom) {
  RefPtr<MySprite> sprite = engine::make<MySprite>();
  sprite->init(std::move(callback), name, scaleX, scaleY, priority, zoom);
  return sprite;
}

MySprite::MySprite() = default;

// onExit clears m_registered, so a sprite that has already left the stage does not ask the
// dispatcher to remove it a second time.
MySprite::~MySprite() {
  if (m_registered && engine::TouchDispatcher::current())
    engine::TouchDispatcher::current()->removeDelegate(this);
}

void MySprite::init(Handler callback, const std::string& name, float scaleX, float scaleY, int priority,
                    bool zoom) {
  m_enabled = true;
  m_name = name;
  m_callback = std::move(callback);
  m_scaleXRequested = scaleX;
  m_scaleYRequested = scaleY;
  m_priority = priority;
  m_zoom = zoom;
  // UpdateImage sets m_factor, so it has to run before setScale. If a request of 0.4 is answered
  // with a picture scale of 0.8, m_factor becomes 2 and the sprite is drawn at 0.8.
  UpdateImage();
  setScale(m_scaleXRequested * m_factor, m_scaleYRequested * m_factor);
}

void MySprite::UpdateImage() {
  // The larger axis decides the resolution for both: 0.3 by 0.8 is looked up as 0.8, so the more
  // enlarged axis does not lose detail.
  float a = std::max(m_scaleXRequested, m_scaleYRequested);
  RefPtr<MyScaled> chosen = KestuUtil::GetScaled(m_name, a);
  setTextureFile(chosen->m_path);
  // The chosen scale is a or 2a exactly; a zero scale still gets the folder's factor.
  m_factor = a != 0 ? chosen->m_scale / a : (chosen->m_path.rfind("gfx_sd/", 0) == 0 ? 2.0f : 1.0f);
}

void MySprite::setEnabled(bool enabled) {
  // The flag is read when a touch begins, so switching it during a press leaves that press to
  // finish as usual.
  m_enabled = enabled;
  UpdateImage();
}

void MySprite::SetImgNormal(const std::string& name) {
  m_name = name;
  UpdateImage();
}

bool MySprite::containsTouchLocation(const engine::Touch& touch) const {
  engine::Vec2 p = touch.getLocation();
  if (getParent()) p = getParent()->convertToNodeSpace(p);
  return getBoundingBox().containsPoint(p);
}

void MySprite::onEnter() {
  engine::Sprite::onEnter();
  if (auto* dispatcher = engine::TouchDispatcher::current()) {
    dispatcher->addTargetedDelegate(this, m_priority, true);
    // Set only when a dispatcher existed to register with; onExit and the destructor rely on it to
    // know whether there is anything to remove.
    m_registered = true;
  }
}

void MySprite::onExit() {
  if (m_registered && engine::TouchDispatcher::current())
    engine::TouchDispatcher::current()->removeDelegate(this);
  m_registered = false;
  engine::Sprite::onExit();
}

// Stops a running zoom first, so press and release do not pull the scale two ways. The target is
// built from the requested scale, not the current one, so repeated presses do not add up: 0.4 with
// factor 2 grows to 0.88 and returns to 0.8.
void MySprite::ZoomTo(float factor) {
  stopActionByTag(kZoomActionTag);
  RefPtr<engine::ScaleTo> zoom = engine::ScaleTo::create(0.2f, m_scaleXRequested * m_factor * factor,
                                                         m_scaleYRequested * m_factor * factor);
  zoom->setTag(kZoomActionTag);
  runAction(zoom);
}

bool MySprite::onTouchBegan(engine::Touch& touch) {
  if (!containsTouchLocation(touch) || !m_enabled) return false;
  // Travel is counted per touch; without the reset, earlier drags would use up the tap allowance.
  m_travel = 0;
  if (m_zoom) ZoomTo(1.1f);
  return true;
}

// Sums the path, not the distance from the start: 30 points right and 30 back count as 60.
void MySprite::onTouchMoved(engine::Touch& touch) { m_travel += TouchTravel(touch.getDelta()); }

void MySprite::onTouchEnded(engine::Touch&) {
  // Shrinks before the travel test, so a press that turned into a drag also returns to its normal
  // size.
  if (m_zoom) ZoomTo(1.0f);
  if (m_travel > 50 * MyScale) return;
  KestuUtil::PlayEffect("click");
  if (m_callback) {
    RefPtr<MySprite> keepAlive(this);  // the callback may remove the sprite
    m_callback(this);
  }
}

// A cancelled touch (scene change, second finger) is no tap, but the sprite must not stay enlarged.
void MySprite::onTouchCancelled(engine::Touch&) {
  if (m_zoom) ZoomTo(1.0f);
}
