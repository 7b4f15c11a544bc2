// LoopbackHttpServer: a small HTTP/1.1 server on 127.0.0.1 (ephemeral port) for tests and benchmarks,
// with canned answers per path: bodies, error statuses, stalls, huge and odd bodies, redirects.
#pragma once
#include <atomic>
#include <cstddef>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testsupport {

// Usage:
//   LoopbackHttpServer server;                     // listening once constructed
//   server.Set("/list.txt", LoopbackHttpServer::Ok("a|b|c|d|e|f\n"));
//   client.get(server.Url("/list.txt"), ...);
// One thread per connection; every wait polls with a short time-out and the stop flag, so a broken
// client cannot hang a test. The destructor stops and joins everything (stalls included).
class LoopbackHttpServer {
 public:
  enum class Stall {
    None,
    BeforeHeaders,  // accepts the request and answers nothing
    MidBody,        // sends the headers and the first half of the body, then nothing
  };
  struct Reply {
    int status = 200;
    std::string body;
    std::string contentType = "application/octet-stream";
    std::string location;  // sent as Location when not empty (redirects)
    Stall stall = Stall::None;
    double stallSeconds = 0;  // 0: stall until the client gives up or the server stops
    size_t repeatTo = 0;      // > 0: the body is repeated up to this many bytes
    bool chunked = false;     // chunked transfer encoding instead of a Content-Length
  };

  static Reply Ok(std::string body);
  static Reply Status(int status);
  static Reply Redirect(std::string location);
  static Reply Stalled(Stall stall, std::string body = {}, double seconds = 0);
  // A body of size bytes (the pattern repeated), sent with or without its length announced.
  static Reply Huge(size_t size, bool chunked);

  LoopbackHttpServer();
  ~LoopbackHttpServer();
  LoopbackHttpServer(const LoopbackHttpServer&) = delete;
  LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

  // 0 when the socket could not be opened.
  int Port() const { return m_port; }
  std::string Url(const std::string& path) const;
  // The answer for a path (exact match, query included); unknown paths get 404.
  void Set(const std::string& path, Reply reply);
  void Clear();
  // Requests received for a path so far.
  int Requests(const std::string& path) const;
  // Ends every stall now (the stalled answers then finish normally).
  void ReleaseStalls() { m_release = true; }

 private:
  void AcceptLoop();
  void Serve(int fd);
  bool WaitReadable(int fd, int timeoutMs);
  bool Wait(double seconds, int fd);
  bool SendAll(int fd, const char* data, size_t size);

  int m_listen = -1;
  int m_port = 0;
  std::atomic<bool> m_stop{false};
  std::atomic<bool> m_release{false};
  std::thread m_acceptor;
  std::vector<std::thread> m_connections;  // touched by the acceptor only until it is joined
  mutable std::mutex m_mutex;
  std::map<std::string, Reply> m_replies;
  std::map<std::string, int> m_requests;
};

}  // namespace testsupport
