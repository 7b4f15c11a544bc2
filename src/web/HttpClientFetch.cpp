// The engine's HTTP client in the browser: GET through emscripten_fetch, results handed over once per frame.
#include <emscripten/fetch.h>

#include <cstring>
#include <unordered_map>
#include <unordered_set>

#include "engine/HttpClient.h"
#include "engine/Log.h"
#include "engine/MainThreadQueue.h"

namespace engine {

namespace {

// Addresses the browser may fetch: http(s), or relative to the page (its own origin).
bool Allowed(const std::string& url) {
  auto colon = url.find(':');
  auto slash = url.find('/');
  if (colon == std::string::npos || (slash != std::string::npos && slash < colon)) return true;  // relative
  std::string scheme = url.substr(0, colon);
  for (auto& c : scheme) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return scheme == "http" || scheme == "https";
}

}  // namespace

struct HttpClient::Impl {
  struct Request {
    std::string url;
    HttpCallback callback;
  };

  explicit Impl(HttpOptions o) : options(std::move(o)) { live().insert(this); }
  ~Impl() { live().erase(this); }

  // Clients still alive (a finished fetch names its client by address).
  static std::unordered_set<Impl*>& live() {
    static std::unordered_set<Impl*> s;
    return s;
  }

  static void Finished(emscripten_fetch_t* fetch);

  HttpOptions options;
  bool stopping = false;
  std::unordered_map<emscripten_fetch_t*, Request> inFlight;
  std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

// Runs for every finished fetch, and synchronously inside emscripten_fetch_close for one still in
// flight: a fetch no longer listed is being closed by whoever unlisted it, so it is left alone here.
void HttpClient::Impl::Finished(emscripten_fetch_t* fetch) {
  auto* owner = static_cast<Impl*>(fetch->userData);
  if (!live().count(owner)) return;
  auto it = owner->inFlight.find(fetch);
  if (it == owner->inFlight.end()) return;
  Request request = std::move(it->second);
  owner->inFlight.erase(it);

  HttpResponse response;
  response.url = request.url;
  response.status = fetch->status;
  const size_t size = static_cast<size_t>(fetch->numBytes);
  if (fetch->status == 0 || fetch->status == 0xFFFF) {
    response.error = "no response (network error, refused by the browser, timed out or cancelled)";
  } else if (size > owner->options.maxBodyBytes) {
    response.error = "response larger than " + std::to_string(owner->options.maxBodyBytes) + " bytes";
  } else {
    const auto* data = reinterpret_cast<const uint8_t*>(fetch->data);
    if (data) response.body.assign(data, data + size);
    if (fetch->status >= 200 && fetch->status <= 299)
      response.succeeded = true;
    else
      response.error = "HTTP status " + std::to_string(fetch->status);
  }
  emscripten_fetch_close(fetch);
  if (!response.succeeded) log("HttpClient: GET %s failed: %s", request.url.c_str(), response.error.c_str());
  MainThreadQueue::instance().post(
      [flag = owner->alive, callback = std::move(request.callback), response = std::move(response)]() {
        if (*flag && callback) callback(response);
      });
}

HttpClient& HttpClient::instance() {
  static HttpClient client;
  return client;
}

HttpClient::HttpClient(HttpOptions options) : m_impl(std::make_unique<Impl>(std::move(options))) {
  MainThreadQueue::instance();
}

HttpClient::~HttpClient() { shutdown(); }

void HttpClient::get(const std::string& url, HttpCallback callback) {
  Impl& impl = *m_impl;
  if (impl.stopping) {
    log("HttpClient: GET %s dropped after shutdown", url.c_str());
    return;
  }
  if (!Allowed(url)) {
    log("HttpClient: GET %s refused: only http, https and page-relative addresses", url.c_str());
    HttpResponse response;
    response.url = url;
    response.error = "address scheme not allowed";
    MainThreadQueue::instance().post([flag = impl.alive, callback = std::move(callback), response]() {
      if (*flag && callback) callback(response);
    });
    return;
  }
  emscripten_fetch_attr_t attr;
  emscripten_fetch_attr_init(&attr);
  std::strcpy(attr.requestMethod, "GET");
  attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
  attr.timeoutMSecs =
      static_cast<unsigned long>(impl.options.totalTimeoutMs > 0 ? impl.options.totalTimeoutMs : 0);
  attr.onsuccess = Impl::Finished;
  attr.onerror = Impl::Finished;
  attr.userData = &impl;
  // The browser follows redirects and checks certificates itself; it sets its own user agent.
  emscripten_fetch_t* fetch = emscripten_fetch(&attr, url.c_str());
  if (!fetch) {
    log("HttpClient: GET %s could not be started", url.c_str());
    return;
  }
  impl.inFlight.emplace(fetch, Impl::Request{url, std::move(callback)});
}

void HttpClient::shutdown() {
  Impl& impl = *m_impl;
  if (impl.stopping) return;
  impl.stopping = true;
  *impl.alive = false;
  auto inFlight = std::move(impl.inFlight);
  impl.inFlight.clear();
  for (auto& entry : inFlight) emscripten_fetch_close(entry.first);
}

size_t HttpClient::pendingCount() const { return m_impl->inFlight.size(); }

}  // namespace engine
