// CommonLayer: the three overlays of a screen, the back-key order and the toast notifications.
#include "menus/CommonLayer.h"

#include "engine/Log.h"
#include "engine/NotificationCenter.h"

// Wires a shop, a dialog and a toast into one layer and routes two inputs to them: the screen's
// back key, and the toast notifications that are observed between onEnter and onExit. The owner's
// callback goes to the shop and the dialog; the toast reports nothing back.
engine::RefPtr<CommonLayer> CommonLayer::create(engine::Ref* owner, const Callback& callback) {
  return engine::make<CommonLayer>(owner, callback);
}

CommonLayer::CommonLayer(engine::Ref* owner, const Callback& callback)
    : m_shop(ShopLayer::create(owner, callback)),
      m_dialog(DialogLayer::create(owner, callback)),
      m_toast(ToastLayer::create()) {
  addChild(m_shop, kShopZ);
  addChild(m_dialog, kDialogZ);
  addChild(m_toast, kToastZ);
}

CommonLayer::~CommonLayer() { engine::NotificationCenter::instance().removeAllObservers(this); }

// The dialog is tested first because it is drawn above the shop. With both open, one press closes
// the dialog and a second one the shop.
bool CommonLayer::KeyBackClicked() {
  if (m_dialog->IsShown()) {
    m_dialog->Hide();
    return true;
  }
  if (m_shop->IsShown()) {
    m_shop->Hide();
    return true;
  }
  return false;
}

void CommonLayer::showToast(engine::Ref* sender) {
  // The cast also yields null for a null sender, so one test covers a missing object and one of
  // another type.
  auto* text = dynamic_cast<engine::StringRef*>(sender);
  if (!text) {
    engine::log("show_toast without a text");
    return;
  }
  m_toast->Show(text->getString());
}

void CommonLayer::hideToast(engine::Ref*) { m_toast->Hide(); }

void CommonLayer::onEnter() {
  engine::Layer::onEnter();
  auto& centre = engine::NotificationCenter::instance();
  centre.addObserver(this, "show_toast", [this](engine::Ref* object) { showToast(object); });
  centre.addObserver(this, "hide_toast", [this](engine::Ref* object) { hideToast(object); });
}

void CommonLayer::onExit() {
  auto& centre = engine::NotificationCenter::instance();
  centre.removeObserver(this, "show_toast");
  centre.removeObserver(this, "hide_toast");
  engine::Layer::onExit();
}
