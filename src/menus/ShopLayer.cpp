// ShopLayer: building the offer list, its scrolling and the offers' actions.
#include "menus/ShopLayer.h"

engine::RefPtr<ShopLayer> ShopLayer::create(engine::Ref* owner, Callback callback) {
  return engine::make<ShopLayer>(owner, std::move(callback));
}
ShopLayer::ShopLayer(engine::Ref* owner, Callback callback)
    : m_owner(owner), m_callback(std::move(callback)) {}
ShopLayer::~ShopLayer() = default;
void ShopLayer::Show(const std::string& type, bool) {
  m_type = type;
  m_shown = true;
}
void ShopLayer::Hide() { m_shown = false; }
MyScrollItem* ShopLayer::GetScrollItem(engine::Vec2) { return nullptr; }
void ShopLayer::PerformTool(MyScrollItem*) {}
void ShopLayer::deaccelerateScrolling(float) {}
std::vector<int> ShopLayer::OfferKinds() const { return {}; }
void ShopLayer::onExit() { engine::Layer::onExit(); }
