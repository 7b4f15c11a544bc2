// Asynchronous HTTP GET on libcurl; responses are delivered on the main thread.
#pragma once
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct HttpResponse {
  std::string url;
  bool succeeded = false;  // transfer complete, within limits, and status 2xx (file:// has status 0)
  long status = 0;         // HTTP status code; 0 when none was received
  std::vector<uint8_t> body;
  std::string error;  // why it failed ("" when it succeeded)
};

using HttpCallback = std::function<void(const HttpResponse&)>;

struct HttpOptions {
  long connectTimeoutMs = 10000;
  long totalTimeoutMs = 30000;
  size_t maxBodyBytes = 8u << 20;  // larger bodies fail
  long maxRedirects = 5;
  std::string userAgent = "zentaro";
};

// Requests run one at a time on a worker thread with its own curl handle. Only http, https and
// file URLs are fetched, redirects only to http and https, with TLS verification on. Each request's
// callback runs once on the main thread (through MainThreadQueue) with a success or failure.
// Shutting down (or destroying the client) cancels the transfer in progress, joins the worker and
// drops every callback not yet run.
class HttpClient {
 public:
  // The process-wide client with default options, started on first use.
  static HttpClient& instance();

  explicit HttpClient(HttpOptions options = {});
  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  // Never blocks; after shutdown() the request is dropped (logged).
  void get(const std::string& url, HttpCallback callback);
  void shutdown();
  // Requests queued or in progress on the worker (not counting callbacks awaiting the main thread).
  size_t pendingCount() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> m_impl;
};

}  // namespace engine
