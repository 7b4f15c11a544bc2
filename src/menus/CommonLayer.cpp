// CommonLayer: the three overlays of a screen, the back-key order and the toast notifications.
#include "menus/CommonLayer.h"

engine::RefPtr<CommonLayer> CommonLayer::create(engine::Ref* owner, Callback callback) {
  return engine::make<CommonLayer>(owner, std::move(callback));
}
CommonLayer::CommonLayer(engine::Ref* owner, Callback callback)
    : m_shop(ShopLayer::create(owner, callback)),
      m_dialog(DialogLayer::create(owner, callback)),
      m_toast(ToastLayer::create()) {
  addChild(m_shop, kShopZ);
  addChild(m_dialog, kDialogZ);
  addChild(m_toast, kToastZ);
}
CommonLayer::~CommonLayer() = default;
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
void CommonLayer::showToast(engine::Ref*) {}
void CommonLayer::hideToast(engine::Ref*) {}
void CommonLayer::onEnter() { engine::Layer::onEnter(); }
void CommonLayer::onExit() { engine::Layer::onExit(); }
