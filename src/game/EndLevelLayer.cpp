// EndLevelLayer: building and animating the panel over a solved puzzle, and its result numbers.
#include "game/EndLevelLayer.h"

#include "base/Globals.h"
#include "base/KestuUtil.h"
#include "base/MyLevel.h"
#include "base/Random48.h"
#include "engine/Actions.h"
#include "engine/Eases.h"
#include "engine/LabelBMFont.h"
#include "engine/LabelTTF.h"
#include "menus/CatchAllLayer.h"
#include "toolkit/Fonts.h"
#include "toolkit/MyButton.h"

using engine::RefPtr;
using engine::Vec2;

const char* const EndLevelLayer::kCheers[5] = {"AWESOME!", "GREAT WORK!", "GOOD JOB!", "AMAZING!",
                                               "WELL DONE!"};

namespace {

// A startScale of 0 keeps the label invisible until PopIn's delay is over.
RefPtr<engine::LabelTTF> PanelLabel(engine::Node* parent, const std::string& text, float size, Vec2 position,
                                    float startScale) {
  RefPtr<engine::LabelTTF> label = engine::LabelTTF::create(text, HeadlineFont(), size);
  label->setPosition(position);
  label->setScale(startScale);
  parent->addChild(label.get());
  return label;
}

// After delay, a jump to scale 2 and an elastic ease to the end scale over 1.5 s.
void PopIn(engine::Node* node, float delay, float period, float endScale) {
  // The near-zero duration makes the first scaling a jump, so the elastic ease starts from 2 and
  // shrinks to endScale.
  node->runAction(engine::Sequence::create(
      {engine::DelayTime::create(delay), engine::ScaleTo::create(0.00001f, 2.0f),
       engine::EaseElasticOut::create(engine::ScaleTo::create(1.5f, endScale), period)}));
}

// A line that waits, then slides in from the right edge to the centre.
RefPtr<engine::LabelBMFont> RewardLine(engine::Node* parent, const std::string& text, float y, float delay) {
  // Starts with its centre at 1.5 times Width, beyond the right edge, where it waits out the
  // delay.
  RefPtr<engine::LabelBMFont> line =
      KestuUtil::AddText(parent, text, "poetsen", Vec2(1.5f * Width, y), 0.6f * MyScaleFull, Vec2(0.5f, 0.5f),
                         RgbColor(205, 248, 204), 0);
  line->runAction(engine::Sequence::create(
      {engine::DelayTime::create(delay),
       engine::EaseOut::create(engine::MoveTo::create(0.2f, Vec2(Width / 2, y)), 1.5f)}));
  return line;
}

}  // namespace

RefPtr<EndLevelLayer> EndLevelLayer::create(Callback callback) {
  return engine::make<EndLevelLayer>(std::move(callback));
}

EndLevelLayer::EndLevelLayer(Callback callback) : m_callback(std::move(callback)) {}

EndLevelLayer::~EndLevelLayer() = default;

// Reads LevelNo after GameLayer::CheckWinInterval has called MyLevel::LevelUp, so the choices
// below depend on that order. The owner's callback can run from inside this call, before the
// sheet's fade has been started.
void EndLevelLayer::Show(const MyGame& game) {
  const float s = MyScaleFull;
  m_shown = true;
  // Added first, so the labels and the button lie over it. Its taps arrive in menuCallback, which
  // ignores them.
  m_sheet = CatchAllLayer::create(
      0, this, [this](engine::Ref* sender) { menuCallback(sender); }, kSheetPriority);
  addChild(m_sheet.get(), 0);
  KestuUtil::PlayEffect("win", 1.0f);

  // The draw advances the shared random generator by one step.
  m_cheer = PanelLabel(this, kCheers[RandomIndex(5)], 130 * s, Vec2(Width / 2, Height - 140 * s), 2.0f);
  m_cheer->runAction(engine::EaseElasticOut::create(engine::ScaleTo::create(1.5f, 1.0f), 0.8f));

  const char* subtitle =
      game.m_answers.size() == 1 ? "You've guessed the color." : "You've guessed the colors.";
  m_subtitle = PanelLabel(this, subtitle, 70 * s, Vec2(Width / 2, Height - 280 * s), 0.0f);
  PopIn(m_subtitle.get(), 0.1f, 0.9f, 1.0f);

  // On a screen of size class below 8 the title and the reward lines stand 100 s higher, the button 50 s.
  const float smallScreenShift = DeviceSize < 8 ? -100 * s : 0.0f;
  // The shift is negative and is subtracted below, which is what moves the lines up: at s = 1 on a
  // small screen the title stands at 670 + 100 = 770.
  const std::string title = game.m_pics ? game.m_pics->m_title : std::string();
  m_title = PanelLabel(this, title, 70 * s, Vec2(Width / 2, 670 * s - smallScreenShift), 0.0f);
  PopIn(m_title.get(), 0.2f, 0.9f, 1.2f);

  // The order of the tests matters. Daily and special puzzles come first, whatever LevelNo is, and
  // 11 must be tested before the general rule because 11 % 10 is 1 as well. With LevelNo 21 the
  // level-up result is chosen; with 14 the result stays -1.
  int result = -1;
  if (game.m_gameType == 1) {
    result = EndLevelDailySolved;
  } else if (!PicNoPlay.empty() && PicNoPlay[0] == 's') {
    result = EndLevelSpecialSolved;
  } else if (LevelNo == 11) {
    // Read and cleared by GameLayer::WinLevel, which then goes back two screens instead of opening
    // the next puzzle.
    JustUnlockedDaily = true;
    result = EndLevelDailyUnlocked;
  } else if (LevelNo % 10 == 1) {
    result = EndLevelLevelUp;
  }
  // With a result the owner takes over with its reward display, so neither reward lines nor
  // CONTINUE are built. Otherwise the player leaves the panel through CONTINUE.
  if (result >= 0) {
    if (m_callback) m_callback(this, result);
  } else {
    // LevelNo - 1 is taken as the number of puzzles done. If the first value of GetLevelBigNo is 2
    // and LevelNo is 14, this gives 20 - 13 = 7 more puzzles.
    int toGo = static_cast<int>(10 * MyLevel::GetLevelBigNo()[0]) - (LevelNo - 1);
    m_line1 = RewardLine(this, "Solve " + std::to_string(toGo) + " more puzzle" + (toGo == 1 ? "" : "s"),
                         570 * s - smallScreenShift, 0.5f);
    m_line2 = RewardLine(this, "for free hint!", 500 * s - smallScreenShift, 0.56f);

    m_continue = MyButton::create([this](engine::Ref* sender) { menuCallback(sender); },
                                  "button_rectangle_red.png", RgbColor(255, 255, 255), "", "CONTINUE",
                                  "fonts/museosans.fnt", 0.7f, 630 * s, 270 * s, kButtonPriority);
    if (m_continue) {
      // Starts below the bottom edge and rises once both reward lines have begun to slide in.
      m_continue->setPosition(Width / 2, -150 * s);
      addChild(m_continue.get(), 0);
      m_continue->runAction(engine::Sequence::create(
          {engine::DelayTime::create(0.7f),
           engine::EaseOut::create(
               engine::MoveTo::create(0.15f, Vec2(Width / 2, 350 * s - smallScreenShift / 2)), 1.5f)}));
    }
  }
  m_sheet->runAction(engine::FadeTo::create(0.2f, 210));
  KestuUtil::ShowGPlus();
}

void EndLevelLayer::menuCallback(engine::Ref* sender) {
  // Requiring a sender keeps a null one from matching m_continue, which is null whenever a result
  // was reported at once.
  if (sender && sender == m_continue.get() && m_callback) m_callback(this, EndLevelContinue);
}
