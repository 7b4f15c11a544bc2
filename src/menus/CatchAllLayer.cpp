// The overlay sheet: a black, screen-sized pixel sprite registered as a swallowing touch handler.
#include "menus/CatchAllLayer.h"

#include "base/Globals.h"
#include "engine/Director.h"

// Builds a black sheet over the window that claims touches. It joins the touch dispatcher in
// onEnter and leaves it in onExit, so a sheet that was created but not yet entered catches
// nothing. A touch is claimed only while the sheet is visible and has an owner; the callback, if
// set, runs as the touch begins.
engine::RefPtr<CatchAllLayer> CatchAllLayer::create(uint8_t opacity, engine::Ref* owner, Callback callback,
                                                    int priority) {
  auto sheet = engine::make<CatchAllLayer>(owner, std::move(callback), priority);
  if (auto* texture = engine::TextureCache::instance().addImage("gfx/pixel.png")) sheet->setTexture(texture);
  sheet->setPosition(Width / 2, Height / 2);
  // The picture is one pixel: scaling it by the window size covers the window.
  sheet->setScale(Width, Height);
  sheet->setColor(engine::Color3B(0, 0, 0));
  sheet->setOpacity(opacity);
  return sheet;
}

CatchAllLayer::CatchAllLayer(engine::Ref* owner, Callback callback, int priority)
    : m_owner(owner), m_callback(std::move(callback)), m_priority(priority) {}

CatchAllLayer::~CatchAllLayer() = default;

void CatchAllLayer::onEnter() {
  engine::Sprite::onEnter();
  if (engine::Director::exists()) {
    engine::Director::instance().getTouchDispatcher().addTargetedDelegate(this, m_priority, true);
    m_registered = true;
  }
}

void CatchAllLayer::onExit() {
  // The flag pairs this removal with the registration in onEnter, and the Director may already be
  // gone by now.
  if (m_registered && engine::Director::exists())
    engine::Director::instance().getTouchDispatcher().removeDelegate(this);
  m_registered = false;
  engine::Sprite::onExit();
}

bool CatchAllLayer::onTouchBegan(engine::Touch&) {
  if (!isVisible() || !m_owner) return false;
  if (m_callback) m_callback(this);
  return true;
}
