// A game played far and then reset behaves as a fresh process: same scene tree, same saved values.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "engine/NodeTree.h"
#include "engine/ProcessState.h"
#include "game/EndLevelLayer.h"
#include "game/GameScreenTest.h"
#include "promo/CrossPromo.h"
#include "toolkit/MyButton.h"

using namespace gametest;

namespace {

// The node tree as text: every field the automation's dump shows, children indented.
void Write(const engine::NodeDump& n, int depth, std::ostringstream& out) {
  out << std::string(size_t(depth) * 2, ' ') << n.type << ' ' << n.className << " tag " << n.tag << " z "
      << n.z << (n.visible ? " v" : " -") << (n.shown ? "s" : "-") << " a" << n.opacity << ' '
      << engine::colorHex(n.color) << ' ' << n.texture.value_or("") << " \"" << n.text.value_or("") << "\" "
      << n.rect.origin.x << ',' << n.rect.origin.y << ',' << n.rect.size.width << ',' << n.rect.size.height
      << '\n';
  for (const engine::NodeDump& c : n.children) Write(c, depth + 1, out);
}

// A small window: the session draws a few thousand frames.
class ProcessReset : public GameScreenTest {
 protected:
  void SetUp() override { SetUpStage(540, 960, 5.0f); }

  // Plays ordinary puzzles from the level list until the puzzle of level `last` is on show, answering
  // every panel the way a player moving on would.
  void PlayTo(int last) {
    GameLayer* screen = Open(0);
    for (int guard = 0; guard < 200 && LevelNo < last; ++guard) {
      if (!screen) {  // the daily unlock went back to the landing screen
        screen = Open(0);
        continue;
      }
      Solve(screen);
      Step(0.5);
      if (screen->IsRewardPending() && screen->Promo()->ContinueButton()) {
        Step(1.7);
        Tap(screen->Promo()->ContinueButton());
      } else if (screen->EndLevel()->ContinueButton()) {
        Step(1.0);
        Tap(screen->EndLevel()->ContinueButton());
      }
      Step(0.5);
      screen = Screen();
    }
    EXPECT_GE(LevelNo, last);
  }

  // The same few inputs each time: three puzzles from the start, then the tree and the store.
  std::string Session() {
    PlayTo(4);
    Step(2.0);
    std::ostringstream out;
    if (current()) Write(engine::dumpNodeTree(*current()), 0, out);
    out << "stack " << Scenes.size() << " level " << LevelNo << " pic " << PicNo << '\n';
    for (const auto& [k, v] : host().m_strings) out << "s " << k << '=' << v << '\n';
    for (const auto& [k, v] : host().m_ints) out << "i " << k << '=' << v << '\n';
    for (const auto& [k, v] : host().m_bools) out << "b " << k << '=' << v << '\n';
    return out.str();
  }

  // As a new process starts: the whole process state put back, an empty store, the fixture's set-up.
  void StartAgain() {
    testsupport::ClearStage();
    host().Reset();
    m_toasts.clear();
    m_log.clear();
    SetUpStage(540, 960, 5.0f);
  }
};

TEST_F(ProcessReset, AGamePlayedToPuzzle25ThenResetMatchesAFreshStart) {
  const std::string fresh = Session();
  ASSERT_NE(fresh.find("GameLayer"), std::string::npos) << fresh.substr(0, 2000);

  StartAgain();
  PlayTo(25);
  ASSERT_EQ(LevelNo, 25);  // the daily challenge was unlocked on the way, at level 11
  const std::string far = Session();
  EXPECT_NE(far, fresh);

  StartAgain();
  EXPECT_EQ(Session(), fresh);
}

}  // namespace
