// ToastLayer: the toast's label and background, and its move-in, wait, move-out sequence.
#include "menus/ToastLayer.h"

#include <algorithm>

#include "base/Globals.h"
#include "base/KestuUtil.h"
#include "engine/Actions.h"
#include "engine/Eases.h"
#include "engine/Log.h"
#include "engine/NotificationCenter.h"

engine::RefPtr<ToastLayer> ToastLayer::create() { return engine::make<ToastLayer>(); }

ToastLayer::ToastLayer() = default;

bool ToastLayer::Show(const std::string& text) {
  const std::string shown = KestuUtil::StrReplace(text, "|", "\n");
  if (shown.empty()) {
    engine::log("toast without text");
    return false;
  }
  Hide();
  const float u = MyScaleFull;
  const float toastWidth = Width - 60 * u;
  if (!m_label) {
    // The wrap width is in the label's own, unscaled units: the lines show 0.6u times as wide.
    m_label = KestuUtil::AddText(this, shown, "", engine::Vec2(Width * 0.5f, Height - 50 * u),
                                 toastWidth - 120 * u, 0.6f * u, engine::Vec2(0.5f, 1.0f),
                                 engine::TextAlignment::Center, RgbColor(0xEE, 0xEE, 0xEE), 1);
  } else {
    m_label->setString(shown);
  }
  const float toastHeight =
      m_label ? m_label->getContentSize().height * m_label->getScaleY() + 100 * u : 100 * u;
  m_height = toastHeight;
  if (!m_background) {
    m_background = engine::Sprite::createWithFile("gfx/bg_toast.png");
    const engine::Size size = m_background->getContentSize();
    if (size.width > 0) m_background->setScaleX(toastWidth / size.width);
    m_background->setPosition(Width * 0.5f, Height);
    m_background->setAnchorPoint(engine::Vec2(0.5f, 1.0f));
    addChild(m_background, 0);
  }
  const engine::Size size = m_background->getContentSize();
  if (size.height > 0) m_background->setScaleY(toastHeight / size.height);

  setPosition(0, toastHeight);
  stopAllActions();
  runAction(engine::Sequence::create({
      engine::EaseBackOut::create(engine::MoveBy::create(0.3f, engine::Vec2(0, -toastHeight))),
      engine::DelayTime::create(4.0f),
      engine::EaseOut::create(engine::MoveBy::create(0.3f, engine::Vec2(0, toastHeight)), 1.5f),
      engine::CallFunc::create([this] { animCallback(); }),
  }));
  return true;
}

// A toast taller than 400u would still show its lower part at 400u: it goes up by its own height then.
void ToastLayer::Hide() {
  stopAllActions();
  const float hiddenY = std::max(400 * MyScaleFull, m_height);
  runAction(engine::EaseOut::create(engine::MoveTo::create(0.3f, engine::Vec2(0, hiddenY)), 1.5f));
}

void ToastLayer::animCallback() {
  Hide();
  engine::NotificationCenter::instance().postNotification("toast_finished");
}
