// EndLevelLayer: the panel over a solved puzzle — cheer, subtitle, title, reward lines, CONTINUE.
#pragma once
#include <functional>
#include <string>

#include "engine/Label.h"
#include "engine/Layer.h"
#include "model/MyGame.h"

class CatchAllLayer;
class MyButton;

// Result numbers reported to the owner.
enum EndLevelResult {
  EndLevelContinue = 0,       // CONTINUE pressed
  EndLevelLevelUp = 2,        // a group of ten completed (LevelNo mod 10 = 1, not 11)
  EndLevelDailyUnlocked = 4,  // LevelNo became 11
  EndLevelDailySolved = 5,
  EndLevelSpecialSolved = 6,
};

class EndLevelLayer : public engine::Layer {
 public:
  // The owner's callback: (the panel, the result number).
  using Callback = std::function<void(engine::Ref* sender, int result)>;
  // Touch priorities: the dimming sheet, and the CONTINUE button above it.
  static constexpr int kSheetPriority = -1;
  static constexpr int kButtonPriority = -2;

  static engine::RefPtr<EndLevelLayer> create(Callback callback);
  explicit EndLevelLayer(Callback callback);
  ~EndLevelLayer() override;
  const char* className() const override { return "EndLevelLayer"; }

  // Builds and animates the panel for the solved puzzle; reports 2, 4, 5 or 6 at once when due.
  void Show(const MyGame& game);
  void menuCallback(engine::Ref* sender);

  bool IsShown() const { return m_shown; }
  CatchAllLayer* Sheet() const { return m_sheet.get(); }
  engine::Label* Cheer() const { return m_cheer.get(); }
  engine::Label* Subtitle() const { return m_subtitle.get(); }
  engine::Label* Title() const { return m_title.get(); }
  engine::Node* RewardLine1() const { return m_line1.get(); }
  engine::Node* RewardLine2() const { return m_line2.get(); }
  MyButton* ContinueButton() const { return m_continue.get(); }

  static const char* const kCheers[5];

 private:
  Callback m_callback;
  bool m_shown = false;
  engine::RefPtr<CatchAllLayer> m_sheet;
  engine::RefPtr<engine::Label> m_cheer, m_subtitle, m_title;
  engine::RefPtr<engine::Node> m_line1, m_line2;
  engine::RefPtr<MyButton> m_continue;
};
