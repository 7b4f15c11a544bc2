// Scenario of the promotion list over the automation protocol: the desktop executable fetches the list
// named by --promo-url from a loopback server, logs its percentages, decodes the icons, and pays the
// lives of a promoted game installed after the player opened its store page.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "support/AutomationClient.h"
#include "support/LoopbackHttpServer.h"

using automation::AutomationClient;
using automation::json;
using Server = testsupport::LoopbackHttpServer;

namespace {

std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

int Count(const std::vector<std::string>& lines, const std::string& part) {
  int n = 0;
  for (const auto& l : lines) n += l.find(part) != std::string::npos;
  return n;
}

TEST(Promotion, TheListFromPromoUrlArrivesWithItsIconsAndAnInstallPaysThreeLives) {
  Server server;
  ASSERT_NE(server.Port(), 0);
  server.Set("/lists/cross_android.txt", Server::Ok("zentaro|9.9.9|Zentaro|kestu.zentaro|x|y|40|50|30\n"
                                                    "tilebloom|1.2.0|Tile Bloom|kestu.tilebloom|x|y|||\n"
                                                    "dotmeadow|2.0.1|Dot Meadow|kestu.dotmeadow|x|y|||\n"
                                                    "mosspath|1.0.4|Moss Path|kestu.mosspath|x|y|||\n"));
  for (const char* id : {"tilebloom", "dotmeadow", "mosspath"})
    server.Set(std::string("/lists/") + id + ".jpg",
               Server::Ok(ReadBytes(std::string(ZENTARO_SCENARIO_ASSETS) + "/crosspromo/" + id + ".jpg")));

  std::string tmpl = (std::filesystem::temp_directory_path() / "zentaro-promo-XXXXXX").string();
  ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
  const std::string dir = tmpl;
  {
    AutomationClient game(
        ZENTARO_EXECUTABLE,
        {"--headless", "--automation", "--size", "540x960", "--store", dir + "/settings.db", "--main-folder",
         dir, "--seed", "3", "--promo-url", server.Url("/lists/cross_android.txt")},
        {"XDG_DATA_HOME=" + dir});
    ASSERT_TRUE(game.Ok({{"cmd", "setpref"}, {"key", "play_sfx"}, {"value", false}}));
    // The player opened Tile Bloom's store page from the game in an earlier run.
    ASSERT_TRUE(game.Ok({{"cmd", "setpref"}, {"key", "AppsClicked"}, {"value", "tilebloom=C"}}));
    ASSERT_TRUE(game.Ok({{"cmd", "setpref"}, {"key", "no_lives"}, {"value", 1}}));
    const auto started = std::chrono::steady_clock::now();
    ASSERT_TRUE(game.Start().value("ok", false));

    // The list and icons come over the network in real time while frames run.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (Count(game.AllLog(), "cp1 icon ") < 3 && std::chrono::steady_clock::now() < deadline) {
      game.Step(0.1);
      game.Log();
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // A whole-process figure (printed, not asserted): from the start command to the last icon decoded,
    // to the resolution of the 0.1 s steps.
    std::printf(
        "start to last icon: %.0f ms\n",
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count());
    const auto& log = game.AllLog();
    EXPECT_EQ(Count(log, "cp1 Pct = 40 50 30"), 1);
    for (const char* id : {"tilebloom", "dotmeadow", "mosspath"})
      EXPECT_EQ(Count(log, std::string("cp1 icon ") + id + " "), 1) << id;
    EXPECT_EQ(server.Requests("/lists/cross_android.txt"), 1);

    // Tile Bloom is installed now; the host reports the install.
    ASSERT_TRUE(game.Ok({{"cmd", "hostconfig"}, {"installed", json::array({"kestu.tilebloom"})}}));
    ASSERT_TRUE(game.Callback("CPlusOnInstall", json::array()).value("ok", false));
    game.Step(2.0);
    const json prefs = game.Prefs();
    EXPECT_EQ(prefs.value("AppsClicked", ""), "tilebloom=E");
    EXPECT_EQ(prefs.value("no_lives", 0), 4);
    bool dialog = false;
    automation::ForEachNode(game.Scene(), [&](const json& n) {
      if (n["text"].is_string() && n["text"] == "FREE LIVES!") dialog = true;
    });
    EXPECT_TRUE(dialog);
    // Reported again: paid once.
    ASSERT_TRUE(game.Callback("CPlusOnResume", json::array()).value("ok", false));
    game.Step(2.0);
    EXPECT_EQ(game.Prefs().value("no_lives", 0), 4);
    EXPECT_EQ(game.Quit(), 0);
  }
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
}

}  // namespace
