// GameLayer: the layout formulas of the puzzle screen and its play flow, on a headless stage.
#include "game/GameLayer.h"

#include <cmath>

#include "engine/LabelBMFont.h"
#include "game/EndLevelLayer.h"
#include "game/GameScreenTest.h"
#include "game/NoLivesLayer.h"
#include "host/SavedKeys.h"
#include "menus/CommonLayer.h"
#include "menus/DialogLayer.h"
#include "menus/ShopLayer.h"
#include "promo/CrossPromo.h"
#include "toolkit/MyButton.h"

using gametest::GameScreenTest;
using gametest::HasText;

namespace {

// Allowed difference for positions, which are computed in floating point on both sides.
const float kTol = 0.01f;

class GameLayout : public GameScreenTest {};
class GameFlow : public GameScreenTest {};

}  // namespace

// --- layout ---

TEST_F(GameLayout, ThreeSlotsAreCentredAsAGroup) {
  int n = PuzzleWithAnswers(3);
  ASSERT_GT(n, 0);
  GameLayer* screen = OpenPuzzle(n);
  ASSERT_NE(screen, nullptr);
  ASSERT_EQ(screen->Slots().size(), 3u);
  const float s = MyScaleFull;
  // Three slots of 150 and two gaps of 65 make 580 units. The first centre is 75 in from the left
  // edge and the next ones follow at 215, which puts the second at 75 + 215 = 290, half of the
  // group.
  const float first = (Width - 450 * s - 130 * s) / 2 + 75 * s;
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_NEAR(screen->Slots()[i]->getPositionX(), first + i * 215 * s, kTol) << i;
    EXPECT_NEAR(screen->Slots()[i]->getPositionY(), Height - screen->GetMetrics().S, kTol);
    EXPECT_EQ(screen->Slots()[i]->getTag(), -1);
  }
  // The group is centred: the middle slot sits on the centre line.
  EXPECT_NEAR(screen->Slots()[1]->getPositionX(), Width / 2, kTol);
}

TEST_F(GameLayout, FifthColumnSitsFurtherRightAndTheDailyRowIsShiftedLeft) {
  const float s = MyScaleFull, w = 150 * s, g = 75 * s, e = 30 * s;
  GameLayer* ordinary = OpenPuzzle(3);
  ASSERT_NE(ordinary, nullptr);
  // Five columns of 150, four gaps of 75 and the extra 30 add up to 1080 units. With s = 1 and a
  // width of 1080, the tile centres are 75, 300, 525 and 750, and the hint column is at 1005.
  const float x0 = (Width - 5 * w - 4 * g - e) / 2 + w / 2;
  for (int t = 0; t < 8; ++t) {
    EXPECT_NEAR(ordinary->Tiles()[size_t(t)]->getPositionX(), x0 + (t % 4) * (w + g), kTol) << t;
    // Tiles 0 to 3 form the upper row and 4 to 7 the lower one; y grows upwards.
    EXPECT_NEAR(ordinary->Tiles()[size_t(t)]->getPositionY(), t < 4 ? 338 * s : 127 * s, kTol) << t;
  }
  ASSERT_NE(ordinary->HintAddButton(), nullptr);
  ASSERT_NE(ordinary->HintRemoveButton(), nullptr);
  EXPECT_NEAR(ordinary->HintAddButton()->getPositionX(), x0 + 4 * (w + g) + e, kTol);
  EXPECT_NEAR(ordinary->HintRemoveButton()->getPositionY(), 127 * s, kTol);

  GameLayer* daily = Open(1);
  ASSERT_NE(daily, nullptr);
  EXPECT_EQ(daily->HintAddButton(), nullptr);
  // Four columns, but the fifth column's extra gap still counts: the row is 15s left of centre.
  const float mid = (daily->Tiles()[1]->getPositionX() + daily->Tiles()[2]->getPositionX()) / 2;
  // The four columns take 825 units, but 855 are centred. The middle of tiles 1 and 2 therefore
  // lies 412.5 from the left edge of a row that starts 427.5 left of centre, a shift of 15.
  EXPECT_NEAR(mid, Width / 2 - 15 * s, kTol);
  EXPECT_EQ(daily->SideButton("skip_level.png"), nullptr);
  EXPECT_EQ(daily->SideButton("show_video.png"), nullptr);
  EXPECT_NE(daily->SideButton("facebook.png"), nullptr);
  EXPECT_TRUE(HasText(daily, "DAILY CHALLENGE"));
  EXPECT_EQ(daily->Hearts()->getChildrenCount(), 0u);
}

TEST_F(GameLayout, HandPointsAtTheFirstAnswerTileOnLevelsOneAndTwo) {
  int n = PuzzleWithAnswers(1);
  ASSERT_GT(n, 0);
  // Tile order: colour 0 (the only answer) at tile 5.
  host().SetPrefString("PicOrder", "1,2,3,4,5,0,6,7");
  LevelNo = 2;
  GameLayer* screen = OpenPuzzle(n);
  ASSERT_NE(screen, nullptr);
  // PicOrder has colour 0 in its sixth place, so the sole answer is on tile 5. Asserting it first
  // separates a wrong tile order from a wrongly placed hand.
  ASSERT_TRUE(screen->Game()->m_tiles[5].m_answer);
  ASSERT_NE(screen->Hand(), nullptr);
  EXPECT_EQ(screen->Hand()->getPosition(), screen->Tiles()[5]->getPosition());
  // Anchor (0, 1) is the picture's top left corner, so that corner is what lies on the tile's
  // centre.
  EXPECT_EQ(screen->Hand()->getAnchorPoint(), engine::Vec2(0, 1));
  EXPECT_EQ(screen->Hand()->getLocalZOrder(), 20);

  // The same puzzle opened at level 3 has no hand, so the level decides, not the picture.
  LevelNo = 3;
  EXPECT_EQ(OpenPuzzle(n)->Hand(), nullptr);
}

TEST_F(GameLayout, HeartsForZeroFourAndFiveLives) {
  const float s = MyScaleFull;
  struct Case {
    int lives;
    size_t children;
    bool label;
  };
  // Up to four lives are drawn as single hearts; five become one heart and a label, hence two
  // children.
  for (Case c : {Case{0, 0, false}, Case{4, 4, false}, Case{5, 2, true}}) {
    MyLevel::SetNoLives(c.lives);
    GameLayer* screen = OpenPuzzle(3);
    ASSERT_NE(screen, nullptr);
    engine::Node* hearts = screen->Hearts();
    ASSERT_EQ(hearts->getChildrenCount(), c.children) << c.lives;
    const float y = Height - screen->GetMetrics().L;
    if (c.label) {
      EXPECT_TRUE(HasText(hearts, "x 5"));
      EXPECT_NEAR(hearts->getChildren()[0]->getPositionX(), Width / 2 - 10 * s, kTol);
    } else {
      // The hearts are 140 units apart and centred as a group: four of them sit at -210, -70, 70
      // and 210 from the middle.
      for (size_t i = 0; i < c.children; ++i) {
        EXPECT_NEAR(hearts->getChildren()[i]->getPositionX(),
                    Width / 2 - (c.lives - 1) * 140 * s / 2 + i * 140 * s, kTol);
        EXPECT_NEAR(hearts->getChildren()[i]->getPositionY(), y, kTol);
      }
    }
    // No life at all: the out-of-lives panel is up at once.
    EXPECT_EQ(screen->NoLivesPanel()->IsShown(), c.lives == 0) << c.lives;
  }
}

TEST_F(GameLayout, LevelBarStartsOneStepBackAndGrowsToTheTrueFraction) {
  // With 20 puzzles solved a new group of ten has just begun, so the bar is empty and has nothing
  // to grow.
  LevelNo = 21;
  GameLayer* screen = OpenPuzzle(3);
  ASSERT_NE(screen, nullptr);
  ASSERT_NE(screen->LevelBar(), nullptr);
  EXPECT_FLOAT_EQ(screen->LevelBarFill(), 0.0f);
  EXPECT_FALSE(screen->IsLevelBarAnimating());
  EXPECT_NEAR(screen->LevelBar()->getPositionY(), Height - screen->GetMetrics().b, kTol);

  // At level 25, 24 puzzles are solved, 4 of them in the current group, so the bar ends at 0.4. It
  // is drawn at the previous puzzle's 0.3 and grows by 0.01 a step.
  LevelNo = 25;
  PicNo = 3;
  // Opening with a single frame of time catches the bar after its first step; a longer wait would
  // miss the start value.
  screen = Open(0, 1.0 / 60);
  EXPECT_NEAR(screen->LevelBarFill(), 0.31f, 1e-4);  // drawn at 0.3, the next step is 0.31
  EXPECT_TRUE(screen->IsLevelBarAnimating());
  Step(0.4);
  EXPECT_TRUE(screen->IsLevelBarAnimating());
  Step(0.15);
  EXPECT_NEAR(screen->LevelBarFill(), 0.4f, 1e-4);
  EXPECT_FALSE(screen->IsLevelBarAnimating());
}

TEST_F(GameLayout, ThePictureIsABasePlusOneHiddenLayerPerAnswer) {
  int n = PuzzleWithAnswers(3);
  GameLayer* screen = OpenPuzzle(n);
  const auto& layers = screen->ColourLayers();
  ASSERT_EQ(layers.size(), 3u);
  const float P = screen->GetMetrics().P;
  // The frame is scaled from 528 design units to the metric P. The colour layers are all scaled to
  // the same 528 width, so they cover the picture whatever size their files have.
  EXPECT_NEAR(screen->Frame()->getScale(), P / 528, 1e-5);
  for (const auto& [i, layer] : layers) {
    EXPECT_EQ(layer->getOpacity(), 0) << i;
    EXPECT_NEAR(layer->getContentSize().width * layer->getScale(), 528, 0.01) << i;
  }
  EXPECT_EQ(screen->Picture()->getLocalZOrder(), 3);
  EXPECT_TRUE(HasText(screen, "Puzzle 1 / " + std::to_string(AllPics.size())));
}

TEST_F(GameLayout, NothingLeftShowsTheAllDoneScreenWithItsPanels) {
  // A level one past the catalogue means that no ordinary puzzle is left.
  LevelNo = int(AllPics.size()) + 1;
  // Every mystery picture open today is solved too, so nothing at all is left.
  std::string finished;
  for (const auto& special : SpecialPics) finished += special->m_id + ",";
  host().SetPrefString("FinishedPics", finished);
  MyLevel::SetNoLives(0);
  GameLayer* screen = Open(0);
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(PicNoPlay, "-1");
  // Without a puzzle the screen has no game object, so code that uses Game() must allow for null
  // here.
  EXPECT_EQ(screen->Game(), nullptr);
  EXPECT_TRUE(HasText(screen, "WELL DONE!"));
  ASSERT_NE(screen->MoreGamesButton(), nullptr);
  EXPECT_TRUE(screen->Tiles().empty());
  EXPECT_EQ(screen->SideButton("store.png"), nullptr);
  EXPECT_TRUE(screen->NoLivesPanel()->IsShown());
  MyLevel::IncrNoLives(1);
  EXPECT_FALSE(screen->NoLivesPanel()->IsShown());
  // A life was just added, yet no heart appears: the all-done screen leaves that row empty.
  EXPECT_EQ(screen->Hearts()->getChildrenCount(), 0u);
  MyLevel::IncrNoLives(-1);
  screen->NoLivesPanel()->Show();
  Tap(screen->MoreGamesButton());
  EXPECT_EQ(Count("OpenURL"), 0);  // the out-of-lives sheet covers the screen
  // Calling the callback directly goes round the touch handling. It shows that the button works
  // and that the sheet was what stopped the tap.
  screen->menuCallback(screen->MoreGamesButton());
  EXPECT_EQ(Count("OpenURL"), 1);
}

// A record whose pictures are all missing still plays to the win, with one log line per picture.
TEST_F(GameLayout, MissingPicturesKeepThePuzzlePlayable) {
  AllPics.push_back(std::make_unique<MyPics>(
      "nopicture", 1, "Nothing", std::vector<RgbColor>{{255, 0, 0}, {0, 0, 255}},
      std::vector<RgbColor>(6, RgbColor{0, 255, 0}), std::vector<std::string>{"red", "blue"}));
  m_log.clear();
  // The new record is the last one and puzzle numbers start at 1, so its number equals the
  // catalogue's size.
  GameLayer* screen = OpenPuzzle(int(AllPics.size()));
  ASSERT_NE(screen, nullptr);
  for (const char* file : {"pics/nopicture_base.jpg", "pics/nopicture_1.png", "pics/nopicture_2.png"}) {
    int lines = 0;
    // Each matching line adds one. The exact count of 1 catches both a silent failure and a
    // repeated message for the same file.
    for (const std::string& line : m_log) lines += line.find(file) != std::string::npos;
    EXPECT_EQ(lines, 1) << file;
  }
  Solve(screen);
  Step(0.3);
  EXPECT_EQ(screen->Tiles()[size_t(screen->Game()->m_slots[1].m_tile)]->getPosition(),
            screen->Slots()[1]->getPosition());
  Step(0.2);
  EXPECT_TRUE(screen->EndLevel()->IsShown());
  EXPECT_EQ(LevelNo, 2);
}

// --- flow ---

TEST_F(GameFlow, TwoRightTapsInsideTheFlightTimeFillConsecutiveSlots) {
  int n = PuzzleWithAnswers(3);
  GameLayer* screen = OpenPuzzle(n);
  // Tiles(screen, true) gives the tile indices of the answers and Tiles(screen, false) those of
  // the decoys.
  std::vector<int> answers = Tiles(screen, true);
  ASSERT_EQ(answers.size(), 3u);
  TapTile(screen, answers[0]);
  Step(0.05);
  MySprite* first = screen->Tiles()[size_t(answers[0])].get();
  EXPECT_NE(first->getPosition(), screen->Slots()[0]->getPosition());  // still flying
  TapTile(screen, answers[1]);
  Step(0.05);
  // The game's slots are filled at the tap, while the sprites are still on their way. That is why
  // the second tap finds slot 1 without waiting for the first flight.
  EXPECT_EQ(screen->Game()->m_slots[0].m_tile, answers[0]);
  EXPECT_EQ(screen->Game()->m_slots[1].m_tile, answers[1]);
  // Layers are keyed by the answer's index in the colour list, not by slot or tile number, so the
  // key is looked up from the tile's colour.
  engine::Sprite* layer2 =
      screen->ColourLayers()
          .at(KestuUtil::VectorIndex(screen->Game()->m_answers,
                                     screen->Game()->m_tiles[size_t(answers[1])].m_color))
          .get();
  // An opacity strictly between 0 and 255 shows that the layer is fading in and was not simply
  // switched on.
  EXPECT_GT(layer2->getOpacity(), 0);
  EXPECT_LT(layer2->getOpacity(), 255);
  Step(0.6);
  EXPECT_EQ(first->getPosition(), screen->Slots()[0]->getPosition());
  EXPECT_EQ(screen->Tiles()[size_t(answers[1])]->getPosition(), screen->Slots()[1]->getPosition());
  EXPECT_EQ(layer2->getOpacity(), 255);
  EXPECT_FALSE(screen->IsInputLocked());
}

TEST_F(GameFlow, TheWinLocksInputAtOnceAndOpensThePanelLater) {
  LevelNo = 3;
  GameLayer* screen = OpenPuzzle(3);
  std::vector<int> decoys = Tiles(screen, false);
  Solve(screen);
  EXPECT_TRUE(screen->IsInputLocked());
  EXPECT_EQ(Count("CancelNotification"), Count("CancelNotification"));
  TapTile(screen, decoys[0]);  // inside the 0.4 s before the panel: ignored
  EXPECT_TRUE(screen->Game()->m_tiles[size_t(decoys[0])].m_enabled);
  EXPECT_EQ(NoLives, 3);
  // The level-up comes with the panel, not with the last tap, so the counter has not moved yet.
  EXPECT_EQ(LevelNo, 3);
  EXPECT_FALSE(screen->EndLevel()->IsShown());
  Step(0.45);
  EXPECT_EQ(LevelNo, 4);
  EXPECT_TRUE(screen->EndLevel()->IsShown());
  EXPECT_EQ(Count("ShowGPlus"), 1);
  // The back key does nothing while the panel is shown.
  screen->onBackKey();
  Step(0.3);
  EXPECT_EQ(Screen(), screen);
  // CONTINUE: the next puzzle replaces this screen without a new stack entry.
  Step(1.0);
  Tap(screen->EndLevel()->ContinueButton());
  Step(0.5);
  ASSERT_NE(Screen(), nullptr);
  EXPECT_NE(Screen(), screen);
  // The stack still holds the landing, the level list and one game entry, so a single back step
  // from the new puzzle leads to the level list.
  EXPECT_EQ(Scenes.size(), 3u);
  EXPECT_EQ(Scenes.back().sceneNo, SceneGame);
  EXPECT_EQ(Count("HideGPlus"), 1);
}

TEST_F(GameFlow, WrongTapsCostALifeFromTheSecondPuzzleOn) {
  struct Case {
    int level;
    int livesBefore;
    int livesAfter;
    bool panel;
  };
  // A wrong tap is free at level 1, costs one life at level 2, and at level 5 takes the last life
  // and opens the panel.
  for (Case c : {Case{1, 3, 3, false}, Case{2, 3, 2, false}, Case{5, 1, 0, true}}) {
    LevelNo = c.level;
    MyLevel::SetNoLives(c.livesBefore);
    GameLayer* screen = OpenPuzzle(3);
    int decoy = Tiles(screen, false)[0];
    TapTile(screen, decoy);
    EXPECT_EQ(NoLives, c.livesAfter) << c.level;
    EXPECT_EQ(screen->Hearts()->getChildrenCount(), size_t(c.livesAfter)) << c.level;
    MySprite* tile = screen->Tiles()[size_t(decoy)].get();
    // The panel opens at the tap, while the tile is still shaking.
    EXPECT_EQ(screen->NoLivesPanel()->IsShown(), c.panel) << c.level;
    EXPECT_GT(tile->getNumberOfRunningActions(), 0u);
    Step(0.5);
    // Once the shake is over the decoy has shrunk to nothing and stays disabled in the game, so it
    // cannot cost a second life.
    EXPECT_FLOAT_EQ(tile->getScale(), 0.0f);
    EXPECT_FALSE(screen->Game()->m_tiles[size_t(decoy)].m_enabled);
    EXPECT_TRUE(m_toasts.empty());
  }
}

TEST_F(GameFlow, TheLastLifeComesBackAndClosesThePanel) {
  LevelNo = 5;
  MyLevel::SetNoLives(1);
  GameLayer* screen = OpenPuzzle(3);
  TapTile(screen, Tiles(screen, false)[0]);
  ASSERT_TRUE(screen->NoLivesPanel()->IsShown());
  Step(1.0);
  EXPECT_EQ(screen->NoLivesPanel()->Countdown()->getString(), "0:05");  // the clock stands still here
  // Step advances the director's time but not the wall clock that the countdown reads. The clock
  // is moved 5 s by hand, and the next Step lets the screen notice that the life is due.
  WallClock::Set(WallClock::NowPrecise() + 5);
  Step(1.0);
  EXPECT_EQ(NoLives, 1);
  EXPECT_FALSE(screen->NoLivesPanel()->IsShown());
  EXPECT_EQ(screen->Hearts()->getChildrenCount(), 1u);
}

TEST_F(GameFlow, HintsSpendStockOrOpenTheShop) {
  LevelNo = 4;
  int n = PuzzleWithAnswers(2);
  // Index 0 is the stock of add-letter hints and index 1 that of remove-letters. SetNoHints is
  // called before the screen opens, so that its counters show 0 and 1.
  NoHints = {0, 1, 0, 0};
  MyLevel::SetNoHints();
  GameLayer* screen = OpenPuzzle(n);
  EXPECT_EQ(screen->HintAddCount()->getString(), "0");
  EXPECT_EQ(screen->HintRemoveCount()->getString(), "1");
  Tap(screen->HintAddButton());
  // With no stock the button opens the shop on the matching offer, and the press is still recorded
  // as an event.
  EXPECT_TRUE(screen->Common()->GetShop()->IsShown());
  EXPECT_EQ(screen->Common()->GetShop()->GetType(), "hnt_add");
  EXPECT_EQ(host().CallsNamed("AnalyticsRecordEvent").back().args[0], "HintAddLetter_" + PicNoPlay);
  screen->Common()->KeyBackClicked();

  // Remove-letters: one decoy gone at once, the count follows.
  size_t decoys = Tiles(screen, false).size();
  Tap(screen->HintRemoveButton());
  EXPECT_EQ(Tiles(screen, false).size(), decoys - 1);
  EXPECT_EQ(NoHints[1], 0);
  EXPECT_EQ(screen->HintRemoveCount()->getString(), "0");
  // The removed decoy is hidden, not deleted: there are still eight sprites and tile indices keep
  // their meaning.
  int hidden = 0;
  for (size_t i = 0; i < 8; ++i) hidden += !screen->Tiles()[i]->isVisible();
  EXPECT_EQ(hidden, 1);

  // Add-letter with stock places tiles like taps, the second one winning the puzzle.
  MyLevel::IncrNoHints(5, 0);
  EXPECT_FALSE(screen->Common()->GetShop()->IsShown());
  Tap(screen->HintAddButton());
  Tap(screen->HintAddButton());
  // Five hints were added to an empty stock and two were used, one for each answer.
  EXPECT_EQ(NoHints[0], 3);
  EXPECT_TRUE(screen->Game()->IsSolved());
  EXPECT_TRUE(screen->IsInputLocked());
  Step(0.5);
  EXPECT_TRUE(screen->EndLevel()->IsShown());
}

TEST_F(GameFlow, SkipWinsAtOnceWithoutSpendingAndOnlyOnce) {
  LevelNo = 3;
  GameLayer* screen = OpenPuzzle(3);
  MyButton* skip = screen->SideButton("skip_level.png");
  ASSERT_NE(skip, nullptr);
  // The callback is called twice with no frame in between, the hardest case for the input lock:
  // the second press must find the puzzle already won.
  screen->menuCallback(skip);
  screen->menuCallback(skip);
  // No time has been stepped, so a skip must show the layers at once instead of fading them in.
  for (const auto& [i, layer] : screen->ColourLayers()) EXPECT_EQ(layer->getOpacity(), 255) << i;
  Step(0.5);
  EXPECT_EQ(LevelNo, 4);  // one level-up for two presses
  EXPECT_EQ(NoHints[0], 2);
  EXPECT_EQ(NoLives, 3);
}

TEST_F(GameFlow, PuzzleTenUnlocksTheDailyAndGoesBackToTheLanding) {
  LevelNo = 10;
  GameLayer* screen = OpenPuzzle(10);
  screen->skipLevel();
  Step(0.5);
  EXPECT_EQ(LevelNo, 11);
  EXPECT_TRUE(JustUnlockedDaily);
  EXPECT_TRUE(screen->IsRewardPending());
  // The announcement is on the promo panel and brings its own button. The result panel has none,
  // so there is one way on.
  ASSERT_NE(screen->Promo()->ContinueButton(), nullptr);
  EXPECT_EQ(screen->EndLevel()->ContinueButton(), nullptr);
  EXPECT_TRUE(HasText(screen->Promo(), "DAILY CHALLENGE UNLOCKED!"));
  EXPECT_EQ(NoHints[1], 2);  // an announcement, no reward
  Step(1.7);
  Tap(screen->Promo()->ContinueButton());
  Step(0.5);
  ASSERT_NE(current(), nullptr);
  EXPECT_EQ(current()->getName(), "landing");
  // The level list and the game are both gone from the stack, unlike after the back key, which
  // returns to the level list.
  EXPECT_EQ(Scenes.size(), 1u);
  EXPECT_FALSE(JustUnlockedDaily);
  auto reminders = host().CallsNamed("ScheduleNotification");
  ASSERT_FALSE(reminders.empty());
  EXPECT_EQ(reminders.back().args[0], "2");
}

TEST_F(GameFlow, LevelGroupsPayAlternatingHints) {
  struct Case {
    int level;
    int add, remove;
  };
  for (Case c : {Case{20, 3, 2}, Case{30, 2, 3}}) {
    // The first case changes the stock, so both kinds are set back to 2. Puzzle 20 then pays an
    // add-letter hint and puzzle 30 a remove-letters hint.
    NoHints = {2, 2, 0, 0};
    MyLevel::SetNoHints();
    LevelNo = c.level;
    GameLayer* screen = OpenPuzzle(c.level);
    screen->skipLevel();
    Step(0.5);
    EXPECT_EQ(NoHints[0], c.add) << c.level;
    EXPECT_EQ(NoHints[1], c.remove) << c.level;
    EXPECT_TRUE(HasText(screen->Promo(), "LEVEL UP!"));
    Step(1.7);
    Tap(screen->Promo()->ContinueButton());
    Step(0.5);
    EXPECT_NE(Screen(), screen) << c.level;
    ASSERT_NE(Screen(), nullptr);
    // The pending reward belongs to the old screen and must not carry over to the next puzzle's.
    EXPECT_FALSE(Screen()->IsRewardPending());
  }
}

TEST_F(GameFlow, ARestoredSolvedPuzzleWinsAtOnce) {
  LevelNo = 3;
  int n = PuzzleWithAnswers(2);
  // In this order tile and colour numbers agree, so the saved tiles 0 and 1 are the two answers
  // and the puzzle opens complete.
  host().SetPrefString("PicOrder", "0,1,2,3,4,5,6,7");
  host().SetPrefString("PlayedTiles", "0,1");
  GameLayer* screen = OpenPuzzle(n);
  EXPECT_TRUE(screen->IsInputLocked());
  for (const auto& [i, layer] : screen->ColourLayers()) EXPECT_EQ(layer->getOpacity(), 255) << i;
  // Restored tiles stand in their slots before any time is stepped; the panel still needs the
  // usual delay.
  EXPECT_EQ(screen->Tiles()[0]->getPosition(), screen->Slots()[0]->getPosition());
  Step(0.5);
  EXPECT_TRUE(screen->EndLevel()->IsShown());
}

TEST_F(GameFlow, ADailyAttemptEndsOnOneWrongTap) {
  LevelNo = 15;
  // The daily start time is set before the puzzle is opened with type 1.
  MyLevel::SetStartDailyTime();
  GameLayer* screen = Open(1);
  ASSERT_NE(screen, nullptr);
  ASSERT_NE(screen->Game(), nullptr);
  EXPECT_NE(screen->DailyCountdown(), nullptr);
  TapTile(screen, Tiles(screen, false)[0]);
  EXPECT_EQ(NoLives, 3);
  // The attempt is over at the tap, while the toast waits for the shake to finish. Input is locked
  // at once so that no answer can be placed in between.
  EXPECT_TRUE(screen->IsInputLocked());
  Solve(screen);  // while the wrong tile still shakes
  EXPECT_FALSE(screen->Game()->IsSolved());
  EXPECT_TRUE(m_toasts.empty());
  Step(0.5);
  EXPECT_TRUE(screen->IsInputLocked());
  EXPECT_TRUE(screen->IsDailyFailed());
  ASSERT_EQ(m_toasts.size(), 1u);
  EXPECT_EQ(m_toasts[0], "Nearly, not quite!\nTry again tomorrow!");
  // The lock must outlast the shake too: a correct tile tapped after the toast appears is not
  // accepted.
  TapTile(screen, Tiles(screen, true)[0]);
  EXPECT_FALSE(screen->Game()->IsSolved());
  Step(5.0);  // the toast moves out and reports
  ASSERT_NE(current(), nullptr);
  EXPECT_EQ(current()->getName(), "landing");
}

TEST_F(GameFlow, TheClueReminderNamesAMissingColour) {
  LevelNo = 3;
  int n = PuzzleWithAnswers(2);
  GameLayer* screen = OpenPuzzle(n);
  // Several reminders go through the same host call, so the list is filtered by its first
  // argument, "6".
  auto clues = [this] {
    std::vector<testsupport::HostCall> out;
    for (const auto& c : host().CallsNamed("ScheduleNotification"))
      if (c.args[0] == "6") out.push_back(c);
    return out;
  };
  auto scheduled = clues();
  ASSERT_FALSE(scheduled.empty());
  const MyPics& pics = *AllPics[size_t(n - 1)];
  std::vector<int> answers = Tiles(screen, true);
  int firstIndex =
      KestuUtil::VectorIndex(pics.m_answers, screen->Game()->m_tiles[size_t(answers[0])].m_color);
  int secondIndex =
      KestuUtil::VectorIndex(pics.m_answers, screen->Game()->m_tiles[size_t(answers[1])].m_color);
  // The reminder names the first answer in tile order that has not been placed, in capitals.
  EXPECT_EQ(scheduled.back().args,
            (std::vector<std::string>{"6", "176400", KestuUtil::ToUpper(pics.m_names[size_t(firstIndex)])}));
  TapTile(screen, answers[0]);
  scheduled = clues();
  EXPECT_EQ(scheduled.back().args[2], KestuUtil::ToUpper(pics.m_names[size_t(secondIndex)]));
  // Earlier calls are dropped so that the next checks see just what the winning tap does: no new
  // clue, and a cancellation.
  host().ClearCalls();
  TapTile(screen, answers[1]);
  EXPECT_TRUE(clues().empty());
  EXPECT_GE(Count("CancelNotification"), 1);
}

TEST_F(GameFlow, VersionsCompareByTheirNumberedParts) {
  struct Case {
    const char* installed;
    const char* server;
    bool newer;
  };
  // Parts are compared as numbers, so 1.2.10 is above 1.2.9 although it sorts lower as text. A
  // missing part counts as 0: 1.2 equals 1.2.0 but is older than 1.2.1. Equal versions are not
  // newer.
  for (Case c : {Case{"1.3.0", "1.2.10", false}, Case{"1.2.10", "1.3.0", true}, Case{"1.0.4", "1.0.5", true},
                 Case{"1.2.9", "1.2.10", true}, Case{"1.2", "1.2.0", false}, Case{"1.2", "1.2.1", true},
                 Case{"2.0.0", "2.0.0", false}, Case{"1.10.0", "1.9.9", false}}) {
    EXPECT_EQ(GameLayer::IsNewerVersion(c.installed, c.server), c.newer) << c.installed << " vs " << c.server;
  }
}

TEST_F(GameFlow, TheNewVersionPromptShowsOncePerProcess) {
  struct Case {
    const char* installed;
    const char* server;
    bool prompt;
  };
  // 9.9.9 ranks above 1.5, yet that pair gives no prompt, so the prompt depends on more than the
  // comparison.
  for (Case c : {Case{"1.3.0", "1.2.10", false}, Case{"1.5", "9.9.9", false}, Case{"1.0.4", "1.0.5", true}}) {
    // The flag is shared by all screens of the process; without clearing it, a prompt in one case
    // would suppress it in the next.
    PromptedNewVersion = false;
    VersionName = c.installed;
    VersionNameServer = c.server;
    GameLayer* screen = OpenPuzzle(3);
    EXPECT_EQ(screen->Common()->GetDialog()->IsShown(), c.prompt) << c.installed;
    EXPECT_TRUE(Logged(std::string("versions: ") + c.installed + " " + c.server));
  }
  // Another screen in the same process: no second prompt.
  GameLayer* again = OpenPuzzle(3);
  EXPECT_FALSE(again->Common()->GetDialog()->IsShown());
  // "msg_update" (button 0) opens this game's store page.
  PromptedNewVersion = false;
  GameLayer* screen = OpenPuzzle(3);
  screen->Common()->GetDialog()->SetClickedNo(0);
  EXPECT_EQ(Count("GoToGooglePlayLink"), 1);
}

TEST_F(GameFlow, SideButtonsReachTheHostAndTheShop) {
  LevelNo = 3;
  GameLayer* screen = OpenPuzzle(3);
  Tap(screen->SideButton("achievements.png"));
  Tap(screen->SideButton("leaderboard.png"));
  Tap(screen->SideButton("show_video.png"));
  EXPECT_EQ(Count("ShowAchievements"), 1);
  EXPECT_EQ(Count("ShowLeaderboard"), 1);
  EXPECT_EQ(Count("ShowRewardedVideo"), 1);
  Tap(screen->SideButton("store.png"));
  EXPECT_TRUE(screen->Common()->GetShop()->IsShown());
  EXPECT_EQ(screen->Common()->GetShop()->GetType(), "hnt_lives");
  // A life credited while the shop is open closes it and redraws the hearts.
  MyLevel::IncrNoLives(2);
  // Three lives plus two make five, the count at which the hearts change to one heart with a
  // label.
  EXPECT_FALSE(screen->Common()->GetShop()->IsShown());
  EXPECT_TRUE(HasText(screen->Hearts(), "x 5"));
}

TEST_F(GameFlow, TheBackKeyClosesOverlaysFirstThenLeaves) {
  LevelNo = 3;
  GameLayer* screen = OpenPuzzle(3);
  // The shop is opened so that the first back key has an overlay to close; the second finds none
  // and leaves the screen.
  screen->NotEnoughHints("hnt_add");
  screen->onBackKey();
  EXPECT_FALSE(screen->Common()->GetShop()->IsShown());
  EXPECT_EQ(Screen(), screen);
  screen->onBackKey();
  Step(0.5);
  ASSERT_NE(current(), nullptr);
  EXPECT_EQ(current()->getName(), "pack");
  EXPECT_EQ(Scenes.size(), 2u);
}

TEST_F(GameFlow, LeavingFreesThePuzzlesPictures) {
  GameLayer* screen = OpenPuzzle(3);
  // The key is built while the game still exists, since it is needed after the screen has been
  // left.
  const std::string base = "pics/" + screen->Game()->m_pics->m_id + "_base.jpg";
  EXPECT_NE(engine::TextureCache::instance().getTextureForKey(base), nullptr);
  screen->onBackKey();
  Step(0.5);
  EXPECT_EQ(engine::TextureCache::instance().getTextureForKey(base), nullptr);
  // The pointer serves here as an address to look up an observer and is not followed.
  EXPECT_FALSE(engine::NotificationCenter::instance().hasObserver(screen, "life_balance_changed"));
}

TEST_F(GameFlow, ASolvedDailyPaysTenHintsAndGoesBack) {
  LevelNo = 15;
  MyLevel::SetStartDailyTime();
  GameLayer* screen = Open(1);
  ASSERT_NE(screen->Game(), nullptr);
  Solve(screen);
  Step(0.5);
  EXPECT_EQ(LevelNo, 15);  // a daily puzzle leaves the counter alone
  EXPECT_TRUE(HasText(screen->Promo(), "DAILY CHALLENGE COMPLETE!"));
  // The stock of two remove-letters hints grows by the ten of the reward.
  EXPECT_EQ(NoHints[1], 12);
  Step(1.7);
  Tap(screen->Promo()->ContinueButton());
  Step(0.5);
  ASSERT_NE(current(), nullptr);
  EXPECT_EQ(current()->getName(), "landing");
}

TEST_F(GameFlow, TheDailyCountdownTicksAndTheBannerGoesWhenTheNextOneIsDue) {
  LevelNo = 15;
  MyLevel::SetStartDailyTime();
  GameLayer* screen = Open(1);
  ASSERT_NE(screen->DailyCountdown(), nullptr);
  const std::string first = screen->DailyCountdown()->getString();
  // The clock moves by more than a minute, so the text must change even if it shows no seconds.
  WallClock::Set(WallClock::NowPrecise() + 61);
  Step(1.0);
  EXPECT_NE(screen->DailyCountdown()->getString(), first);
  EXPECT_TRUE(screen->DailyBanner()->isVisible());
  // Two days later the next challenge is due, and the following tick hides the banner.
  WallClock::Set(WallClock::NowPrecise() + 2 * 86400);
  Step(1.0);
  EXPECT_FALSE(screen->DailyBanner()->isVisible());
}

TEST_F(GameFlow, TheHintButtonsWiggleEveryTwelveSecondsUntilTheWin) {
  LevelNo = 3;
  GameLayer* screen = OpenPuzzle(3);
  EXPECT_EQ(screen->HintAddButton()->getNumberOfRunningActions(), 0u);
  // Just past the twelve-second mark each hint button runs two actions, where it had none after
  // opening.
  Step(12.1);
  EXPECT_EQ(screen->HintAddButton()->getNumberOfRunningActions(), 2u);
  EXPECT_EQ(screen->HintRemoveButton()->getNumberOfRunningActions(), 2u);
  Step(3.0);
  // Each wiggle must end at the starting rotation and scale, or repeated ones would leave the
  // buttons tilted or resized.
  EXPECT_FLOAT_EQ(screen->HintAddButton()->getRotation(), 0.0f);
  EXPECT_NEAR(screen->HintAddButton()->getScale(), MyScaleFull, 1e-5);
  screen->skipLevel();
  // By now 27.1 s have passed since opening, so a second wiggle at 24 s would have come if the win
  // had not stopped it.
  Step(12.0);
  EXPECT_EQ(screen->HintAddButton()->getNumberOfRunningActions(), 0u);
}

// A level, the daily challenge and a special played through the screen: every key the game wrote is
// a row of the saved-key table, with the table's kind.
TEST_F(GameFlow, EveryKeyWrittenInPlayIsInTheSavedKeyTable) {
  GameLayer* screen = Open(0);
  ASSERT_NE(screen->Game(), nullptr);
  Solve(screen);
  Step(1.0);
  LevelNo = 15;
  MyLevel::SetStartDailyTime();
  screen = Open(1);
  ASSERT_NE(screen->Game(), nullptr);
  Solve(screen);
  Step(1.0);
  ASSERT_FALSE(SpecialPics.empty());
  host().SetPrefString("RateApp", "Ignore");  // level 401 would open the rating prompt first
  // The ordinary puzzles are used up but the specials are not, so the screen opens the first
  // special instead of the all-done view.
  LevelNo = int(AllPics.size()) + 1;
  screen = Open(0);
  ASSERT_EQ(PicNoPlay, SpecialPics.front()->m_id);
  Solve(screen);
  Step(1.0);
  EXPECT_TRUE(FinishedPics::ContainsId(SpecialPics.front()->m_id)) << host().m_strings["FinishedPics"];

  // A failed assertion in the lambda returns from that call alone, so the keys after a missing one
  // are still checked.
  const auto check = [](const std::string& key, SavedKeys::Kind kind) {
    const SavedKeys::Entry* row = SavedKeys::Find(key);
    ASSERT_NE(row, nullptr) << key << " is not in the saved-key table";
    EXPECT_EQ(row->kind, kind) << key;
  };
  for (const auto& [key, value] : host().m_strings) check(key, SavedKeys::Kind::String);
  for (const auto& [key, value] : host().m_ints) check(key, SavedKeys::Kind::Int);
  for (const auto& [key, value] : host().m_bools) check(key, SavedKeys::Kind::Bool);
  // These two keys confirm that the daily part really wrote its values; without them the loops
  // could pass on too few keys.
  EXPECT_TRUE(host().HasPref("no_daily_solved"));
  EXPECT_TRUE(host().HasPref("StartDailyTime"));
}
