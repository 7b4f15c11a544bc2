// DialogLayer: layout, touch handling and result of the modal dialog; the rating prompt's rules.
#include "menus/DialogLayer.h"

#include "base/KestuUtil.h"

int DialogCurrent = 0;

engine::RefPtr<DialogLayer> DialogLayer::create(engine::Ref* owner, Callback callback) {
  return engine::make<DialogLayer>(owner, std::move(callback));
}

DialogLayer::DialogLayer(engine::Ref* owner, Callback callback)
    : m_owner(owner), m_callback(std::move(callback)) {}
DialogLayer::~DialogLayer() = default;

void DialogLayer::Show(int type, const std::string&, const std::string&, const std::string&, bool) {
  m_shown = true;
  DialogCurrent = type;
}
void DialogLayer::Hide() { m_shown = false; }
void DialogLayer::SetClickedNo(int number) {
  m_clickedNo = number;
  Hide();
  if (m_callback) m_callback(this);
}
MyClickable* DialogLayer::GetClickable(engine::Vec2) { return nullptr; }
void DialogLayer::CheckRateApp(DialogLayer*) {}
void DialogLayer::onEnter() { engine::Layer::onEnter(); }
void DialogLayer::onExit() { engine::Layer::onExit(); }
bool DialogLayer::onTouchBegan(engine::Touch&) { return false; }
void DialogLayer::onTouchMoved(engine::Touch&) {}
void DialogLayer::onTouchEnded(engine::Touch&) {}
void DialogLayer::onTouchCancelled(engine::Touch&) {}

bool KestuUtil::HandleGenericDialog(int) { return false; }
bool KestuUtil::NeedDisplayMessage(const std::string&) { return false; }
bool KestuUtil::CheckShow(int) { return false; }
