// CommonLayer: the overlays every screen owns — shop panel, dialog and toast — and the back-key order.
#pragma once
#include <functional>

#include "engine/Layer.h"
#include "menus/DialogLayer.h"
#include "menus/ShopLayer.h"
#include "menus/ToastLayer.h"

// Usage, in a screen's constructor and back-key handler:
//   m_common = CommonLayer::create(this, [this](engine::Ref* s) { menuCallback(s); });
//   addChild(m_common, 500);
//   if (m_common->KeyBackClicked()) return;
class CommonLayer : public engine::Layer {
 public:
  // The owner's menu callback, handed on to the shop and the dialog; the sender is the shop or the dialog.
  using Callback = std::function<void(engine::Ref* sender)>;
  static constexpr int kShopZ = 50;
  static constexpr int kDialogZ = 101;
  static constexpr int kToastZ = 102;

  // The owner is not retained: it is the screen that holds this layer.
  static engine::RefPtr<CommonLayer> create(engine::Ref* owner, const Callback& callback);
  CommonLayer(engine::Ref* owner, const Callback& callback);
  ~CommonLayer() override;
  const char* className() const override { return "CommonLayer"; }

  // Closes the top overlay: the dialog if shown (without a result), else the shop if shown.
  // False when neither was open: the screen handles the key itself.
  bool KeyBackClicked();

  // "show_toast": the object's text is shown as a toast; no object or an empty text logs and shows nothing.
  void showToast(engine::Ref* sender);
  // "hide_toast".
  void hideToast(engine::Ref* sender);

  ShopLayer* GetShop() const { return m_shop.get(); }
  DialogLayer* GetDialog() const { return m_dialog.get(); }
  ToastLayer* GetToast() const { return m_toast.get(); }

  // Observes the toast notifications while on stage.
  void onEnter() override;
  void onExit() override;

 private:
  engine::RefPtr<ShopLayer> m_shop;
  engine::RefPtr<DialogLayer> m_dialog;
  engine::RefPtr<ToastLayer> m_toast;
};
