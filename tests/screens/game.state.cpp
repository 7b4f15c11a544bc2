// The game screen's review states: a half-solved puzzle, level 1 with the hand, a daily challenge,
// the end-of-level panel plain and with a reward dialog, the out-of-lives panel, the colour-name assist and
// the all-done screen.
#include <string>
#include <vector>

#include "base/Globals.h"
#include "base/KestuUtil.h"
#include "base/MyLevel.h"
#include "game/GameLayer.h"
#include "host/SavedKeys.h"
#include "model/MyPics.h"
#include "screens/ReviewHarness.h"
#include "toolkit/MySprite.h"
#include "toolkit/SceneStack.h"

namespace {

// The first puzzle of the catalogue with this many answer colours (1-based), else puzzle 1.
int PuzzleWithAnswers(size_t count) {
  for (size_t i = 0; i < AllPics.size(); ++i)
    if (AllPics[i]->m_answers.size() == count) return static_cast<int>(i + 1);
  return 1;
}

// Opens the game screen as the level list would (landing and level list below it).
GameLayer* Open(GameType type, int level, int picNo) {
  LevelNo = level;
  PicNo = picNo;
  SceneStack::Push(SceneLanding, TransitionMoveInRight);
  if (type == 0) SceneStack::Push(ScenePack, TransitionMoveInRight);
  engine::RefPtr<engine::Scene> scene = GameLayer::scene(type);
  KestuUtil::NextScene(scene.get(), TransitionNone);
  return scene->getChildrenCount() ? dynamic_cast<GameLayer*>(scene->getChildren()[0]) : nullptr;
}

// Plays tiles through the screen's own tap handler.
void Play(GameLayer* screen, bool answers, size_t count) {
  if (!screen || !screen->Game()) return;
  for (size_t i = 0; i < screen->Tiles().size() && count > 0; ++i) {
    const MyTile& tile = screen->Game()->m_tiles[i];
    if (tile.m_answer != answers || tile.m_played || !tile.m_enabled) continue;
    screen->tileCallback(screen->Tiles()[i].get());
    --count;
  }
}

REVIEW_STATE("game-half-solved", [](review::Stage& stage) {
  GameLayer* screen = Open(0, 23, PuzzleWithAnswers(4));
  stage.Step(0.7);
  Play(screen, true, 2);
  Play(screen, false, 1);
  stage.Step(1.0);
});

REVIEW_STATE("game-level1-hand", [](review::Stage& stage) {
  Open(0, 1, 1);
  stage.Step(0.7);
});

REVIEW_STATE("game-daily", [](review::Stage& stage) {
  MyLevel::SetStartDailyTime();
  GameLayer* screen = Open(1, 15, 1);
  stage.Step(0.7);
  Play(screen, true, 1);
  stage.Step(1.0);
});

REVIEW_STATE("game-end-level", [](review::Stage& stage) {
  GameLayer* screen = Open(0, 14, PuzzleWithAnswers(2));
  stage.Step(0.7);
  Play(screen, true, 8);
  stage.Step(2.5);
});

REVIEW_STATE("game-end-level-reward", [](review::Stage& stage) {
  GameLayer* screen = Open(0, 20, PuzzleWithAnswers(3));
  stage.Step(0.7);
  Play(screen, true, 8);
  stage.Step(2.5);
});

REVIEW_STATE("game-no-lives", [](review::Stage& stage) {
  MyLevel::SetNoLives(0);
  Open(0, 25, PuzzleWithAnswers(2));
  stage.Step(2.0);
});

// The colour-name assist on a close-coloured puzzle: every tile, placed or not, names its colour.
REVIEW_STATE("game-colour-names", [](review::Stage& stage) {
  stage.host->m_bools["colour_assist"] = true;
  GameLayer* screen = Open(0, 33, PuzzleWithAnswers(5));
  stage.Step(0.7);
  Play(screen, true, 2);
  stage.Step(1.0);
});

// Every puzzle finished, the open specials too (an unsolved one would be played instead), and the
// rating prompt already answered (level 401 would open it over the all-done text).
REVIEW_STATE("game-all-done", [](review::Stage& stage) {
  for (const auto& special : SpecialPics) FinishedPics::Append(special->m_id);
  SavedKeys::Set(SavedKeys::RateApp, "Ignore");
  Open(0, static_cast<int>(AllPics.size()) + 1, -1);
  stage.Step(0.7);
});

}  // namespace
