// LandingLayer: the main menu — logo, PLAY, DAILY CHALLENGE, MORE APPS, the daily status tag,
// the settings panel and the mystery-picture badge.
#pragma once
#include <string>
#include <vector>

#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"

class CommonLayer;
class CrossPromo;
class MyButton;
class MySprite;

// Builder key of a daily game screen: its scene is the game screen of game type 1, tagged
// SceneGame like every game screen (the frame registers the builder).
constexpr int SceneDailyGame = 3;

// The status text shown while the daily challenge can be played.
extern std::string m_dailyReadyText;

class LandingLayer : public engine::Layer {
 public:
  // A new scene tagged 0 holding one landing screen.
  static engine::RefPtr<engine::Scene> scene();
  static engine::RefPtr<LandingLayer> create();

  LandingLayer();
  ~LandingLayer() override;
  const char* className() const override { return "LandingLayer"; }

  // Builds every element of the screen (called once by create).
  bool init();

  // Every button, icon and overlay of the screen reports here.
  void menuCallback(engine::Ref* sender);
  // Redraws the daily status tag (label, background, icon) with the text.
  void AddLayerLabel(const std::string& text);
  // The logo bounce, every 4 s.
  void AnimInterval(float dt);
  // The daily countdown, every second while it runs.
  void CheckTimeInterval(float dt);
  void ShowSettings();
  void HideSettings();
  void SetButtonText();
  // Records the start of the daily challenge and opens its game screen.
  void StartDaily();

  void OnResume(engine::Ref* sender);
  void OnInstall(engine::Ref* sender);
  void lifeBalanceChanged(engine::Ref* sender);

  void onEnter() override;
  void onExit() override;
  void onBackKey() override;

  // --- read by tests and the review sheet ---
  bool IsDailyNotReady() const { return m_dailyNotReady; }
  bool IsSettingsShown() const;
  engine::Node* StatusLabel() const { return m_statusLabel; }
  engine::Node* DailyGroup() const { return m_dailyGroup.get(); }
  engine::Node* SettingsPanel() const { return m_settingsPanel.get(); }
  const std::vector<engine::RefPtr<MyButton>>& SettingsButtons() const { return m_settingsButtons; }
  MyButton* PlayButton() const { return m_playButton.get(); }
  MyButton* DailyButton() const { return m_dailyButton.get(); }
  MyButton* MoreButton() const { return m_moreButton.get(); }
  MySprite* SettingsIcon() const { return m_settingsIcon.get(); }
  MySprite* CloseIcon() const { return m_closeIcon.get(); }
  MySprite* SpecialBadge() const { return m_specialBadge.get(); }
  engine::Node* MoreGamesBadge() const { return m_moreGamesBadge.get(); }
  engine::Node* Hand() const { return m_hand; }
  CommonLayer* Common() const { return m_common.get(); }

 private:
  // The special-picture badge's event toast.
  void ShowBadgeToast();
  bool m_badgeToastDue = false;  // the badge was tapped under the open settings panel
  void AddLogo();
  void AddButtons();
  void AddDailyGroup();
  void AddSpecialBadge();
  void PopIn(engine::Node* node, float delay, float duration);

  std::vector<engine::RefPtr<engine::Node>> m_logo;  // top half, then bottom half
  engine::RefPtr<CommonLayer> m_common;
  engine::RefPtr<CrossPromo> m_crossPromo;
  engine::RefPtr<MyButton> m_playButton, m_dailyButton, m_moreButton;
  engine::RefPtr<MySprite> m_settingsIcon, m_closeIcon, m_specialBadge;
  engine::RefPtr<engine::Node> m_moreGamesBadge;
  engine::RefPtr<engine::Layer> m_dailyGroup;
  engine::Node* m_statusLabel = nullptr;  // owned by the daily group
  engine::Node* m_hand = nullptr;         // owned by the daily group
  engine::RefPtr<engine::Layer> m_settingsPanel;
  std::vector<engine::RefPtr<MyButton>> m_settingsButtons;
  float m_d2 = 0;
  bool m_dailyNotReady = true;
  bool m_observing = false;
};
