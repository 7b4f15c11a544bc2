// The HTTP client against file:// URLs and the shared loopback server of the tests.
#include "engine/HttpClient.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/MainThreadQueue.h"
#include "support/LoopbackHttpServer.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Runs HttpClient requests against local files and a loopback server whose routes are set up
// before each test. A request is started with get, its response is queued on the process-wide
// MainThreadQueue, and the callback runs only when the test drains that queue. The fetch helper
// does this waiting and draining for the success and failure tables; the shutdown tests handle the
// queue themselves, because they check that callbacks not yet delivered are dropped.
class HttpClientTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The queue outlives a single test, so callbacks left by an earlier one could otherwise run
    // here with dangling references.
    MainThreadQueue::instance().clear();
    // The process id keeps test processes running at the same time from sharing, and deleting, one
    // folder.
    dir = fs::temp_directory_path() / ("zentaro_http_" + std::to_string(getpid()));
    fs::create_directories(dir);
    std::ofstream(dir / "small.txt") << "file body";
    // 10000 bytes, like the 64 KiB of /big, is over the 4096-byte cap set in options().
    std::ofstream(dir / "large.txt") << std::string(10000, 'y');
    std::ofstream(dir / "with space%.txt") << "spaced";
    using Server = testsupport::LoopbackHttpServer;
    server.Set("/ok", Server::Ok("hello"));
    server.Set("/to-ok", Server::Redirect("/ok"));
    server.Set("/to-file", Server::Redirect("file://" + (dir / "small.txt").string()));
    server.Set("/loop", Server::Redirect("/loop"));
    server.Set("/stall", Server::Stalled(Server::Stall::BeforeHeaders));  // until the client gives up
    server.Set("/big", Server::Huge(64 * 1024, true));                    // chunked: no length announced
  }
  void TearDown() override {
    MainThreadQueue::instance().clear();
    fs::remove_all(dir);
  }

  // Runs the main-thread side until the response arrives (bounded).
  std::optional<HttpResponse> fetch(HttpClient& client, const std::string& url) {
    std::optional<HttpResponse> result;
    int calls = 0;
    // The callback runs inside drain() on this thread, so result and calls need no lock.
    client.get(url, [&](const HttpResponse& r) {
      result = r;
      ++calls;
    });
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!result && std::chrono::steady_clock::now() < deadline) {
      // The wait is capped at 100 ms so that the loop gets back to its deadline check even when
      // nothing is queued.
      MainThreadQueue::instance().waitForWork(std::chrono::milliseconds(100));
      MainThreadQueue::instance().drain();
    }
    // At most one call, not exactly one: on a time-out there is none, and the caller's ASSERT on
    // the empty optional reports that.
    EXPECT_LE(calls, 1);
    return result;
  }
  static std::string text(const HttpResponse& r) { return std::string(r.body.begin(), r.body.end()); }

  HttpOptions options() {
    HttpOptions o;
    // Short enough to end the stalled request quickly, and far below the 20 seconds that fetch
    // waits, so the client's own time-out is what gets reported.
    o.totalTimeoutMs = 600;
    o.connectTimeoutMs = 600;
    o.maxBodyBytes = 4096;
    return o;
  }

  fs::path dir;
  testsupport::LoopbackHttpServer server;
};

TEST_F(HttpClientTest, SuccessfulFetchesOverHttpAndFile) {
  // Port 0 is never a listening port, so it means the server did not start and the URLs below
  // would be useless.
  ASSERT_NE(server.Port(), 0);
  HttpClient client(options());
  struct Case {
    std::string url;
    long status;
    std::string body;
  };
  const Case cases[] = {
      {server.Url("/ok"), 200, "hello"},
      {server.Url("/to-ok"), 200, "hello"},  // redirects between http URLs are followed
      {"file://" + (dir / "small.txt").string(), 0, "file body"},
      // Local files are read without curl, as curl read them: localhost, %XX, a query dropped.
      {"file://localhost" + (dir / "small.txt").string(), 0, "file body"},
      {"FILE://" + (dir / "small.txt").string() + "?v=2#top", 0, "file body"},
      {"file://" + (dir / "with%20space%25.txt").string(), 0, "spaced"},
  };
  for (const auto& c : cases) {
    auto r = fetch(client, c.url);
    ASSERT_TRUE(r) << c.url;
    EXPECT_TRUE(r->succeeded) << c.url << ": " << r->error;
    EXPECT_EQ(r->status, c.status) << c.url;
    EXPECT_EQ(text(*r), c.body) << c.url;
    // The response carries the URL as requested: /to-ok stays /to-ok even though the body came
    // from /ok.
    EXPECT_EQ(r->url, c.url);
    EXPECT_EQ(r->error, "");
  }
}

TEST_F(HttpClientTest, FailuresAreReportedAsFailed) {
  ASSERT_NE(server.Port(), 0);
  HttpClient client(options());
  struct Case {
    std::string what, url;
    long status;
  };
  // The status is that of the last HTTP reply received, even when the fetch fails. A body over the
  // cap still reports 200 because the headers came first, a rejected or endless redirect reports
  // 302, and 0 means no HTTP reply arrived.
  const Case cases[] = {
      {"not found", server.Url("/missing"), 404},
      {"stalled server (time-out)", server.Url("/stall"), 0},
      {"chunked body over the cap", server.Url("/big"), 200},
      {"file over the cap", "file://" + (dir / "large.txt").string(), 0},
      {"missing file", "file://" + (dir / "absent.txt").string(), 0},
      {"a folder", "file://" + dir.string(), 0},
      {"file on another host", "file://example.invalid" + (dir / "small.txt").string(), 0},
      {"no path", "file://", 0},
      {"refused scheme", "ftp://127.0.0.1:" + std::to_string(server.Port()) + "/x", 0},
      {"redirect to file://", server.Url("/to-file"), 302},
      {"endless redirects", server.Url("/loop"), 302},
      {"nothing listening", "http://127.0.0.1:1/", 0},
  };
  for (const auto& c : cases) {
    auto r = fetch(client, c.url);
    ASSERT_TRUE(r) << c.what;
    EXPECT_FALSE(r->succeeded) << c.what;
    EXPECT_NE(r->error, "") << c.what;
    EXPECT_EQ(r->status, c.status) << c.what;
    // A 404 is a complete reply and may bring its own page as the body; the other failures must
    // not hand over partial data.
    if (c.status != 404) {
      EXPECT_TRUE(r->body.empty()) << c.what;
    }
  }
  // The redirect did not read the local file.
  auto r = fetch(client, server.Url("/to-file"));
  ASSERT_TRUE(r);
  EXPECT_EQ(text(*r).find("file body"), std::string::npos);
}

TEST_F(HttpClientTest, ShutdownCancelsTheTransferAndDropsPendingCallbacks) {
  ASSERT_NE(server.Port(), 0);
  HttpOptions o = options();
  o.totalTimeoutMs = 60000;  // only the shutdown can end the stalled request
  auto client = std::make_unique<HttpClient>(o);
  int delivered = 0;
  client->get(server.Url("/stall"), [&](const HttpResponse&) { ++delivered; });
  client->get(server.Url("/ok"), [&](const HttpResponse&) { ++delivered; });
  // Nothing has been drained yet, so neither callback has run and both requests count as pending.
  EXPECT_EQ(client->pendingCount(), 2u);
  const auto start = std::chrono::steady_clock::now();
  client->shutdown();
  // The request's own time-out is 60 seconds, so returning within 5 shows that shutdown cancelled
  // the transfer and did not wait it out.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
  EXPECT_EQ(client->pendingCount(), 0u);
  client->get(server.Url("/ok"), [&](const HttpResponse&) { ++delivered; });  // dropped
  // The client is destroyed before the drain, so anything still queued would have to cope with its
  // absence.
  client.reset();
  MainThreadQueue::instance().drain();
  EXPECT_EQ(delivered, 0);
}

TEST_F(HttpClientTest, ACallbackQueuedBeforeShutdownIsDropped) {
  ASSERT_NE(server.Port(), 0);
  HttpClient client(options());
  int delivered = 0;
  client.get(server.Url("/ok"), [&](const HttpResponse&) { ++delivered; });
  // Wait until the response is queued for the main thread, then shut down before draining.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  // Waits without draining, which leaves the finished response in the queue, the state this test
  // needs.
  while (MainThreadQueue::instance().size() == 0 && std::chrono::steady_clock::now() < deadline)
    MainThreadQueue::instance().waitForWork(std::chrono::milliseconds(100));
  ASSERT_EQ(MainThreadQueue::instance().size(), 1u);
  // The entry is already queued at this point, so cancelling transfers is not enough: the later
  // drain must find the callback disabled.
  client.shutdown();
  MainThreadQueue::instance().drain();
  EXPECT_EQ(delivered, 0);
}

}  // namespace
