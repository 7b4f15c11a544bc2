// Scenarios of the game screen over the automation protocol: a player solving puzzles 1 to 21 with
// the dialogs, lives and a failed daily challenge on the way, and a puzzle resumed after a restart.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "host/SavedKeys.h"
#include "support/AutomationClient.h"
#include "support/TempDir.h"

using automation::AutomationClient;
using automation::json;

namespace {

const std::vector<automation::CatalogueEntry>& Catalogue();

// Ordinary puzzles of the catalogue (special ids begin with "s").
size_t OrdinaryCount() {
  size_t n = 0;
  for (const auto& e : Catalogue()) n += e.id.empty() || e.id[0] != 's';
  return n;
}

const std::vector<automation::CatalogueEntry>& Catalogue() {
  static const auto entries = automation::ReadCatalogue(std::string(ZENTARO_SCENARIO_ASSETS) + "/pics.txt");
  return entries;
}

class GamePlay : public ::testing::Test {
 protected:
  std::unique_ptr<AutomationClient> Launch(const testsupport::TempDir& dir) {
    auto client = std::make_unique<AutomationClient>(
        ZENTARO_EXECUTABLE,
        std::vector<std::string>{"--headless", "--automation", "--size", "540x960", "--store",
                                 dir.file("settings.db"), "--main-folder", dir.path(), "--seed", "11",
                                 "--clock", "1700000000"},
        std::vector<std::string>{"XDG_DATA_HOME=" + dir.path()});
    EXPECT_TRUE(client->Ok({{"cmd", "setpref"}, {"key", "play_sfx"}, {"value", false}}));
    EXPECT_TRUE(client->Start().value("ok", false));
    client->Step(1.5);  // splash, then the landing screen moves in
    return client;
  }

  static std::string SceneClass(const json& tree) {
    if (tree.is_null() || tree["children"].empty()) return "";
    const json& top = tree["children"][0];
    return top["class"].is_string() ? top["class"].get<std::string>() : "";
  }

  // From the landing screen: PLAY, then (on the level list) the playable card's start arrow.
  void OpenGame(AutomationClient& c) {
    json tree = c.Scene();
    ASSERT_EQ(SceneClass(tree), "LandingLayer");
    c.TapNode(automation::FindButton(tree, "PLAY"));
    c.Step(1.0);
    tree = c.Scene();
    if (SceneClass(tree) == "PackLayer") {
      json start = automation::FindNode(tree, [](const json& n) {
        return n["shown"].get<bool>() && n["texture"].is_string() &&
               n["texture"].get<std::string>().find("start.png") != std::string::npos;
      });
      ASSERT_FALSE(start.is_null()) << "no playable card on the level list";
      c.TapNode(start);
      c.Step(1.0);
      tree = c.Scene();
    }
    ASSERT_EQ(SceneClass(tree), "GameLayer");
  }

  static bool HasText(const json& tree, const std::string& text) {
    return !automation::FindNode(tree, [&](const json& n) {
              return n["shown"].get<bool>() && n["text"].is_string() && n["text"] == text;
            }).is_null();
  }
  static int Pref(AutomationClient& c, const std::string& key) {
    json p = c.Prefs();
    return p.contains(key) && p[key].is_number_integer() ? p[key].get<int>() : -1;
  }
  static int Hearts(const json& tree) {
    int n = 0;
    automation::ForEachNode(automation::FindClass(tree, "GameLayer"), [&](const json& node) {
      if (node["shown"].get<bool>() && node["texture"].is_string() &&
          node["texture"].get<std::string>().find("heart.png") != std::string::npos)
        ++n;
    });
    return n;
  }
  static bool Scheduled(AutomationClient& c, int id) {
    for (const json& call : c.HostCalls())
      if (call["call"] == "ScheduleNotification" && call["args"][0] == id) return true;
    return false;
  }
};

}  // namespace

TEST_F(GamePlay, SolvesTwentyOnePuzzlesWithDialogsLivesAndADailyOnTheWay) {
  testsupport::TempDir dir;
  auto c = Launch(dir);
  OpenGame(*c);
  for (int puzzle = 1; puzzle <= 21; ++puzzle) {
    SCOPED_TRACE("puzzle " + std::to_string(puzzle));
    json tree = c->Scene();
    ASSERT_EQ(SceneClass(tree), "GameLayer");
    ASSERT_TRUE(HasText(tree, "Puzzle " + std::to_string(puzzle) + " / " + std::to_string(OrdinaryCount())));
    if (!automation::FindClass(tree, "DialogLayer")["children"].empty()) {
      // Puzzle 21 opens with the rating dialog; the back key closes it.
      ASSERT_EQ(puzzle, 21);
      c->Back();
      c->Step(0.5);
      EXPECT_TRUE(automation::FindClass(c->Scene(), "DialogLayer")["children"].empty());
    }
    if (puzzle == 3) {
      // Three wrong taps: the hearts go one by one and the out-of-lives panel opens.
      ASSERT_EQ(c->TapDecoys(Catalogue(), 3, 0.6), 3);
      tree = c->Scene();
      EXPECT_EQ(Pref(*c, "no_lives"), 0);
      EXPECT_EQ(Hearts(tree), 0);
      ASSERT_TRUE(HasText(tree, "You're out of lives."));
      EXPECT_TRUE(HasText(tree, "Time to next life"));
      // The first life of an empty stock comes back after 5 s on the first levels.
      c->ClockAdvance(6);
      c->Step(1.2);
      tree = c->Scene();
      EXPECT_FALSE(HasText(tree, "You're out of lives."));
      EXPECT_EQ(Pref(*c, "no_lives"), 1);
      EXPECT_EQ(Hearts(tree), 1);
    }
    ASSERT_TRUE(c->SolvePuzzle(Catalogue()));
    c->Step(2.0);
    tree = c->Scene();
    EXPECT_EQ(Pref(*c, "LevelNo"), puzzle + 1);
    if (puzzle == 10) {
      // The daily challenge is unlocked: an announcement, then straight back to the landing screen.
      ASSERT_TRUE(HasText(tree, "DAILY CHALLENGE UNLOCKED!"));
      c->TapNode(automation::FindButton(automation::FindClass(tree, "CrossPromo"), "CONTINUE"));
      c->Step(1.0);
      tree = c->Scene();
      ASSERT_EQ(SceneClass(tree), "LandingLayer");
      EXPECT_TRUE(Scheduled(*c, 2));
      // PLAY now opens the daily challenge; one wrong tap ends the attempt without spending a life.
      int lives = Pref(*c, "no_lives");
      c->TapNode(automation::FindButton(tree, "PLAY"));
      c->Step(1.0);
      tree = c->Scene();
      ASSERT_EQ(SceneClass(tree), "GameLayer");
      ASSERT_TRUE(HasText(tree, "DAILY CHALLENGE"));
      ASSERT_EQ(c->TapDecoys(Catalogue(), 1, 0.6), 1);
      c->Step(0.5);
      EXPECT_TRUE(HasText(c->Scene(), "Nearly, not quite!\nTry again tomorrow!"));
      c->Step(5.0);
      tree = c->Scene();
      ASSERT_EQ(SceneClass(tree), "LandingLayer");
      EXPECT_EQ(Pref(*c, "no_lives"), lives);
      OpenGame(*c);
      continue;
    }
    if (puzzle == 20) {
      ASSERT_TRUE(HasText(tree, "LEVEL UP!"));
      EXPECT_EQ(c->Prefs()["no_hints"], "3,2") << "one add-letter hint";
      c->TapNode(automation::FindButton(automation::FindClass(tree, "CrossPromo"), "CONTINUE"));
      c->Step(1.0);
      continue;
    }
    ASSERT_TRUE(HasText(tree, "CONTINUE")) << "the end-of-level panel";
    c->TapNode(automation::FindButton(automation::FindClass(tree, "EndLevelLayer"), "CONTINUE"));
    c->Step(1.0);
  }
  EXPECT_EQ(Pref(*c, "LevelNo"), 22);
  // Every key the game wrote on the way (levels, rewards, lives, the daily) is a row of the saved-key
  // table, with the table's kind.
  const json prefs = c->Prefs();
  for (const auto& item : prefs.items()) {
    const std::string& key = item.key();
    const json& value = item.value();
    const SavedKeys::Entry* row = SavedKeys::Find(key);
    ASSERT_NE(row, nullptr) << key << " is not in the saved-key table";
    const SavedKeys::Kind kind = value.is_boolean()          ? SavedKeys::Kind::Bool
                                 : value.is_number_integer() ? SavedKeys::Kind::Int
                                                             : SavedKeys::Kind::String;
    EXPECT_EQ(row->kind, kind) << key;
  }
  EXPECT_EQ(c->Quit(), 0);
}

TEST_F(GamePlay, AQuitPuzzleComesBackWithTheSameTilesPlayed) {
  testsupport::TempDir dir;
  std::vector<automation::Tile> before, beforeSlots;
  {
    auto c = Launch(dir);
    OpenGame(*c);
    // Puzzle 1 first, so that the one left open is an ordinary puzzle with lives at stake.
    ASSERT_TRUE(c->SolvePuzzle(Catalogue()));
    c->Step(2.0);
    c->TapNode(automation::FindButton(automation::FindClass(c->Scene(), "EndLevelLayer"), "CONTINUE"));
    c->Step(1.0);
    auto entry = c->OpenPuzzle(Catalogue());
    ASSERT_TRUE(entry.has_value());
    // One right tile (when that does not solve it already) and one wrong one, then quit mid-puzzle.
    json tree = c->Scene();
    for (const automation::Tile& t : automation::GameTiles(tree)) {
      if (entry->answers.size() < 2) break;
      if (t.colour == entry->answers[0] || t.colour == entry->answers.back()) {
        c->Tap(t.x, t.y);
        break;
      }
    }
    c->TapDecoys(Catalogue(), 1, 1.0);
    c->Step(1.0);
    before = automation::GameTiles(c->Scene());
    beforeSlots = automation::GameTiles(c->Scene(), true);
    EXPECT_EQ(c->Quit(), 0);
  }
  auto c = Launch(dir);
  OpenGame(*c);
  std::vector<automation::Tile> after = automation::GameTiles(c->Scene());
  ASSERT_EQ(after.size(), before.size());
  for (size_t i = 0; i < after.size(); ++i) {
    SCOPED_TRACE("tile " + std::to_string(i));
    EXPECT_EQ(after[i].colour, before[i].colour);
    EXPECT_NEAR(after[i].x, before[i].x, 0.5);
    EXPECT_NEAR(after[i].y, before[i].y, 0.5);
    // The eliminated decoy is hidden now (it had shrunk away before the quit).
    EXPECT_EQ(after[i].shown, before[i].shown && before[i].width > 0);
  }
  EXPECT_EQ(c->Quit(), 0);
}

TEST_F(GamePlay, TheColourNameSwitchPutsANameOnEveryTile) {
  testsupport::TempDir dir;
  auto c = Launch(dir);
  c->Step(1.0);
  json tree = c->Scene();
  json icon = automation::FindNode(tree, [](const json& n) {
    return n["shown"].get<bool>() && n["texture"].is_string() &&
           n["texture"].get<std::string>().find("settings.png") != std::string::npos;
  });
  ASSERT_FALSE(icon.is_null());
  c->TapNode(icon);
  c->Step(0.3);
  json off = automation::FindButton(c->Scene(), "COLOUR NAMES: OFF");
  ASSERT_FALSE(off.is_null()) << "the switch is off until the player turns it on";
  EXPECT_FALSE(c->Prefs().contains("colour_assist"));
  c->TapNode(off);
  c->Step(0.2);
  EXPECT_FALSE(automation::FindButton(c->Scene(), "COLOUR NAMES: ON").is_null());
  EXPECT_EQ(c->Prefs()["colour_assist"], true);
  c->Back();  // closes the panel
  c->Step(0.3);

  OpenGame(*c);
  tree = c->Scene();
  // The puzzle's answers show their own names, in capitals, each on one tile only.
  const int picNo = Pref(*c, "PicNo");
  ASSERT_GE(picNo, 1);
  std::vector<std::string> shown;
  automation::ForEachNode(automation::FindClass(tree, "GameLayer"), [&](const json& node) {
    if (node["shown"].get<bool>() && node["text"].is_string())
      shown.push_back(node["text"].get<std::string>());
  });
  const auto& entry = Catalogue()[size_t(picNo - 1)];
  std::ifstream file(std::string(ZENTARO_SCENARIO_ASSETS) + "/pics.txt");
  std::string line, names;
  while (std::getline(file, line))
    if (line.rfind(entry.id + "|", 0) == 0) names = line.substr(line.rfind('|') + 1);
  ASSERT_FALSE(names.empty()) << entry.id;
  std::stringstream list(names);
  for (std::string name; std::getline(list, name, ',');) {
    for (char& ch : name) ch = char(std::toupper(static_cast<unsigned char>(ch)));
    std::replace(name.begin(), name.end(), ' ', '\n');
    EXPECT_EQ(std::count(shown.begin(), shown.end(), name), 1) << name;
  }
  EXPECT_EQ(c->Quit(), 0);
}
