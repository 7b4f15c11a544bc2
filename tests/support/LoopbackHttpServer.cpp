// LoopbackHttpServer: accept loop, request line parsing and the canned answers.
#include "support/LoopbackHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>

namespace testsupport {

namespace {
// A status without a case gets the neutral phrase "Status", so a test can use any code and the
// status line still carries a phrase.
const char* Reason(int status) {
  switch (status) {
    case 200:
      return "OK";
    case 301:
      return "Moved Permanently";
    case 302:
      return "Found";
    case 404:
      return "Not Found";
    case 500:
      return "Internal Server Error";
    default:
      return "Status";
  }
}
}  // namespace

LoopbackHttpServer::Reply LoopbackHttpServer::Ok(std::string body) {
  Reply r;
  r.body = std::move(body);
  return r;
}

LoopbackHttpServer::Reply LoopbackHttpServer::Status(int status) {
  Reply r;
  r.status = status;
  // The body repeats the reason phrase, so 404 answers "Not Found" and a newline.
  r.body = std::string(Reason(status)) + "\n";
  r.contentType = "text/plain";
  return r;
}

LoopbackHttpServer::Reply LoopbackHttpServer::Redirect(std::string location) {
  Reply r;
  r.status = 302;
  r.location = std::move(location);
  return r;
}

LoopbackHttpServer::Reply LoopbackHttpServer::Stalled(Stall stall, std::string body, double seconds) {
  Reply r;
  r.body = std::move(body);
  r.stall = stall;
  r.stallSeconds = seconds;
  return r;
}

LoopbackHttpServer::Reply LoopbackHttpServer::Huge(size_t size, bool chunked) {
  Reply r;
  // Only this 16-byte pattern is stored; Serve expands it for each request. A size of 40 gives two
  // whole patterns and the first 8 bytes of a third.
  r.body = "0123456789abcdef";
  r.repeatTo = size;
  r.chunked = chunked;
  return r;
}

LoopbackHttpServer::LoopbackHttpServer() {
  m_listen = socket(AF_INET, SOCK_STREAM, 0);
  if (m_listen < 0) return;
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the system pick a free port, which getsockname reads back below.
  addr.sin_port = 0;
  int one = 1;
  setsockopt(m_listen, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
  // On failure m_port stays 0 and no acceptor starts, which is why the destructor tests
  // joinable().
  if (bind(m_listen, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || listen(m_listen, 64) != 0) {
    std::fprintf(stderr, "LoopbackHttpServer: cannot listen on 127.0.0.1\n");
    return;
  }
  socklen_t len = sizeof addr;
  getsockname(m_listen, reinterpret_cast<sockaddr*>(&addr), &len);
  m_port = ntohs(addr.sin_port);
  m_acceptor = std::thread([this] { AcceptLoop(); });
}

LoopbackHttpServer::~LoopbackHttpServer() {
  // The order matters: the flag ends every loop, the acceptor is joined before m_connections is
  // walked because it appends to it, and the listening socket is closed once no thread polls it.
  m_stop = true;
  if (m_acceptor.joinable()) m_acceptor.join();
  for (auto& t : m_connections) t.join();
  if (m_listen >= 0) close(m_listen);
}

std::string LoopbackHttpServer::Url(const std::string& path) const {
  return "http://127.0.0.1:" + std::to_string(m_port) + path;
}

void LoopbackHttpServer::Set(const std::string& path, Reply reply) {
  std::lock_guard lock(m_mutex);
  m_replies[path] = std::move(reply);
}

void LoopbackHttpServer::Clear() {
  std::lock_guard lock(m_mutex);
  m_replies.clear();
  m_requests.clear();
}

int LoopbackHttpServer::Requests(const std::string& path) const {
  std::lock_guard lock(m_mutex);
  auto it = m_requests.find(path);
  return it == m_requests.end() ? 0 : it->second;
}

bool LoopbackHttpServer::WaitReadable(int fd, int timeoutMs) {
  pollfd p{fd, POLLIN, 0};
  // A hang-up or socket error also counts as readable, so the caller's recv has to tell them
  // apart. A time-out and a failed poll both give false.
  return poll(&p, 1, timeoutMs) > 0;
}

// Waits the given time (0: without end) until released or stopped; false when the client went away.
bool LoopbackHttpServer::Wait(double seconds, int fd) {
  // With seconds at 0 this end has already passed, but the loop ignores it and waits for release,
  // stop or hang-up.
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (!m_stop && !m_release) {
    if (seconds > 0 && std::chrono::steady_clock::now() >= end) return true;
    if (WaitReadable(fd, 20)) {
      char c;
      // Peeking leaves any extra request bytes unread, and recv returns 0 once the client has
      // closed.
      if (recv(fd, &c, 1, MSG_PEEK | MSG_DONTWAIT) <= 0) return false;  // closed by the client
      // Unread bytes make poll return at once, so without this pause the loop would spin.
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  }
  // Stopping gives false as well, so Serve abandons the answer; a release gives true and the
  // answer goes on.
  return !m_stop;
}

bool LoopbackHttpServer::SendAll(int fd, const char* data, size_t size) {
  size_t off = 0;
  while (off < size && !m_stop) {
    // MSG_NOSIGNAL turns a write to a closed connection into an error; otherwise SIGPIPE could end
    // the whole test process.
    ssize_t n = send(fd, data + off, size - off, MSG_NOSIGNAL);
    if (n < 0 && (errno == EAGAIN || errno == EINTR)) continue;
    if (n <= 0) return false;
    off += size_t(n);
  }
  return off == size;
}

void LoopbackHttpServer::AcceptLoop() {
  while (!m_stop) {
    // The short poll lets the loop see m_stop again; a bare accept could block forever and hang
    // the destructor's join.
    if (!WaitReadable(m_listen, 20)) continue;
    int fd = accept(m_listen, nullptr, nullptr);
    if (fd >= 0) m_connections.emplace_back([this, fd] { Serve(fd); });
  }
}

void LoopbackHttpServer::Serve(int fd) {
  std::string request;
  char buf[2048];
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (request.find("\r\n\r\n") == std::string::npos && !m_stop &&
         std::chrono::steady_clock::now() < deadline) {
    if (!WaitReadable(fd, 20)) continue;
    ssize_t n = recv(fd, buf, sizeof buf, 0);
    if (n <= 0) break;
    request.append(buf, size_t(n));
  }
  const size_t sp = request.find(' ');
  // For "GET /a?x=1 HTTP/1.1" the spaces are at 3 and 10, so 6 characters from index 4 give
  // "/a?x=1". A request without a space is counted under the empty path.
  const std::string path =
      sp == std::string::npos ? "" : request.substr(sp + 1, request.find(' ', sp + 1) - sp - 1);
  Reply reply;
  {
    // The reply is copied under the lock, so a later Set or Clear cannot change an answer in
    // progress, and a stalled answer does not hold the lock.
    std::lock_guard lock(m_mutex);
    ++m_requests[path];
    auto it = m_replies.find(path);
    reply = it != m_replies.end() ? it->second : Status(404);
  }

  std::string body = reply.body;
  if (reply.repeatTo > 0 && !body.empty()) {
    std::string full;
    full.reserve(reply.repeatTo);
    while (full.size() < reply.repeatTo)
      full.append(body, 0, std::min(body.size(), reply.repeatTo - full.size()));
    body = std::move(full);
  }
  if (reply.stall == Stall::BeforeHeaders) {
    if (!Wait(reply.stallSeconds, fd)) {
      close(fd);
      return;
    }
  }
  std::string head = "HTTP/1.1 " + std::to_string(reply.status) + " " + Reason(reply.status) + "\r\n";
  head += "Content-Type: " + reply.contentType + "\r\n";
  if (!reply.location.empty()) head += "Location: " + reply.location + "\r\n";
  head += reply.chunked ? "Transfer-Encoding: chunked\r\n"
                        : "Content-Length: " + std::to_string(body.size()) + "\r\n";
  head += "Connection: close\r\n\r\n";
  bool ok = SendAll(fd, head.data(), head.size());

  // The body, in pieces of 64 KiB (chunks when chunked); a mid-body stall waits after the first half.
  const size_t half = reply.stall == Stall::MidBody ? body.size() / 2 : body.size() + 1;
  bool stalled = false;
  for (size_t off = 0; ok && off < body.size();) {
    if (!stalled && off >= half) {
      stalled = true;
      if (!Wait(reply.stallSeconds, fd)) ok = false;
      // Going back to the loop condition checks ok before another piece is sent.
      continue;
    }
    size_t n = std::min<size_t>(65536, body.size() - off);
    // The piece is cut to end exactly at half: of 100000 bytes, the first piece is 50000 instead
    // of 65536, and the stall follows.
    if (!stalled && off < half) n = std::min(n, half - off);
    if (reply.chunked) {
      char size[32];
      // Chunk sizes are hexadecimal, so a full piece of 65536 bytes is announced as 10000.
      std::snprintf(size, sizeof size, "%zx\r\n", n);
      ok = SendAll(fd, size, std::string(size).size());
    }
    ok = ok && SendAll(fd, body.data() + off, n);
    if (reply.chunked) ok = ok && SendAll(fd, "\r\n", 2);
    off += n;
  }
  // The zero-length chunk marks a complete body; after a failure it is left out.
  if (ok && reply.chunked) SendAll(fd, "0\r\n\r\n", 5);
  close(fd);
}

}  // namespace testsupport
