// Landing screen: logo, menu buttons, daily status, settings panel, badges and reminders.
#include "menus/LandingLayer.h"

#include "base/Globals.h"
#include "base/KestuUtil.h"
#include "base/MyLevel.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Eases.h"
#include "engine/FileUtils.h"
#include "engine/LabelBMFont.h"
#include "engine/Log.h"
#include "engine/NineSliceSprite.h"
#include "engine/NotificationCenter.h"
#include "host/SavedKeys.h"
#include "menus/BackgroundLayer.h"
#include "menus/CommonLayer.h"
#include "model/ColourNames.h"
#include "model/MyPics.h"
#include "promo/CrossPromo.h"
#include "toolkit/BackKey.h"
#include "toolkit/EaseBounceOut2.h"
#include "toolkit/MyButton.h"
#include "toolkit/MyScaled.h"
#include "toolkit/MySprite.h"
#include "toolkit/SceneStack.h"

// Assembles the landing screen and reacts to its taps, notifications and back key. init builds the
// parts in order, with entrance delays that make them appear one after another, and menuCallback
// receives the taps, telling senders apart by pointer and the settings buttons by tag. The flag
// m_dailyNotReady links the parts of the daily challenge: it selects the icon under the button,
// and where PLAY leads. The settings panel is one lasting layer that is filled when shown and
// emptied when hidden, with the menu buttons switched off in between.
std::string m_dailyReadyText = "Claim your 10 hints";

namespace {
const RgbColor kWhite(0xFF, 0xFF, 0xFF);
constexpr const char* kButtonFont = "fonts/museosans.fnt";
constexpr int kColourAssistTag = 5;  // the settings button of the colour-name assist

// The three depths of the menu buttons, measured from the top.
float DepthPlay() { return Height / 2 + 160 * MyScaleFull; }
// With a height of 2000 and a MyScaleFull of 1 the three depths are 1160, 1380 and 1700. The
// larger last step leaves room for the status plate under the daily button.
float DepthDaily() { return DepthPlay() + 220 * MyScaleFull; }
float DepthMore() { return DepthDaily() + 320 * MyScaleFull; }

// After delay, a scale to scale over duration that overshoots a little and settles.
engine::RefPtr<engine::FiniteTimeAction> PopAction(float delay, float duration, float scale) {
  return engine::Sequence::create({engine::DelayTime::create(delay),
                                   engine::EaseBackOut::create(engine::ScaleTo::create(duration, scale))});
}
}  // namespace

engine::RefPtr<engine::Scene> LandingLayer::scene() {
  auto scene = engine::Scene::create();
  scene->setTag(SceneLanding);
  scene->addChild(create());
  return scene;
}

engine::RefPtr<LandingLayer> LandingLayer::create() {
  auto layer = engine::make<LandingLayer>();
  layer->init();
  return layer;
}

LandingLayer::LandingLayer() = default;

LandingLayer::~LandingLayer() { engine::NotificationCenter::instance().removeAllObservers(this); }

bool LandingLayer::init() {
  const float u = MyScaleFull;
  KestuUtil::AddRect(this, engine::Rect(0, 0, Width, Height), RgbColor(0xD2, 0xE7, 0xB1), 0, true);
  BackgroundLayer::AddStripedBackground(this);
  AddLogo();
  schedule([this](float dt) { AnimInterval(dt); }, 4.0f, "AnimInterval");

  m_common = CommonLayer::create(this, [this](engine::Ref* sender) { menuCallback(sender); });
  addChild(m_common, 500);

  // Must be set before AddDailyGroup, which places the status text, plate, icon and hand relative
  // to it.
  m_d2 = DepthDaily();
  AddButtons();
  AddDailyGroup();

  m_crossPromo = CrossPromo::create(nullptr, nullptr);
  addChild(m_crossPromo, 20);
  KestuUtil::ShowGPlus();

  // The badge beside MORE APPS appears until that button has been tapped once, which sets this key
  // in menuCallback. It is a plain sprite and takes no taps itself.
  if (!SavedKeys::Get(SavedKeys::ClickedCrossPromoBadge)) {
    m_moreGamesBadge = KestuUtil::GetScaledSprite("more_games.png", u, false);
    if (m_moreGamesBadge) {
      m_moreGamesBadge->setPosition(Width / 2 + 370 * u, Height - (DepthMore() - 75 * u));
      addChild(m_moreGamesBadge);
      PopIn(m_moreGamesBadge.get(), 1.1f, 0.25f);
    }
  }

  m_settingsIcon = MySprite::create([this](engine::Ref* sender) { menuCallback(sender); }, "settings.png", u);
  m_settingsIcon->setPosition(150 * u, Height - 150 * u);
  addChild(m_settingsIcon);
  PopIn(m_settingsIcon.get(), 1.2f, 0.25f);

  // Created empty and hidden; ShowSettings fills it. Its order of 15 puts it above the menu and
  // the special badge at 5, but below the overlays at 500.
  m_settingsPanel = engine::Layer::create();
  m_settingsPanel->setVisible(false);
  addChild(m_settingsPanel, 15);

  setBackKeyEnabled(true);
  // The observers are added later, in onEnter, so the first check for hint awards is made by hand.
  // It needs m_crossPromo, created above.
  OnResume(nullptr);

  // The old weekly reminder is cancelled first, so that a new visit to the screen replaces it
  // instead of adding another.
  KestuUtil::CancelNotification(ReminderWeekly);
  // The weekly reminder falls on the coming Saturday (a week on when today is a Saturday).
  int weekday = KestuUtil::GetDayOfWeek();
  if (weekday == 6) weekday = -1;
  // 518400 s are six days. Weekday 0 waits all six, weekday 3 waits 518400 - 259200 = 259200 s, or
  // three days. Saturday would come out as 0, so it was turned into -1, which gives 604800 s, a
  // full week.
  KestuUtil::ScheduleNotification(ReminderWeekly, 518400 - 86400 * weekday, "");

  MyLevel::GetNoLives();
  AddSpecialBadge();
  MyLevel::CheckNotifications();
  return true;
}

void LandingLayer::AddLogo() {
  const float u = MyScaleFull;
  const engine::Vec2 target(Width / 2, Height - Height / 3);
  const char* names[2] = {"logo_top.png", "logo_bottom.png"};
  // Each half starts one screen width away from the centre, one to the left and one to the right,
  // and both slide to the same target.
  const float startX[2] = {Width / 2 - Width, Width / 2 + Width};
  float s0 = 0;
  for (int i = 0; i < 2; ++i) {
    engine::RefPtr<engine::Sprite> half = KestuUtil::GetScaledSprite(names[i], u, false);
    if (!half) continue;
    if (m_logo.empty()) s0 = half->getScale();  // the top half's scale, or the bottom's without it
    half->setPosition(startX[i], target.y);
    addChild(half);
    // After the slide the half is squashed and springs back: with s0 at 0.5 it goes to 0.4 wide
    // and 0.6 high, then to 0.5 both ways. The whole entrance takes 0.7 s.
    half->runAction(engine::Sequence::create({
        engine::DelayTime::create(0.2f),
        engine::EaseOut::create(engine::MoveTo::create(0.3f, target), 1.5f),
        engine::ScaleTo::create(0.1f, 0.8f * s0, 1.2f * s0),
        engine::ScaleTo::create(0.1f, s0),
    }));
    m_logo.push_back(half);
  }
}

void LandingLayer::AddButtons() {
  const float u = MyScaleFull;
  auto callback = [this](engine::Ref* sender) { menuCallback(sender); };
  struct ButtonDef {
    // Points at the member that keeps the button, so one loop can fill all three. A button that
    // could not be created leaves its member null, which ShowSettings and HideSettings test for.
    engine::RefPtr<MyButton>* slot;
    const char* background;
    const char* caption;
    float fontScale, width, depth, delay, duration;
  };
  const ButtonDef defs[3] = {
      {&m_playButton, "button_rectangle_green.png", "PLAY", 0.7f, 1050, DepthPlay(), 1.0f, 0.25f},
      {&m_dailyButton, "button_rectangle_blue.png", "DAILY CHALLENGE", 0.6f, 950, DepthDaily(), 1.1f, 0.25f},
      {&m_moreButton, "button_rectangle_blue.png", "MORE APPS", 0.6f, 950, DepthMore(), 1.2f, 0.35f},
  };
  for (const ButtonDef& def : defs) {
    engine::RefPtr<MyButton> button =
        MyButton::create(callback, def.background, kWhite, "", def.caption, kButtonFont, def.fontScale,
                         def.width * u, 230 * u, -1);
    if (!button) continue;
    button->setPosition(Width / 2, Height - def.depth);
    addChild(button);
    PopIn(button.get(), def.delay, def.duration);
    *def.slot = button;
  }
}

void LandingLayer::PopIn(engine::Node* node, float delay, float duration) {
  // The final scale has to be read before the node is set to zero, so callers must have sized the
  // node already. A node with different scales in x and y gets its own action below, since
  // PopAction takes a single value.
  const float scaleX = node->getScale();
  const float scaleY = node->getScaleY();
  node->setScale(0);
  if (scaleX == scaleY) {
    node->runAction(PopAction(delay, duration, scaleX));
  } else {
    node->runAction(engine::Sequence::create(
        {engine::DelayTime::create(delay),
         engine::EaseBackOut::create(engine::ScaleTo::create(duration, scaleX, scaleY))}));
  }
}

void LandingLayer::AddDailyGroup() {
  const float u = MyScaleFull;
  m_dailyGroup = engine::Layer::create();
  std::string text;
  const int remaining = MyLevel::CheckDaily();
  // The locked case is tested before the countdown and starts no timer. Just the countdown case
  // schedules CheckTimeInterval, once a second.
  if (LevelNo <= 10) {
    text = "Complete Level 1 to unlock";
    m_dailyNotReady = true;
  } else if (remaining > 0) {
    text = KestuUtil::GetTimeHoursMinsSecs(remaining);
    m_dailyNotReady = true;
    schedule([this](float dt) { CheckTimeInterval(dt); }, 1.0f, "CheckTimeInterval");
  } else {
    text = m_dailyReadyText;
    m_dailyNotReady = false;
  }
  // m_dailyNotReady has to be settled by now, because this call picks the lock or the gift by it.
  AddLayerLabel(text);
  if (!m_dailyNotReady) {
    // Added after AddLayerLabel, which empties the group and would remove the hand as well.
    engine::RefPtr<engine::Sprite> hand = KestuUtil::AddSpriteWidth(
        m_dailyGroup.get(), "gfx/hand.png", {Width / 2 + 250 * u, Height - (m_d2 + 20 * u)}, 250 * u, {0, 1},
        kWhite, 2);
    m_hand = hand.get();
  }
  addChild(m_dailyGroup, 1);
  m_dailyGroup->setScale(0);
  // The delay and duration match those of the daily button, so the button and its status line pop
  // up together.
  m_dailyGroup->runAction(PopAction(1.1f, 0.25f, 1.0f));
}

void LandingLayer::AddLayerLabel(const std::string& text) {
  const float u = MyScaleFull;
  // The label and the hand are children of the group and are held as plain pointers, so both are
  // reset along with the removal to keep them from pointing at removed nodes.
  m_dailyGroup->removeAllChildren();
  m_statusLabel = nullptr;
  m_hand = nullptr;
  engine::RefPtr<engine::LabelBMFont> label =
      KestuUtil::AddText(m_dailyGroup.get(), text, "", {Width / 2, Height - (m_d2 + 140 * u)}, 0.45f * u,
                         {0.5f, 0.5f}, RgbColor(0x36, 0x36, 0x36), 1);
  m_statusLabel = label.get();
  // The yellow plate behind the text: 75 u wider than it on each side.
  const float plateWidth = (label ? label->getContentSize().width * label->getScale() : 0) + 150 * u;
  // Order 0 puts the plate behind the text at order 1, although it is added later. The rectangle
  // takes its depth from the top directly, while the positions around it need Height minus depth.
  // A text 400 u wide gets a plate of 550 u.
  KestuUtil::AddNinePatch(m_dailyGroup.get(),
                          engine::Rect((Width - plateWidth) / 2, m_d2 + 58 * u, plateWidth, 130 * u), "label",
                          RgbColor(0xFF, 0xD9, 0x00), 30 * u, 0);
  engine::RefPtr<engine::Sprite> icon =
      KestuUtil::AddSpriteWidth(m_dailyGroup.get(), m_dailyNotReady ? "gfx/locked.png" : "gfx/gift.png",
                                {Width / 2 + 370 * u, Height - m_d2}, (m_dailyNotReady ? 130 : 160) * u,
                                {0.5f, 0.5f}, RgbColor(0xED, 0xC3, 0x1B), 1);
  if (icon) icon->setRotation(20);
}

void LandingLayer::AnimInterval(float) {
  const float u = MyScaleFull;
  const float rise[2] = {150 * u, 100 * u};
  for (size_t i = 0; i < m_logo.size() && i < 2; ++i) {
    // The halves rise by different amounts, 150 u and 100 u, and fall back by the same, so the net
    // movement is zero and the logo does not drift. The 2.3 s it takes end well before the next
    // call, 4 s after this one.
    m_logo[i]->runAction(engine::Sequence::create({
        engine::EaseOut::create(engine::MoveBy::create(0.3f, {0, rise[i]}), 1.5f),
        EaseBounceOut2::create(engine::MoveBy::create(2.0f, {0, -rise[i]}), 0.7f),
    }));
  }
}

void LandingLayer::CheckTimeInterval(float) {
  const int remaining = MyLevel::CheckDaily();
  if (remaining >= 1) {
    // The cast gives null for a null label too, so a missing status line is simply not updated.
    if (auto* label = dynamic_cast<engine::LabelBMFont*>(m_statusLabel))
      label->setString(KestuUtil::GetTimeHoursMinsSecs(remaining));
    return;
  }
  // The flag changes before the label is rebuilt, so that the gift replaces the lock. From here on
  // PLAY starts the daily game as well.
  m_dailyNotReady = false;
  unschedule("CheckTimeInterval");
  AddLayerLabel(m_dailyReadyText);
}

// Known objects are compared by pointer first; tags are looked at last, for the settings buttons.
// The null test at the top also keeps a sender from matching a member that is still null, such as
// m_closeIcon while the panel is closed.
void LandingLayer::menuCallback(engine::Ref* sender) {
  if (!sender) return;
  if (sender == m_playButton.get()) {
    // While the daily challenge is locked or counting down, PLAY opens the pack scene; once it is
    // ready, PLAY goes straight to it.
    if (m_dailyNotReady)
      KestuUtil::NextScene(SceneBuilders::Build(ScenePack).get(), TransitionMoveInRight);
    else
      StartDaily();
  } else if (sender == m_dailyButton.get()) {
    // The time is asked for again instead of trusting m_dailyNotReady, so the toast shows the
    // current remainder. It is assigned inside the condition below, and thus only when the level
    // test has not already answered.
    int remaining = 0;
    if (LevelNo <= 10)
      KestuUtil::ShowToast("You must complete Level 1 to unlock the Daily Challenge");
    else if ((remaining = MyLevel::CheckDaily()) > 0)
      KestuUtil::ShowToast(KestuUtil::GetTimeHoursMinsSecs(remaining) +
                           " until the next Daily Challenge is available!");
    else
      StartDaily();
  } else if (sender == m_moreButton.get()) {
    KestuUtil::MoreGames();
    SavedKeys::Set(SavedKeys::ClickedCrossPromoBadge, true);
  } else if (sender == m_settingsIcon.get()) {
    ShowSettings();
  } else if (sender == m_closeIcon.get()) {
    HideSettings();
  } else if (m_specialBadge && sender == m_specialBadge.get()) {
    // On a tablet the badge lies under the panel's top corner: the toast waits until the panel closes.
    if (IsSettingsShown()) {
      m_badgeToastDue = true;
      return;
    }
    ShowBadgeToast();
  } else if (m_common && sender == m_common->GetDialog()) {
    // The dialog has already hidden itself by now, but its clicked number is still readable. A
    // dialog other than the rating one is left without an action.
    KestuUtil::HandleGenericDialog(m_common->GetDialog()->GetClickedNo());
  } else if (auto* node = dynamic_cast<engine::Node*>(sender)) {
    // The tags are those ShowSettings gives its buttons, 1 to 5. The three switches refresh the
    // captions after changing their setting; the two links have nothing to refresh.
    switch (node->getTag()) {
      case 1:
        KestuUtil::SetSFX(!KestuUtil::GetSFX());
        SetButtonText();
        break;
      case 2:
        KestuUtil::ToggleNotificaitons();
        SetButtonText();
        break;
      case 3:
        KestuUtil::GoToStoreLink("");
        break;
      case 4:
        KestuUtil::GoToFacebookLike();
        break;
      case kColourAssistTag:
        SavedKeys::Set(SavedKeys::ColourAssist, !SavedKeys::Get(SavedKeys::ColourAssist));
        SetButtonText();
        break;
      default:
        break;
    }
  }
}

void LandingLayer::ShowSettings() {
  const float u = MyScaleFull;
  auto callback = [this](engine::Ref* sender) { menuCallback(sender); };
  // The panel is rebuilt on every showing. The lists and pointers to its former contents are
  // dropped together with the nodes.
  m_settingsPanel->removeAllChildren();
  m_settingsButtons.clear();
  m_closeIcon = nullptr;

  // The frame's size in its own units, halved on small screens (MyScale at most 0.5).
  const float frameScale = MyScale <= 0.5f ? 0.5f : 1.0f;
  if (auto frame = KestuUtil::GetScaled9Sprite("dialog_frame.png", u, false, false)) {
    frame->setPosition(Width / 2, Height / 2);
    frame->setPreferredSize(engine::Size(1300 * frameScale, 1600 * frameScale));
    m_settingsPanel->addChild(frame);
  }
  m_closeIcon = MySprite::create(callback, "close_banner.png", u, u, -1, true);
  // The icon sits 160 u below the top edge of a centred area 1600 u high. With a height of 2000
  // and u at 1 that edge is at depth 200 and the icon at 360.
  m_closeIcon->setPosition(Width / 2 + 510 * u, Height - ((Height - 1600 * u) / 2 + 160 * u));
  m_settingsPanel->addChild(m_closeIcon);

  // Five buttons 220 u apart lie at -360, -140, 80, 300 and 520 u from the middle of the screen.
  float depth = Height / 2 - 360 * u;  // of the next button, from the top
  for (int tag = 1; tag <= kColourAssistTag; ++tag) {
    // A blank caption, so that the button has a label for SetButtonText to fill.
    engine::RefPtr<MyButton> button = MyButton::create(callback, "button_rectangle_green.png", kWhite, "",
                                                       " ", kButtonFont, 0.7f, 950 * u, 230 * u, -1);
    if (button) {
      button->setPosition(Width / 2, Height - depth);
      button->setTag(tag);
      m_settingsPanel->addChild(button, 0);
      m_settingsButtons.push_back(button);
    }
    // Advances even when a button could not be created, so the others keep their places.
    depth += 220 * u;
  }
  SetButtonText();

  // The menu buttons share the panel buttons' priority and were registered first: while the
  // panel shows they would take the taps meant for the panel buttons above them.
  for (MyButton* button : {m_playButton.get(), m_dailyButton.get(), m_moreButton.get()})
    if (button) button->setTouchEnabled(false);

  // A slide still running from an earlier opening would compete with the new one. The panel then
  // comes up from 150 u below within 0.075 s.
  m_settingsPanel->stopAllActions();
  m_settingsPanel->setPosition(0, -150 * u);
  m_settingsPanel->runAction(engine::EaseOut::create(engine::MoveTo::create(0.075f, {0, 0}), 1.5f));
  m_settingsPanel->setVisible(true);
}

void LandingLayer::HideSettings() {
  m_settingsPanel->removeAllChildren();
  m_settingsButtons.clear();
  m_closeIcon = nullptr;
  m_settingsPanel->setVisible(false);
  // Undoes the switch-off in ShowSettings; without it the three menu buttons would stay dead after
  // the panel closes.
  for (MyButton* button : {m_playButton.get(), m_dailyButton.get(), m_moreButton.get()})
    if (button) button->setTouchEnabled(true);
  // However often the badge was tapped behind the panel, one toast follows. It waits for the end
  // of this method, when IsSettingsShown is already false.
  if (m_badgeToastDue) {
    m_badgeToastDue = false;
    ShowBadgeToast();
  }
}

void LandingLayer::ShowBadgeToast() {
  // The front of an empty list must not be read, so the toast then goes out with a blank deadline.
  const std::string deadline = SpecialPics.empty() ? std::string() : SpecialPics.front()->m_deadlineText;
  KestuUtil::ShowToast("Limited Time Event!\nFind this level before " + deadline + "\nfor 30 free hints!!");
}

bool LandingLayer::IsSettingsShown() const { return m_settingsPanel && m_settingsPanel->isVisible(); }

// Captions are matched by tag, not by position, so a button missing from the list does not shift
// the others. With the panel closed the list is empty and nothing happens.
void LandingLayer::SetButtonText() {
  for (const engine::RefPtr<MyButton>& button : m_settingsButtons) {
    switch (button->getTag()) {
      case 1:
        button->SetText(KestuUtil::GetSFX() ? "SOUNDS: ON" : "SOUNDS: OFF");
        break;
      case 2: {
        const int mode = KestuUtil::GetNotifications();
        // Any mode other than 0 and 2 reads as the first-life setting.
        button->SetText(mode == 0   ? "NOTIFICATIONS: OFF"
                        : mode == 2 ? "NOTIFY FULL LIVES"
                                    : "NOTIFY 1ST LIFE");
        break;
      }
      case 3:
        button->SetText("RATE APP");
        break;
      case 4:
        button->SetText("LIKE ON FACEBOOK");
        break;
      case kColourAssistTag:
        button->SetText(KestuUtil::CheckStrings(
            SavedKeys::Get(SavedKeys::ColourAssist) ? "colour_assist_on" : "colour_assist_off"));
        break;
      default:
        break;
    }
  }
}

void LandingLayer::AddSpecialBadge() {
  // Just the first special picture is considered, and it gets neither badge nor reminder once it
  // is among the finished ones.
  if (SpecialPics.empty() || !SpecialPics.front()) return;
  const std::string id = SpecialPics.front()->m_id;
  if (FinishedPics::ContainsId(id)) return;
  const float u = MyScaleFull;
  engine::RefPtr<MyScaled> chosen = KestuUtil::GetScaled(id + ".png", u);
  if (!chosen || !engine::FileUtils::instance().fileExists(chosen->m_path)) {
    engine::log("special badge missing %s", engine::echo(id).c_str());
  } else {
    m_specialBadge = MySprite::create([this](engine::Ref* sender) { menuCallback(sender); }, id + ".png", u);
    // Starts 405 u beyond the right edge, out of sight, and moves 630 u to the left, to 225 u
    // inside it.
    m_specialBadge->setPosition(Width + 405 * u, Height - 275 * u);
    m_specialBadge->setRotation(-9);
    addChild(m_specialBadge, 5);
    m_specialBadge->runAction(engine::Sequence::create(
        {engine::DelayTime::create(1.2f),
         engine::EaseBackOut::create(engine::MoveTo::create(0.25f, {Width - 225 * u, Height - 275 * u}))}));
  }
  // Outside the else branch, so the reminder is set even when the badge image is missing. The key
  // is stored per picture id, which limits it to one reminder for each picture, 129600 s or 36
  // hours from now.
  if (!SavedKeys::Get(SavedKeys::ScheduledNotif, id)) {
    KestuUtil::ScheduleNotification(ReminderSpecial, 129600, "");
    SavedKeys::Set(SavedKeys::ScheduledNotif, id, true);
  }
}

void LandingLayer::StartDaily() {
  // Both PLAY and DAILY CHALLENGE come through here, so the start time is recorded whichever
  // button was used, and before the scene is built.
  MyLevel::SetStartDailyTime();
  KestuUtil::NextScene(SceneBuilders::Build(SceneDailyGame).get(), TransitionMoveInRight);
}

void LandingLayer::OnResume(engine::Ref*) {
  if (m_crossPromo) m_crossPromo->CheckHintAwards();
}

void LandingLayer::OnInstall(engine::Ref*) {
  if (m_crossPromo) m_crossPromo->CheckHintAwards();
}

void LandingLayer::lifeBalanceChanged(engine::Ref*) {
  if (m_common && m_common->GetShop()) m_common->GetShop()->Hide();
}

void LandingLayer::onEnter() {
  Layer::onEnter();
  // The flag keeps a repeated onEnter from registering the three observers twice. onExit clears it
  // together with them, so they return when the layer enters again.
  if (m_observing) return;
  auto& nc = engine::NotificationCenter::instance();
  nc.addObserver(this, "onResume", [this](engine::Ref* s) { OnResume(s); });
  nc.addObserver(this, "onInstall", [this](engine::Ref* s) { OnInstall(s); });
  nc.addObserver(this, "life_balance_changed", [this](engine::Ref* s) { lifeBalanceChanged(s); });
  m_observing = true;
}

void LandingLayer::onExit() {
  engine::NotificationCenter::instance().removeAllObservers(this);
  m_observing = false;
  KestuUtil::HideGPlus();
  Layer::onExit();
}

void LandingLayer::onBackKey() {
  // The handlers are listed from the top of the screen down: shop or dialog, then the settings
  // panel, then leaving the landing screen. Each returns whether it used the key, and the last one
  // returns true in every case. Putting it earlier would leave the screen with a panel still open.
  BackKey::Dispatch({
      [this] { return m_common && m_common->KeyBackClicked(); },
      [this] {
        if (!IsSettingsShown()) return false;
        HideSettings();
        return true;
      },
      [] {
        BackKey::LeaveLanding();
        return true;
      },
  });
}
