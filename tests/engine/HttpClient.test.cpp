// The HTTP client against file:// URLs and a small loopback server run by the test itself.
#include "engine/HttpClient.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/MainThreadQueue.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Serves a few canned answers on 127.0.0.1, one thread per connection; every wait is bounded by
// polling with a short time-out and the stop flag, so a broken client cannot hang the test.
class LoopbackServer {
 public:
  LoopbackServer() {
    m_listen = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = 0;
    int one = 1;
    setsockopt(m_listen, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    if (bind(m_listen, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || listen(m_listen, 16) != 0)
      return;
    socklen_t len = sizeof addr;
    getsockname(m_listen, reinterpret_cast<sockaddr*>(&addr), &len);
    m_port = ntohs(addr.sin_port);
    m_acceptor = std::thread([this] { acceptLoop(); });
  }
  ~LoopbackServer() {
    m_stop = true;
    if (m_acceptor.joinable()) m_acceptor.join();
    for (auto& t : m_connections) t.join();
    close(m_listen);
  }
  std::string url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(m_port) + path;
  }
  int port() const { return m_port; }
  std::string fileTarget;  // where /to-file redirects

 private:
  bool waitReadable(int fd) {
    pollfd p{fd, POLLIN, 0};
    while (!m_stop)
      if (poll(&p, 1, 20) > 0) return true;
    return false;
  }
  void acceptLoop() {
    while (waitReadable(m_listen)) {
      int fd = accept(m_listen, nullptr, nullptr);
      if (fd >= 0) m_connections.emplace_back([this, fd] { serve(fd); });
    }
  }
  void sendAll(int fd, const std::string& s) {
    size_t off = 0;
    while (off < s.size()) {
      ssize_t n = send(fd, s.data() + off, s.size() - off, MSG_NOSIGNAL);
      if (n <= 0) return;
      off += size_t(n);
    }
  }
  void serve(int fd) {
    std::string request;
    char buf[1024];
    while (request.find("\r\n\r\n") == std::string::npos && waitReadable(fd)) {
      ssize_t n = recv(fd, buf, sizeof buf, 0);
      if (n <= 0) break;
      request.append(buf, size_t(n));
    }
    const size_t sp = request.find(' ');
    const std::string path =
        sp == std::string::npos ? "" : request.substr(sp + 1, request.find(' ', sp + 1) - sp - 1);
    if (path == "/ok") {
      sendAll(fd, "HTTP/1.1 200 OK\r\nContent-Length: 5\r\nConnection: close\r\n\r\nhello");
    } else if (path == "/to-ok") {
      sendAll(fd, "HTTP/1.1 302 Found\r\nLocation: /ok\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
    } else if (path == "/to-file") {
      sendAll(fd, "HTTP/1.1 302 Found\r\nLocation: file://" + fileTarget +
                      "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
    } else if (path == "/loop") {
      sendAll(fd, "HTTP/1.1 302 Found\r\nLocation: /loop\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
    } else if (path == "/stall") {
      waitReadable(fd);  // holds the connection open, answering nothing, until the client gives up
    } else if (path == "/big") {
      sendAll(fd, "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\nConnection: close\r\n\r\n");
      const std::string chunk = "400\r\n" + std::string(1024, 'x') + "\r\n";
      for (int i = 0; i < 64 && !m_stop; ++i) sendAll(fd, chunk);
      sendAll(fd, "0\r\n\r\n");
    } else {
      sendAll(fd, "HTTP/1.1 404 Not Found\r\nContent-Length: 9\r\nConnection: close\r\n\r\nnot found");
    }
    close(fd);
  }

  int m_listen = -1;
  int m_port = 0;
  std::atomic<bool> m_stop{false};
  std::thread m_acceptor;
  std::vector<std::thread> m_connections;  // touched by the acceptor only until it is joined
};

class HttpClientTest : public ::testing::Test {
 protected:
  void SetUp() override {
    MainThreadQueue::instance().clear();
    dir = fs::temp_directory_path() / ("zentaro_http_" + std::to_string(getpid()));
    fs::create_directories(dir);
    std::ofstream(dir / "small.txt") << "file body";
    std::ofstream(dir / "large.txt") << std::string(10000, 'y');
    server.fileTarget = (dir / "small.txt").string();
  }
  void TearDown() override {
    MainThreadQueue::instance().clear();
    fs::remove_all(dir);
  }

  // Runs the main-thread side until the response arrives (bounded).
  std::optional<HttpResponse> fetch(HttpClient& client, const std::string& url) {
    std::optional<HttpResponse> result;
    int calls = 0;
    client.get(url, [&](const HttpResponse& r) {
      result = r;
      ++calls;
    });
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!result && std::chrono::steady_clock::now() < deadline) {
      MainThreadQueue::instance().waitForWork(std::chrono::milliseconds(100));
      MainThreadQueue::instance().drain();
    }
    EXPECT_LE(calls, 1);
    return result;
  }
  static std::string text(const HttpResponse& r) { return std::string(r.body.begin(), r.body.end()); }

  HttpOptions options() {
    HttpOptions o;
    o.totalTimeoutMs = 600;
    o.connectTimeoutMs = 600;
    o.maxBodyBytes = 4096;
    return o;
  }

  fs::path dir;
  LoopbackServer server;
};

TEST_F(HttpClientTest, SuccessfulFetchesOverHttpAndFile) {
  ASSERT_NE(server.port(), 0);
  HttpClient client(options());
  struct Case {
    std::string url;
    long status;
    std::string body;
  };
  const Case cases[] = {
      {server.url("/ok"), 200, "hello"},
      {server.url("/to-ok"), 200, "hello"},  // redirects between http URLs are followed
      {"file://" + (dir / "small.txt").string(), 0, "file body"},
  };
  for (const auto& c : cases) {
    auto r = fetch(client, c.url);
    ASSERT_TRUE(r) << c.url;
    EXPECT_TRUE(r->succeeded) << c.url << ": " << r->error;
    EXPECT_EQ(r->status, c.status) << c.url;
    EXPECT_EQ(text(*r), c.body) << c.url;
    EXPECT_EQ(r->url, c.url);
    EXPECT_EQ(r->error, "");
  }
}

TEST_F(HttpClientTest, FailuresAreReportedAsFailed) {
  ASSERT_NE(server.port(), 0);
  HttpClient client(options());
  struct Case {
    std::string what, url;
    long status;
  };
  const Case cases[] = {
      {"not found", server.url("/missing"), 404},
      {"stalled server (time-out)", server.url("/stall"), 0},
      {"chunked body over the cap", server.url("/big"), 200},
      {"file over the cap", "file://" + (dir / "large.txt").string(), 0},
      {"missing file", "file://" + (dir / "absent.txt").string(), 0},
      {"refused scheme", "ftp://127.0.0.1:" + std::to_string(server.port()) + "/x", 0},
      {"redirect to file://", server.url("/to-file"), 302},
      {"endless redirects", server.url("/loop"), 302},
      {"nothing listening", "http://127.0.0.1:1/", 0},
  };
  for (const auto& c : cases) {
    auto r = fetch(client, c.url);
    ASSERT_TRUE(r) << c.what;
    EXPECT_FALSE(r->succeeded) << c.what;
    EXPECT_NE(r->error, "") << c.what;
    EXPECT_EQ(r->status, c.status) << c.what;
    if (c.status != 404) {
      EXPECT_TRUE(r->body.empty()) << c.what;
    }
  }
  // The redirect did not read the local file.
  auto r = fetch(client, server.url("/to-file"));
  ASSERT_TRUE(r);
  EXPECT_EQ(text(*r).find("file body"), std::string::npos);
}

TEST_F(HttpClientTest, ShutdownCancelsTheTransferAndDropsPendingCallbacks) {
  ASSERT_NE(server.port(), 0);
  HttpOptions o = options();
  o.totalTimeoutMs = 60000;  // only the shutdown can end the stalled request
  auto client = std::make_unique<HttpClient>(o);
  int delivered = 0;
  client->get(server.url("/stall"), [&](const HttpResponse&) { ++delivered; });
  client->get(server.url("/ok"), [&](const HttpResponse&) { ++delivered; });
  EXPECT_EQ(client->pendingCount(), 2u);
  const auto start = std::chrono::steady_clock::now();
  client->shutdown();
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
  EXPECT_EQ(client->pendingCount(), 0u);
  client->get(server.url("/ok"), [&](const HttpResponse&) { ++delivered; });  // dropped
  client.reset();
  MainThreadQueue::instance().drain();
  EXPECT_EQ(delivered, 0);
}

TEST_F(HttpClientTest, ACallbackQueuedBeforeShutdownIsDropped) {
  ASSERT_NE(server.port(), 0);
  HttpClient client(options());
  int delivered = 0;
  client.get(server.url("/ok"), [&](const HttpResponse&) { ++delivered; });
  // Wait until the response is queued for the main thread, then shut down before draining.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (MainThreadQueue::instance().size() == 0 && std::chrono::steady_clock::now() < deadline)
    MainThreadQueue::instance().waitForWork(std::chrono::milliseconds(100));
  ASSERT_EQ(MainThreadQueue::instance().size(), 1u);
  client.shutdown();
  MainThreadQueue::instance().drain();
  EXPECT_EQ(delivered, 0);
}

}  // namespace
