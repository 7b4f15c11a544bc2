// The promotion list and icons over a real loopback HTTP server: the list and icons arriving, and
// every fault of the server or of its data leaving the game as it was, without blocking a frame.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/Image.h"
#include "promo/PromoTest.h"

using namespace promotest;
using Server = testsupport::LoopbackHttpServer;

namespace {

class PromoNetwork : public PromoTest {
 protected:
  // Fetches the list from the given path and runs until every request is settled.
  void FetchFrom(const std::string& path) {
    CrossPromo::ResetList();
    CrossPromo::SetListUrl(m_server.Url(path));
    CrossPromo::GetCrossPromo();
    Settle();
  }
  // Bytes of a PNG of the given size.
  static std::string Png(int width, int height) {
    const std::string path =
        (std::filesystem::temp_directory_path() / ("zentaro_promo_" + std::to_string(width) + ".png"))
            .string();
    engine::Image(width, height).savePNG(path);
    std::ifstream in(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::remove(path.c_str());
    return bytes;
  }
};

TEST_F(PromoNetwork, TheListAndItsIconsArrive) {
  m_server.Set("/cross_android.txt", Server::Ok(SampleList()));
  ServeIcons();
  CrossPromo::GetCrossPromo();
  RunUntil([this] { return LoadedIcons() == 3; });
  EXPECT_EQ(AppIds(), (std::vector<std::string>{"tilebloom", "dotmeadow", "mosspath"}));
  EXPECT_EQ(LoadedIcons(), 3);
  EXPECT_EQ(m_posted["onCrossPromoLoaded"], 3);
  EXPECT_TRUE(m_log.has("cp1 Pct = 40 50 30"));
  EXPECT_EQ(VersionNameServer, "2.1.0");
  EXPECT_GT(AllApps[0].m_icon->width(), 0);
  for (const char* id : {"/tilebloom.jpg", "/dotmeadow.jpg", "/mosspath.jpg"})
    EXPECT_EQ(m_server.Requests(id), 1);
  // Once per process.
  CrossPromo::GetCrossPromo();
  Settle();
  EXPECT_EQ(m_server.Requests("/cross_android.txt"), 1);
}

TEST_F(PromoNetwork, TheNextGamesIconIsAskedFirst) {
  host().m_strings["AppsShown"] = "tilebloom,dotmeadow,";
  m_server.Set("/cross_android.txt", Server::Ok(SampleList()));
  ServeIcons();
  CrossPromo::GetCrossPromo();
  RunUntil([this] { return LoadedIcons() == 3; });
  EXPECT_EQ(NextAppNo, 2);
  EXPECT_EQ(LoadedIcons(), 3);
}

// Faults of the list's server: nothing is promoted and nothing else changes.
TEST_F(PromoNetwork, AFailedListLeavesEverythingAsItWas) {
  const std::filesystem::path file = std::filesystem::temp_directory_path() / "zentaro_promo_list.txt";
  {
    std::FILE* f = std::fopen(file.c_str(), "w");
    std::fputs(SampleList().c_str(), f);
    std::fclose(f);
  }
  struct Case {
    const char* what;
    Server::Reply reply;
  };
  const Case cases[] = {
      {"404", Server::Status(404)},
      {"500", Server::Status(500)},
      {"stall before the headers", Server::Stalled(Server::Stall::BeforeHeaders)},
      {"stall in the body", Server::Stalled(Server::Stall::MidBody, SampleList())},
      {"20 MB announced", Server::Huge(20u << 20, false)},
      {"20 MB chunked", Server::Huge(20u << 20, true)},
      {"redirect to a file", Server::Redirect("file://" + file.string())},
      {"endless redirects", Server::Redirect("/list")},
  };
  for (const Case& c : cases) {
    m_server.Set("/list", c.reply);
    m_log.clear();
    FetchFrom("/list");
    EXPECT_TRUE(AllApps.empty()) << c.what;
    EXPECT_TRUE(AppLookup.empty()) << c.what;
    EXPECT_EQ(StrAllApps, "") << c.what;
    EXPECT_EQ(PctStore, 0) << c.what;
    EXPECT_EQ(VersionNameServer, "") << c.what;
    EXPECT_EQ(m_log.countContaining("HttpClient: GET"), 1) << c.what;
  }
  std::filesystem::remove(file);
}

TEST_F(PromoNetwork, OddListBodies) {
  struct Case {
    const char* what;
    std::string body;
    std::vector<std::string> apps;
  };
  const Case cases[] = {
      {"garbage bytes", std::string("\x89PNG\r\n\x1a\n\xff\xfe||\x01\x02\x7f|\n|||\n\xc3\x28", 23), {}},
      {"only separators", "||||||\n|||||||||\n", {}},  // an empty id is skipped
      {"zero bytes only", std::string(4096, '\0'), {}},
      {"cut at the first zero byte",
       std::string("tilebloom|1|T|kestu.t|x|y\n\0mosspath|1|M|kestu.m|x|y\n", 52),
       {"tilebloom"}},
      {"empty", "", {}},
  };
  for (const Case& c : cases) {
    m_server.Set("/list", Server::Ok(c.body));
    FetchFrom("/list");
    EXPECT_EQ(AppIds(), c.apps) << c.what;
  }
}

TEST_F(PromoNetwork, ARedirectToAnotherLoopbackPathIsFollowed) {
  m_server.Set("/old", Server::Redirect("/cross_android.txt"));
  m_server.Set("/cross_android.txt", Server::Ok(SampleList()));
  FetchFrom("/old");
  EXPECT_EQ(AppIds().size(), 3u);
}

// Icons that fail are logged and dropped; the other icons and the list are untouched.
TEST_F(PromoNetwork, BadIconsAreDroppedAlone) {
  struct Case {
    const char* what;
    Server::Reply reply;
    const char* log;  // "" when only the client's failure line is expected
  };
  const Case cases[] = {
      {"not an image", Server::Ok("<html>not an icon</html>"), "cp1 icon dotmeadow not decoded"},
      {"empty body", Server::Ok(""), "cp1 icon dotmeadow not decoded"},
      {"absurd size", Server::Ok(Png(3000, 2)), "cp1 icon dotmeadow dropped: 3000 x 2"},
      {"404", Server::Status(404), "HttpClient: GET"},
      {"over the cap", Server::Huge(20u << 20, true), "HttpClient: GET"},
      {"stalled", Server::Stalled(Server::Stall::BeforeHeaders), "HttpClient: GET"},
  };
  for (const Case& c : cases) {
    ServeIcons();
    m_server.Set("/dotmeadow.jpg", c.reply);
    m_server.Set("/cross_android.txt", Server::Ok(SampleList()));
    m_log.clear();
    m_posted.clear();
    FetchFrom("/cross_android.txt");
    ASSERT_EQ(AllApps.size(), 3u) << c.what;
    EXPECT_TRUE(AllApps[0].m_loaded) << c.what;
    EXPECT_FALSE(AllApps[1].m_loaded) << c.what;
    EXPECT_EQ(AllApps[1].m_icon, nullptr) << c.what;
    EXPECT_TRUE(AllApps[2].m_loaded) << c.what;
    EXPECT_EQ(m_posted["onCrossPromoLoaded"], 2) << c.what;
    EXPECT_EQ(m_log.countContaining(c.log), 1) << c.what;
  }
}

TEST_F(PromoNetwork, AnIconForAListThatChangedMeanwhileIsDropped) {
  m_server.Set("/cross_android.txt", Server::Ok(SampleList()));
  ServeIcons();
  CrossPromo::GetCrossPromo();
  RunUntil([] { return !AllApps.empty(); });
  // The list is rebuilt without its first game before the icons are handled: indices shift.
  host().m_strings["AppsClicked"] = "tilebloom=E";
  CrossPromo::GetValidApps();
  Settle();
  EXPECT_EQ(AppIds(), (std::vector<std::string>{"dotmeadow", "mosspath"}));
  // Each icon went to its own game only (the first round's answers for shifted indices were dropped).
  for (const MyApp& app : AllApps) {
    ASSERT_TRUE(app.m_loaded) << app.m_id;
    EXPECT_EQ(app.m_icon->path(), "crosspromo/" + app.m_id + ".jpg");
  }
  EXPECT_GE(m_log.countContaining("dropped: the list changed"), 1);
}

// While the list's server stalls, frames go on: the answer is handled by the frame after it comes.
TEST_F(PromoNetwork, AStalledServerBlocksNoFrame) {
  m_client->shutdown();
  engine::HttpOptions options;  // default limits: only the release ends the stall
  m_client = std::make_unique<engine::HttpClient>(options);
  CrossPromo::SetHttpClient(m_client.get());
  m_server.Set("/cross_android.txt", Server::Stalled(Server::Stall::BeforeHeaders, SampleList()));
  CrossPromo::GetCrossPromo();
  EXPECT_EQ(director().stepFrames(120), 120);
  EXPECT_EQ(m_client->pendingCount(), 1u);
  EXPECT_TRUE(AllApps.empty());
  m_server.ReleaseStalls();
  RunUntil([] { return !AllApps.empty(); });
  EXPECT_EQ(AppIds().size(), 3u);
}

}  // namespace
