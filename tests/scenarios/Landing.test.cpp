// Scenarios of the landing screen and the level list over the automation protocol: a first launch
// down to a solved puzzle, the daily challenge opened from the landing screen, and the sound
// setting turned off and kept across a restart.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "support/AutomationClient.h"
#include "support/TempDir.h"

using automation::AutomationClient;
using automation::json;

namespace {

// Each test starts the game executable headless on its own temporary directory and drives it from
// outside: it taps nodes, steps the game's time, then reads the scene tree and the saved
// preferences back. The helpers search one snapshot of the tree, so a test fetches a new one after
// stepping, before it looks for the next screen or button. The fixture fixes the size, seed and
// clock, and writes preferences before the start to set up a state without playing up to it. A
// second launch on the same directory acts as a restart.
const std::vector<automation::CatalogueEntry>& Catalogue() {
  static const auto entries = automation::ReadCatalogue(std::string(ZENTARO_SCENARIO_ASSETS) + "/pics.txt");
  return entries;
}

// The screen is the root's first child. A missing tree or child gives an empty string, so the
// caller's comparison fails with a readable message. The key is checked first because operator[]
// on a const json must not be given an absent key.
std::string ScreenClass(const json& tree) {
  if (tree.is_null() || !tree.contains("children") || tree["children"].empty()) return "";
  const json& top = tree["children"][0];
  return top["class"].is_string() ? top["class"].get<std::string>() : "";
}

// Matches a visible node's whole text, not a part of it.
bool Shows(const json& tree, const std::string& text) {
  return !automation::FindNode(tree, [&](const json& n) {
            return n["shown"].get<bool>() && n["text"].is_string() && n["text"] == text;
          }).is_null();
}

// Matches any part of the texture path; the result is a null json when no visible node fits.
json ShownTexture(const json& tree, const std::string& part) {
  return automation::FindNode(tree, [&](const json& n) {
    return n["shown"].get<bool>() && n["texture"].is_string() &&
           n["texture"].get<std::string>().find(part) != std::string::npos;
  });
}

class LandingScenario : public ::testing::Test {
 protected:
  // Starts the game on the store, before the splash hands over; prefs are written first.
  std::unique_ptr<AutomationClient> Launch(const testsupport::TempDir& dir,
                                           const std::vector<std::pair<std::string, json>>& prefs) {
    // The store, the main folder and the data home all lie in the test's directory, so runs share
    // no state unless they are given the same directory.
    auto client = std::make_unique<AutomationClient>(
        ZENTARO_EXECUTABLE,
        std::vector<std::string>{"--headless", "--automation", "--size", "540x960", "--store",
                                 dir.file("settings.db"), "--main-folder", dir.path(), "--seed", "5",
                                 "--clock", "1700000000"},
        std::vector<std::string>{"XDG_DATA_HOME=" + dir.path()});
    for (const auto& [key, value] : prefs)
      EXPECT_TRUE(client->Ok({{"cmd", "setpref"}, {"key", key}, {"value", value}})) << key;
    // EXPECT is used because gtest's ASSERT macros return without a value and cannot stand in a
    // function that returns the client.
    EXPECT_TRUE(client->Start().value("ok", false));
    return client;
  }
};

TEST_F(LandingScenario, FreshStoreSplashLandingLevelListAndAPuzzleSolved) {
  testsupport::TempDir dir;
  auto c = Launch(dir, {{"play_sfx", false}});
  // A short step catches the splash while it is still up; the next one goes past it.
  c->Step(0.2);
  EXPECT_EQ(ScreenClass(c->Scene()), "SplashLayer");
  c->Step(2.0);
  json tree = c->Scene();
  ASSERT_EQ(ScreenClass(tree), "LandingLayer");
  EXPECT_TRUE(Shows(tree, "Complete Level 1 to unlock"));

  ASSERT_TRUE(c->TapNode(automation::FindButton(tree, "PLAY")).value("ok", false));
  c->Step(1.0);
  tree = c->Scene();
  ASSERT_EQ(ScreenClass(tree), "PackLayer");
  EXPECT_TRUE(Shows(tree, "0/10"));
  EXPECT_TRUE(Shows(tree, "Solve 10 puzzles to unlock"));

  json start = ShownTexture(tree, "start.png");
  ASSERT_FALSE(start.is_null());
  c->TapNode(start);
  c->Step(1.0);
  tree = c->Scene();
  ASSERT_EQ(ScreenClass(tree), "GameLayer");
  ASSERT_TRUE(c->SolvePuzzle(Catalogue()));
  c->Step(1.5);
  json panel = automation::FindClass(c->Scene(), "EndLevelLayer");
  ASSERT_FALSE(panel.is_null());
  EXPECT_TRUE(panel["shown"].get<bool>());
  EXPECT_EQ(c->Prefs()["LevelNo"], 2);
  EXPECT_EQ(c->Quit(), 0);
}

TEST_F(LandingScenario, DailyChallengeFromTheLandingScreenAtLevel11) {
  testsupport::TempDir dir;
  // Level 11 is the state after ten solved puzzles, set directly instead of played.
  auto c = Launch(dir, {{"play_sfx", false}, {"LevelNo", 11}});
  c->Step(2.5);
  json tree = c->Scene();
  ASSERT_EQ(ScreenClass(tree), "LandingLayer");
  EXPECT_TRUE(Shows(tree, "Claim your 10 hints"));
  EXPECT_FALSE(ShownTexture(tree, "hand.png").is_null());

  c->TapNode(automation::FindButton(tree, "DAILY CHALLENGE"));
  c->Step(1.0);
  tree = c->Scene();
  ASSERT_EQ(ScreenClass(tree), "GameLayer");
  EXPECT_TRUE(Shows(tree, "DAILY CHALLENGE"));
  json prefs = c->Prefs();
  // No tile has been played yet: opening the challenge is enough to record its start.
  EXPECT_TRUE(prefs.contains("StartDailyTime"));

  // Back on the landing screen the tag counts down to the next one.
  c->Back();
  c->Step(2.0);
  tree = c->Scene();
  ASSERT_EQ(ScreenClass(tree), "LandingLayer");
  EXPECT_FALSE(Shows(tree, "Claim your 10 hints"));
  // The wait is 12 h, and 1.0 s + 2.0 s have been stepped since the tap: 12h 00m 00s less 3 s is
  // 11h 59m 57s. A second either way is accepted for rounding.
  EXPECT_TRUE(Shows(tree, "11h 59m 57s") || Shows(tree, "11h 59m 56s") || Shows(tree, "11h 59m 58s"));
  EXPECT_EQ(c->Quit(), 0);
}

TEST_F(LandingScenario, SoundsTurnedOffInTheSettingsPanelStayOffAfterARestart) {
  testsupport::TempDir dir;
  {
    // No sound preference is written here, so the panel must show the default, which is on. The
    // enclosing block destroys this client before the second launch opens the same store.
    auto c = Launch(dir, {});
    c->Step(2.5);
    json tree = c->Scene();
    ASSERT_EQ(ScreenClass(tree), "LandingLayer");
    c->TapNode(ShownTexture(tree, "settings.png"));
    c->Step(0.3);
    tree = c->Scene();
    json sounds = automation::FindButton(tree, "SOUNDS: ON");
    ASSERT_FALSE(sounds.is_null());
    c->TapNode(sounds);
    c->Step(0.2);
    EXPECT_FALSE(automation::FindButton(c->Scene(), "SOUNDS: OFF").is_null());
    EXPECT_EQ(c->Prefs()["play_sfx"], false);
    c->Back();  // closes the panel
    c->Step(0.2);
    // The button is gone because the panel closed; the setting itself is unchanged.
    EXPECT_TRUE(automation::FindButton(c->Scene(), "SOUNDS: OFF").is_null());
    EXPECT_EQ(c->Quit(), 0);
  }
  // Again nothing is preset, so the value read below can only come from the store of the first
  // run.
  auto c = Launch(dir, {});
  c->Step(2.5);
  c->TapNode(ShownTexture(c->Scene(), "settings.png"));
  c->Step(0.3);
  EXPECT_FALSE(automation::FindButton(c->Scene(), "SOUNDS: OFF").is_null());
  EXPECT_EQ(c->Prefs()["play_sfx"], false);
  EXPECT_EQ(c->Quit(), 0);
}

}  // namespace

TEST_F(LandingScenario, LevelFarPastTheCatalogueShowsEveryCardSolvedAndStillOpensTheGame) {
  testsupport::TempDir dir;
  // A store a later version or a hand edit may leave: level past the catalogue, a garbled list of
  // finished puzzles, and a daily challenge played an hour ago (24 h wait) so that PLAY opens the list.
  const long gameClock = 1700000000L - 1356998400L;
  // The daily's start is saved as text in game-clock seconds: 1700000000 - 1356998400 = 343001600,
  // less 3600 gives "342998000". The finished list mixes empty items, a control character, a
  // number too big for 32 bits and a bare "s_" prefix.
  auto c = Launch(dir, {{"play_sfx", false},
                        {"LevelNo", 100000},
                        {"FinishedPics", ",,x\x01,,99999999999,s_"},
                        {"NoDailys", 4},
                        {"StartDailyTime", std::to_string(gameClock - 3600)}});
  c->Step(2.5);
  json tree = c->Scene();
  ASSERT_EQ(ScreenClass(tree), "LandingLayer");
  c->TapNode(automation::FindButton(tree, "PLAY"));
  c->Step(1.0);
  tree = c->Scene();
  ASSERT_EQ(ScreenClass(tree), "PackLayer");
  EXPECT_TRUE(Shows(tree, "All puzzles completed"));
  // Shows compares whole texts, so "All puzzles completed" does not count as a match here.
  EXPECT_FALSE(Shows(tree, "puzzles"));
  json title = automation::FindNode(
      tree, [](const json& n) { return n["shown"].get<bool>() && n["text"] == "Level 2"; });
  ASSERT_FALSE(title.is_null());
  c->TapNode(title);
  c->Step(1.0);
  EXPECT_EQ(ScreenClass(c->Scene()), "GameLayer");
  EXPECT_EQ(c->Quit(), 0);
}
