// GameLayer: the puzzle screen — picture, slots, tiles, hints, hearts, side buttons, its panels and play
// flow.
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/RgbColor.h"
#include "engine/Layer.h"
#include "engine/RenderTexture.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "model/MyGame.h"

class CommonLayer;
class CrossPromo;
class EndLevelLayer;
class MyButton;
class MySprite;
class NoLivesLayer;
namespace engine {
class LabelBMFont;
}

// Set once the new-version prompt was shown in this process.
extern bool PromptedNewVersion;

// Usage (the scene builder of screen 2):
//   KestuUtil::NextScene(GameLayer::scene(0).get(), TransitionMoveInRight);
class GameLayer : public engine::Layer {
 public:
  // A new scene tagged SceneGame holding one game screen of the game type (0 ordinary, 1 daily).
  static engine::RefPtr<engine::Scene> scene(GameType gameType);
  static engine::RefPtr<GameLayer> create(GameType gameType);

  GameLayer();
  ~GameLayer() override;
  const char* className() const override { return "GameLayer"; }

  // Builds every element of the screen for the game type (called once by create).
  virtual bool init(GameType gameType);

  void onEnter() override;
  void onEnterTransitionDidFinish() override;
  void onExit() override;
  void onBackKey() override;

  // --- layout ---
  // The steps of init, in order.
  void AddBackgrounds();
  void SetUpActionBar();
  void ComputePlayArea();
  void SetUpDailyBanner();
  void SetUpPuzzle();
  void SetUpOverlays();
  void SetUpLevelBar();
  void SetUpPic();
  void SetUpButtons();
  engine::RefPtr<MyButton> SetUpButton(const std::string& picture, engine::Vec2 position);
  void SetUpSlots();
  void SetUpTiles();
  engine::RefPtr<MySprite> GetTile(RgbColor colour);
  void ShowNoHints();
  void ShowNoLives();
  void DrawSlotsTiles();
  void ColorPicCurrent();
  void ColorPicLast();
  void SetUpGameFinished();
  // Credits regenerated lives and waits for the next one (seconds left + 1).
  void CheckLives();

  // --- play flow ---
  void tileCallback(engine::Ref* sender);
  // A right tile flies into slot k, its picture layer fades in, then the win and clue checks.
  void PlayTile(int tile, int slot);
  // With requireSolved false the puzzle is won as it stands (the skip).
  void CheckWin(bool requireSolved);
  void CheckWinInterval(float dt);
  void skipLevel();
  void HintAddLetter();
  void HintRemoveLetters();
  void NotEnoughHints(const std::string& kind);
  void menuCallback(engine::Ref* sender);
  // A panel's or the reward dialog's result number.
  void menuObjCallback(engine::Ref* sender, int result);
  void WinLevel();
  void ShowNextLevel(bool withTransition);
  void LoseLifeInterval();
  void CheckClue();
  void CheckUpdateMessages();
  void AnimInterval(float dt);
  void CheckTimeInterval(float dt);
  void CheckLevelBarInterval(float dt);
  // Share picture of the open puzzle: compose, save, upload.
  void PostScreenshot();

  // --- notifications ---
  void OnResume(engine::Ref* sender);
  void OnInstall(engine::Ref* sender);
  void hintBalanceChanged(engine::Ref* sender);
  void lifeBalanceChanged(engine::Ref* sender);
  void On_AWS_Upload(engine::Ref* sender);
  void ToastFinished(engine::Ref* sender);

  // Dot-separated parts compared as numbers from the left, a missing part counting as 0.
  static bool IsNewerVersion(const std::string& installed, const std::string& server);

  // --- read by tests, the review sheet and the share picture ---
  GameType GetGameType() const { return m_gameType; }
  MyGame* Game() const { return m_game.get(); }
  const std::vector<engine::RefPtr<MySprite>>& Tiles() const { return m_tiles; }
  const std::vector<engine::RefPtr<MySprite>>& Slots() const { return m_slots; }
  const std::map<int, engine::RefPtr<engine::Sprite>>& ColourLayers() const { return m_layers; }
  engine::Node* Picture() const { return m_picture.get(); }
  engine::Sprite* Frame() const { return m_frame.get(); }
  engine::Node* Hearts() const { return m_hearts.get(); }
  engine::Node* DailyBanner() const { return m_dailyBanner.get(); }
  engine::LabelBMFont* DailyCountdown() const { return m_dailyCountdown.get(); }
  engine::Sprite* Hand() const { return m_hand.get(); }
  engine::Sprite* DarkOverlay() const { return m_darkOverlay.get(); }
  engine::RenderTexture* LevelBar() const { return m_levelBar.get(); }
  float LevelBarFill() const { return m_levelBarFill; }
  bool IsLevelBarAnimating() const { return m_levelBarAnimating; }
  MyButton* HintAddButton() const { return m_hintAdd.get(); }
  MyButton* HintRemoveButton() const { return m_hintRemove.get(); }
  engine::LabelBMFont* HintAddCount() const { return m_hintAddCount.get(); }
  engine::LabelBMFont* HintRemoveCount() const { return m_hintRemoveCount.get(); }
  MyButton* BackButton() const { return m_back.get(); }
  MyButton* SideButton(const std::string& picture) const;
  MyButton* MoreGamesButton() const { return m_moreGames.get(); }
  EndLevelLayer* EndLevel() const { return m_endLevel.get(); }
  NoLivesLayer* NoLivesPanel() const { return m_noLives.get(); }
  CommonLayer* Common() const { return m_common.get(); }
  CrossPromo* Promo() const { return m_crossPromo.get(); }
  bool IsInputLocked() const { return m_inputLocked; }
  bool IsDailyFailed() const { return m_dailyFailed; }
  bool IsRewardPending() const { return m_rewardPending; }
  // Layout metrics: bar height, bar line offset, picture size, bottom height, hearts, picture and
  // slots offsets from the top, tile row heights.
  struct Metrics {
    float B = 0, b = 0, P = 0, F = 0, L = 0, C = 0, S = 0, R1 = 0, R2 = 0;
  };
  const Metrics& GetMetrics() const { return m_m; }

  // Touch priorities: side and hint buttons, tiles.
  static constexpr int kButtonPriority = 0;
  static constexpr int kTilePriority = 1;

 private:
  void AddHintButton(const std::string& picture, engine::Vec2 position, bool addLetter);
  // Colour-name assist: each colour tile shows its colour's name (only while the saved switch is on).
  void AddColourNames();
  static void AddColourName(MySprite* tile, const std::string& name, RgbColor colour);
  void StopWiggle();
  // Picture layer of an answer colour, or null.
  engine::Sprite* LayerOfColour(RgbColor colour) const;
  void Observe(const std::string& name, void (GameLayer::*handler)(engine::Ref*));

  GameType m_gameType = 0;
  bool m_ordinary = true;
  std::unique_ptr<MyGame> m_game;
  Metrics m_m;

  engine::RefPtr<engine::Layer> m_picture;
  engine::RefPtr<engine::Sprite> m_frame;
  std::map<int, engine::RefPtr<engine::Sprite>> m_layers;
  std::vector<engine::RefPtr<MySprite>> m_slots;
  std::vector<engine::RefPtr<MySprite>> m_tiles;
  engine::RefPtr<MyButton> m_hintAdd, m_hintRemove;
  engine::RefPtr<engine::LabelBMFont> m_hintAddCount, m_hintRemoveCount;
  std::vector<engine::RefPtr<MyButton>> m_wiggle;
  std::map<std::string, engine::RefPtr<MyButton>> m_sideButtons;
  engine::RefPtr<MyButton> m_back;
  engine::RefPtr<engine::Layer> m_hearts;
  engine::RefPtr<engine::Layer> m_dailyBanner;
  engine::RefPtr<engine::LabelBMFont> m_dailyCountdown;
  engine::RefPtr<engine::RenderTexture> m_levelBar;
  float m_levelBarFill = 0;
  bool m_levelBarAnimating = false;
  engine::RefPtr<engine::Sprite> m_hand;
  bool m_handPlaced = false;
  engine::RefPtr<engine::Sprite> m_darkOverlay;
  engine::RefPtr<EndLevelLayer> m_endLevel;
  engine::RefPtr<NoLivesLayer> m_noLives;
  engine::RefPtr<CommonLayer> m_common;
  engine::RefPtr<CrossPromo> m_crossPromo;
  engine::RefPtr<MyButton> m_moreGames;
  bool m_inputLocked = false;
  bool m_dailyFailed = false;
  bool m_rewardPending = false;
  bool m_winScheduled = false;
};

namespace GameState {
// Forgets the new-version prompt and the picture shares waiting for their results.
void Reset();
}  // namespace GameState
