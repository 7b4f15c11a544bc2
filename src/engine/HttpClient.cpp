// Asynchronous HTTP GET: a worker thread with one curl handle, results handed to the main thread.
#include "engine/HttpClient.h"

// The functions are called through pointers: no argument type checks by macro.
#define CURL_DISABLE_TYPECHECK 1
#include <curl/curl.h>
#include <strings.h>

#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <deque>
#include <mutex>
#include <thread>

#include "engine/Log.h"
#include "engine/MainThreadQueue.h"
#include "engine/SharedLibrary.h"

namespace engine {

namespace {

// clang-format off
#define CURL_FUNCTIONS(X) \
  X(curl_global_init) \
  X(curl_easy_init) \
  X(curl_easy_cleanup) \
  X(curl_easy_reset) \
  X(curl_easy_setopt) \
  X(curl_easy_getinfo) \
  X(curl_easy_strerror) \
  X(curl_multi_init) \
  X(curl_multi_cleanup) \
  X(curl_multi_add_handle) \
  X(curl_multi_remove_handle) \
  X(curl_multi_perform) \
  X(curl_multi_poll) \
  X(curl_multi_info_read) \
  X(curl_multi_wakeup)
// clang-format on

struct CurlApi {
  // The code below reaches curl only through these members, so another curl call needs its name in
  // CURL_FUNCTIONS first.
  ENGINE_API(CURL_FUNCTIONS)
};

// libcurl, opened and initialised on the first network request (with its TLS stack it is the
// largest library the game uses, and local files never need it). nullptr when it is missing.
const CurlApi* curl() {
  // The static runs the lambda once, and a failure is kept like a success: after one nullptr the
  // library is not tried again.
  static const CurlApi* loaded = []() -> const CurlApi* {
    static CurlApi api;
    const CurlApi* bound =
        SharedLibrary::open("network requests", {"libcurl.so.4", "libcurl-gnutls.so.4"}).bind(api);
    if (!bound || bound->curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) return nullptr;
    return bound;
  }();
  return loaded;
}

bool isFileUrl(const std::string& url) { return strncasecmp(url.c_str(), "file://", 7) == 0; }

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The path of a file:// URL on this machine (host empty or "localhost"; %XX decoded; a query or
// fragment dropped), or "" when the URL names another host or a path with a NUL in it.
std::string localPath(const std::string& url) {
  std::string rest = url.substr(7);
  // Cut before decoding, so that a %3F or %23 inside a file name stays part of the name.
  rest = rest.substr(0, rest.find_first_of("?#"));
  const size_t slash = rest.find('/');
  const std::string host = rest.substr(0, slash);
  if (slash == std::string::npos || !(host.empty() || strcasecmp(host.c_str(), "localhost") == 0)) return {};
  std::string path;
  for (size_t i = slash; i < rest.size(); ++i) {
    // Both digits must exist and be hexadecimal; otherwise the percent sign is kept as an ordinary
    // character.
    if (rest[i] == '%' && i + 2 < rest.size() && hexDigit(rest[i + 1]) >= 0 && hexDigit(rest[i + 2]) >= 0) {
      path += char(hexDigit(rest[i + 1]) * 16 + hexDigit(rest[i + 2]));
      i += 2;
    } else {
      path += rest[i];
    }
  }
  // fopen takes a C string and would stop at a NUL, opening a shorter path than the URL names.
  return path.find('\0') == std::string::npos ? path : std::string();
}

// Reads a file:// URL directly, with the same body cap as a transfer. Status stays 0, as for curl.
HttpResponse readLocalFile(const std::string& url, size_t cap) {
  HttpResponse response;
  response.url = url;
  const std::string path = localPath(url);
  if (path.empty()) {
    response.error = "not a local file address";
    return response;
  }
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) {
    response.error = "cannot open file " + path;
    return response;
  }
  std::vector<uint8_t> body;
  uint8_t buffer[16384];
  bool failed = false;
  while (size_t n = std::fread(buffer, 1, sizeof buffer, file)) {
    // Tested before appending, so the body never grows past the cap; a file of exactly cap bytes
    // still passes.
    if (body.size() + n > cap) {
      response.error = "response larger than " + std::to_string(cap) + " bytes";
      failed = true;
      break;
    }
    body.insert(body.end(), buffer, buffer + n);
  }
  // fread returns 0 at the end of the file and on an error alike; ferror tells them apart.
  if (!failed && std::ferror(file)) {
    response.error = "cannot read file " + path;
    failed = true;
  }
  std::fclose(file);
  if (!failed) {
    response.succeeded = true;
    // Set only on success, so a partly read file is never handed out.
    response.body = std::move(body);
  }
  return response;
}

struct Transfer {
  std::vector<uint8_t> body;
  size_t cap = 0;
  bool oversized = false;
};

size_t writeBody(char* data, size_t size, size_t count, void* user) {
  auto* transfer = static_cast<Transfer*>(user);
  const size_t n = size * count;
  if (transfer->body.size() + n > transfer->cap) {
    // curl reports the abort below as a plain write error; this flag lets perform name the real
    // cause.
    transfer->oversized = true;
    return 0;  // aborts the transfer (CURLE_WRITE_ERROR)
  }
  transfer->body.insert(transfer->body.end(), data, data + n);
  return n;
}

}  // namespace

// State shared by the calling thread and the worker. The mutex guards queue and stopping, and
// multi is set under it; cancel and inFlight are atomic because they are also read without it.
struct HttpClient::Impl {
  struct Request {
    std::string url;
    HttpCallback callback;
  };

  explicit Impl(HttpOptions o) : options(std::move(o)) {}
  ~Impl() {
    // Tested first, so that destroying a client which made no network request does not open
    // libcurl. The worker has been joined by then, through the client's destructor.
    if (multi) curl()->curl_multi_cleanup(multi);
  }

  void run();
  HttpResponse perform(CURL* easy, const std::string& url);

  HttpOptions options;
  CURLM* multi = nullptr;
  std::mutex mutex;
  std::condition_variable wake;
  std::deque<Request> queue;
  bool stopping = false;
  std::atomic<bool> cancel{false};
  std::atomic<size_t> inFlight{0};
  std::thread worker;
  // Read by the hand-over lambdas on the main thread; false once the client shut down.
  std::shared_ptr<std::atomic<bool>> alive = std::make_shared<std::atomic<bool>>(true);
};

HttpResponse HttpClient::Impl::perform(CURL* easy, const std::string& url) {
  HttpResponse response;
  response.url = url;
  Transfer transfer;
  transfer.cap = options.maxBodyBytes;
  char errorText[CURL_ERROR_SIZE] = {0};

  // Clears the options of the previous request but keeps open connections for reuse. Every option
  // therefore has to be set again below.
  curl()->curl_easy_reset(easy);
  curl()->curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
  // Keeps curl from using signals for its timeouts, which would disturb a program with several
  // threads.
  curl()->curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl()->curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https,file");
  // Leaves out file, so a web server cannot redirect a request to a file on this machine.
  curl()->curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl()->curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
  curl()->curl_easy_setopt(easy, CURLOPT_MAXREDIRS, options.maxRedirects);
  curl()->curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, options.connectTimeoutMs);
  curl()->curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, options.totalTimeoutMs);
  curl()->curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
  curl()->curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
  // Refuses a body whose stated length is too large before it is fetched; writeBody enforces the
  // same cap when the length is not known beforehand.
  curl()->curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(options.maxBodyBytes));
  curl()->curl_easy_setopt(easy, CURLOPT_USERAGENT, options.userAgent.c_str());
  curl()->curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, errorText);
  curl()->curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, writeBody);
  curl()->curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer);

  CURLcode code = CURLE_OK;
  bool cancelled = false;
  if (curl()->curl_multi_add_handle(multi, easy) != CURLM_OK) {
    code = CURLE_FAILED_INIT;
  } else {
    int running = 1;
    // Each round moves the transfer on, looks at cancel, then sleeps until there is network
    // activity, a wakeup or one second has passed.
    while (running) {
      if (curl()->curl_multi_perform(multi, &running) != CURLM_OK) {
        code = CURLE_FAILED_INIT;
        break;
      }
      // Looked at before sleeping. shutdown sets cancel and then calls curl_multi_wakeup, which
      // also ends a poll that starts after it, so the request to stop is not slept through.
      if (cancel) {
        cancelled = true;
        break;
      }
      if (running) curl()->curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
    }
    int left = 0;
    // The transfer's own result comes only in its DONE message; curl_multi_perform reports just on
    // the multi handle.
    while (CURLMsg* msg = curl()->curl_multi_info_read(multi, &left))
      if (msg->msg == CURLMSG_DONE && msg->easy_handle == easy) code = msg->data.result;
    // Done after reading the messages, because removal discards those of this handle, and needed
    // before the handle can be added again for the next request.
    curl()->curl_multi_remove_handle(multi, easy);
  }

  long status = 0;
  curl()->curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
  const char* scheme = nullptr;
  curl()->curl_easy_getinfo(easy, CURLINFO_SCHEME, &scheme);
  const bool isFile = scheme && strcasecmp(scheme, "file") == 0;
  response.status = status;

  // The order counts: a cancelled transfer may still have code at CURLE_OK, and an oversized one
  // would otherwise show up as a general write error.
  if (cancelled) {
    response.error = "cancelled";
  } else if (transfer.oversized || code == CURLE_FILESIZE_EXCEEDED) {
    response.error = "response larger than " + std::to_string(options.maxBodyBytes) + " bytes";
  } else if (code != CURLE_OK) {
    response.error = errorText[0] ? errorText : curl()->curl_easy_strerror(code);
  } else if (!isFile && (status < 200 || status > 299)) {
    response.error = "HTTP status " + std::to_string(status);
    // The body is kept although the request failed, so the callback can read the server's error
    // page.
    response.body = std::move(transfer.body);
  } else {
    response.succeeded = true;
    response.body = std::move(transfer.body);
  }
  return response;
}

void HttpClient::Impl::run() {
  CURL* easy = nullptr;  // made for the first network request
  for (;;) {
    Request request;
    bool haveCurl = false;
    {
      std::unique_lock lock(mutex);
      wake.wait(lock, [this] { return stopping || !queue.empty(); });
      if (stopping) break;
      request = std::move(queue.front());
      queue.pop_front();
      haveCurl = multi != nullptr;  // set once, before the first network request was queued
    }
    HttpResponse response;
    if (isFileUrl(request.url)) {
      // Needs no curl, so local files can be read even where the library is missing.
      response = readLocalFile(request.url, options.maxBodyBytes);
    } else if (!haveCurl || !(easy = easy ? easy : curl()->curl_easy_init())) {
      response.url = request.url;
      response.error = "curl unavailable";
    } else {
      response = perform(easy, request.url);
    }
    // After shutdown has begun nothing more is posted; the count is lowered here because the break
    // skips the end of the loop.
    if (cancel) {
      --inFlight;
      break;
    }
    if (!response.succeeded)
      log("HttpClient: GET %s failed: %s", request.url.c_str(), response.error.c_str());
    MainThreadQueue::instance().post(
        [flag = alive, callback = std::move(request.callback), response = std::move(response)]() {
          // The lambda owns a share of the flag, so it can still read it after the client is gone.
          // A shutdown between posting and running drops the callback.
          if (*flag && callback) callback(response);
        });
    // Lowered after posting, so a request that no longer counts as pending already has its result
    // in the main thread's queue.
    --inFlight;
  }
  if (easy) curl()->curl_easy_cleanup(easy);
}

HttpClient& HttpClient::instance() {
  static HttpClient client;
  return client;
}

HttpClient::HttpClient(HttpOptions options) : m_impl(std::make_unique<Impl>(std::move(options))) {
  // The queue must outlive this client (static destruction runs in reverse order of construction).
  MainThreadQueue::instance();
}

HttpClient::~HttpClient() { shutdown(); }

void HttpClient::get(const std::string& url, HttpCallback callback) {
  Impl& impl = *m_impl;
  {
    std::lock_guard lock(impl.mutex);
    if (impl.stopping) {
      log("HttpClient: GET %s dropped after shutdown", url.c_str());
      return;
    }
    // curl is opened and initialised here, on the caller's thread, before the worker uses it.
    if (!impl.multi && !isFileUrl(url) && curl()) impl.multi = curl()->curl_multi_init();
    // Started by the first request, under the lock; the new thread waits for the mutex until the
    // request below is queued.
    if (!impl.worker.joinable()) impl.worker = std::thread([&impl] { impl.run(); });
    impl.queue.push_back({url, std::move(callback)});
    ++impl.inFlight;
  }
  impl.wake.notify_one();
}

void HttpClient::shutdown() {
  Impl& impl = *m_impl;
  // Declared outside the locked block, so the dropped callbacks, and whatever they captured, are
  // destroyed after the mutex is released.
  std::deque<Impl::Request> dropped;
  {
    std::lock_guard lock(impl.mutex);
    // Makes a repeated call harmless, as when the destructor follows an explicit shutdown.
    if (impl.stopping) return;
    impl.stopping = true;
    impl.cancel = true;
    dropped.swap(impl.queue);
    // The worker will never see these requests, so its own decrement cannot account for them.
    impl.inFlight -= dropped.size();
  }
  *impl.alive = false;
  impl.wake.notify_all();
  CURLM* multi = nullptr;
  {
    std::lock_guard lock(impl.mutex);
    multi = impl.multi;
  }
  // Ends a poll in progress at once; without it the join could wait up to a second longer.
  if (multi) curl()->curl_multi_wakeup(multi);
  // There is no thread to join when get was never called.
  if (impl.worker.joinable()) impl.worker.join();
}

size_t HttpClient::pendingCount() const { return m_impl->inFlight; }

}  // namespace engine
