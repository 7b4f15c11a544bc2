// NoLivesLayer: the out-of-lives panel — countdown to the next life, GET LIVES!, and back when a daily waits.
#pragma once
#include <functional>

#include "engine/Label.h"
#include "engine/Layer.h"

class CatchAllLayer;
class MyButton;

// Result numbers reported to the owner.
enum NoLivesResult {
  NoLivesGetLives = 3,  // GET LIVES!
  NoLivesBack = 7,      // the back button (daily challenge open)
};

class NoLivesLayer : public engine::Layer {
 public:
  // The owner's callback: (the panel, the result number).
  using Callback = std::function<void(engine::Ref* sender, int result)>;
  static constexpr int kSheetPriority = -1;
  static constexpr int kButtonPriority = -2;

  static engine::RefPtr<NoLivesLayer> create(Callback callback);
  explicit NoLivesLayer(Callback callback);
  ~NoLivesLayer() override;
  const char* className() const override { return "NoLivesLayer"; }

  void Show();
  // Removes everything shown and stops the countdown.
  void Hide();
  // One countdown step: hides the panel once a life is back.
  void CheckTimeRemaining(float dt);
  void menuCallback(engine::Ref* sender);

  bool IsShown() const { return m_shown; }
  engine::Label* Countdown() const { return m_countdown.get(); }
  MyButton* GetLivesButton() const { return m_getLives.get(); }
  MyButton* BackButton() const { return m_back.get(); }

 private:
  Callback m_callback;
  bool m_shown = false;
  engine::RefPtr<CatchAllLayer> m_sheet;
  engine::RefPtr<engine::Label> m_countdown;
  engine::RefPtr<MyButton> m_getLives, m_back;
};
