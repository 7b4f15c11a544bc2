// NoLivesLayer: the out-of-lives panel, its countdown to the next life and its two buttons.
#include "game/NoLivesLayer.h"

#include "base/Globals.h"
#include "base/KestuUtil.h"
#include "base/MyLevel.h"
#include "engine/Actions.h"
#include "engine/Eases.h"
#include "engine/LabelTTF.h"
#include "engine/Log.h"
#include "engine/NineSliceSprite.h"
#include "menus/CatchAllLayer.h"
#include "toolkit/Fonts.h"
#include "toolkit/MyButton.h"

using engine::RefPtr;
using engine::Vec2;

namespace {
// Show and Hide must pass the same key, since Hide stops the countdown by this name alone.
const char* const kTimerKey = "NoLivesLayer.CheckTimeRemaining";

// Adds the label to the parent and also returns a reference, so a caller can go on animating it
// or, as with the countdown, keep it for later text changes.
RefPtr<engine::LabelTTF> PanelLabel(engine::Node* parent, const std::string& text, float size,
                                    Vec2 position) {
  RefPtr<engine::LabelTTF> label = engine::LabelTTF::create(text, HeadlineFont(), size);
  label->setPosition(position);
  parent->addChild(label.get());
  return label;
}
}  // namespace

RefPtr<NoLivesLayer> NoLivesLayer::create(Callback callback) {
  return engine::make<NoLivesLayer>(std::move(callback));
}

NoLivesLayer::NoLivesLayer(Callback callback) : m_callback(std::move(callback)) {}

NoLivesLayer::~NoLivesLayer() = default;

void NoLivesLayer::Show() {
  const float s = MyScaleFull;
  engine::log("ShowNoLives");
  // Without this a second Show would stack a new set of children over the old one and lose the
  // references to the old buttons.
  if (m_shown) Hide();  // a panel shown again is built afresh
  m_shown = true;
  m_sheet = CatchAllLayer::create(
      0, this, [this](engine::Ref* sender) { menuCallback(sender); }, kSheetPriority);
  addChild(m_sheet.get(), 0);
  KestuUtil::PlayEffect("no_lives", 1.0f);

  RefPtr<engine::LabelTTF> title = PanelLabel(this, "OH NO!", 130 * s, Vec2(Width / 2, Height - 180 * s));
  title->setScale(2.0f);
  title->runAction(engine::EaseElasticOut::create(engine::ScaleTo::create(1.5f, 1.0f), 0.8f));

  RefPtr<engine::LabelTTF> text =
      PanelLabel(this, "You're out of lives.", 70 * s, Vec2(Width / 2, Height - 320 * s));
  text->setScale(0.0f);
  // The text stays invisible for 0.3 s, jumps to double size in a practically instant step, then
  // settles elastically to normal size over 1.5 s.
  text->runAction(
      engine::Sequence::create({engine::DelayTime::create(0.3f), engine::ScaleTo::create(0.00001f, 2.0f),
                                engine::EaseElasticOut::create(engine::ScaleTo::create(1.5f, 1.0f), 0.9f)}));

  RefPtr<engine::NineSliceSprite> frame =
      KestuUtil::GetScaled9Sprite("dialog_frame2.png", MyScaleFull, false, false);
  // k x 1200 frame units at the chosen picture's scale measure 1200 design points on screen.
  double k = MyScale <= 0.5f ? 0.5 : 1.0;
  // With k at 0.5 the preferred size is 600 x 300, otherwise 1200 x 600.
  frame->setPreferredSize(
      engine::Size(static_cast<float>(k * 1200 * s / s), static_cast<float>(k * 600 * s / s)));
  frame->setPosition(Width / 2, Height / 2);
  addChild(frame.get());

  PanelLabel(this, "Time to next life", 70 * s, Vec2(Width / 2, Height / 2 + 50 * s));
  m_countdown = PanelLabel(this, "", 80 * s, Vec2(Width / 2, Height / 2 - 50 * s));

  m_getLives = MyButton::create([this](engine::Ref* sender) { menuCallback(sender); },
                                "button_rectangle_blue.png", RgbColor(255, 255, 255), "", "GET LIVES!",
                                "fonts/museosans.fnt", 0.7f, 630 * s, 270 * s, kButtonPriority);
  if (m_getLives) {
    m_getLives->setPosition(Width / 2, -150 * s);
    addChild(m_getLives.get(), 0);
    // The button starts below the bottom edge, waits one second, then slides up to y = 260 * s in
    // 0.15 s.
    m_getLives->runAction(engine::Sequence::create(
        {engine::DelayTime::create(1.0f),
         engine::EaseOut::create(engine::MoveTo::create(0.15f, Vec2(Width / 2, 260 * s)), 1.5f)}));
  }

  // Otherwise m_back stays null, which menuCallback tolerates.
  if (LevelNo > 10 && MyLevel::CheckDaily() == -1) {
    m_back = MyButton::create([this](engine::Ref* sender) { menuCallback(sender); }, "back.png",
                              RgbColor(255, 255, 255), "blank.png", "", "", 0, 0, 0, kButtonPriority);
    if (m_back) {
      m_back->setPosition(100 * s, Height - 100 * s);
      addChild(m_back.get());
    }
  }
  m_sheet->runAction(engine::FadeTo::create(0.2f, 210));

  // The first step runs at once so the label is not blank for a second. It may already call Hide,
  // so m_shown is tested again before the timer starts; otherwise a closed panel would keep
  // ticking.
  CheckTimeRemaining(0);
  if (m_shown) schedule([this](float dt) { CheckTimeRemaining(dt); }, 1.0f, kTimerKey);
}

// Dropping the references along with the children makes the getters return null once the panel is
// closed.
void NoLivesLayer::Hide() {
  removeAllChildrenWithCleanup(true);
  m_sheet = nullptr;
  m_countdown = nullptr;
  m_getLives = nullptr;
  m_back = nullptr;
  m_shown = false;
  unschedule(kTimerKey);
}

void NoLivesLayer::CheckTimeRemaining(float) {
  int left = MyLevel::CheckLives(false);
  // Either a nonzero NoLives or a remaining time below 1 closes the panel: 1 is still displayed, 0
  // hides it.
  if (NoLives != 0 || left < 1) {
    Hide();
    return;
  }
  if (m_countdown) m_countdown->setString(KestuUtil::GetTimeMinsSecs(left));
}

void NoLivesLayer::menuCallback(engine::Ref* sender) {
  // The null test on sender matters: a null sender would equal a button that was never created and
  // report its result.
  if (!sender || !m_callback) return;
  // The sheet sends its touches here too; they match neither button, so nothing is reported.
  if (sender == m_getLives.get())
    m_callback(this, NoLivesGetLives);
  else if (sender == m_back.get())
    m_callback(this, NoLivesBack);
}
