// Asynchronous HTTP GET: a worker thread with one curl handle, results handed to the main thread.
#include "engine/HttpClient.h"

#include <curl/curl.h>
#include <strings.h>

#include <atomic>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <mutex>
#include <thread>

#include "engine/Log.h"
#include "engine/MainThreadQueue.h"

namespace engine {

namespace {

void globalInitOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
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
    transfer->oversized = true;
    return 0;  // aborts the transfer (CURLE_WRITE_ERROR)
  }
  transfer->body.insert(transfer->body.end(), data, data + n);
  return n;
}

}  // namespace

struct HttpClient::Impl {
  struct Request {
    std::string url;
    HttpCallback callback;
  };

  explicit Impl(HttpOptions o) : options(std::move(o)) {
    globalInitOnce();
    multi = curl_multi_init();
  }
  ~Impl() {
    if (multi) curl_multi_cleanup(multi);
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

  curl_easy_reset(easy);
  curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https,file");
  curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(easy, CURLOPT_MAXREDIRS, options.maxRedirects);
  curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, options.connectTimeoutMs);
  curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, options.totalTimeoutMs);
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
  curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(options.maxBodyBytes));
  curl_easy_setopt(easy, CURLOPT_USERAGENT, options.userAgent.c_str());
  curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, errorText);
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, writeBody);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer);

  CURLcode code = CURLE_OK;
  bool cancelled = false;
  if (curl_multi_add_handle(multi, easy) != CURLM_OK) {
    code = CURLE_FAILED_INIT;
  } else {
    int running = 1;
    while (running) {
      if (curl_multi_perform(multi, &running) != CURLM_OK) {
        code = CURLE_FAILED_INIT;
        break;
      }
      if (cancel) {
        cancelled = true;
        break;
      }
      if (running) curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
    }
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(multi, &left))
      if (msg->msg == CURLMSG_DONE && msg->easy_handle == easy) code = msg->data.result;
    curl_multi_remove_handle(multi, easy);
  }

  long status = 0;
  curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
  const char* scheme = nullptr;
  curl_easy_getinfo(easy, CURLINFO_SCHEME, &scheme);
  const bool isFile = scheme && strcasecmp(scheme, "file") == 0;
  response.status = status;

  if (cancelled) {
    response.error = "cancelled";
  } else if (transfer.oversized || code == CURLE_FILESIZE_EXCEEDED) {
    response.error = "response larger than " + std::to_string(options.maxBodyBytes) + " bytes";
  } else if (code != CURLE_OK) {
    response.error = errorText[0] ? errorText : curl_easy_strerror(code);
  } else if (!isFile && (status < 200 || status > 299)) {
    response.error = "HTTP status " + std::to_string(status);
    response.body = std::move(transfer.body);
  } else {
    response.succeeded = true;
    response.body = std::move(transfer.body);
  }
  return response;
}

void HttpClient::Impl::run() {
  CURL* easy = curl_easy_init();
  for (;;) {
    Request request;
    {
      std::unique_lock lock(mutex);
      wake.wait(lock, [this] { return stopping || !queue.empty(); });
      if (stopping) break;
      request = std::move(queue.front());
      queue.pop_front();
    }
    HttpResponse response;
    if (!easy) {
      response.url = request.url;
      response.error = "curl unavailable";
    } else {
      response = perform(easy, request.url);
    }
    if (cancel) {
      --inFlight;
      break;
    }
    if (!response.succeeded)
      log("HttpClient: GET %s failed: %s", request.url.c_str(), response.error.c_str());
    MainThreadQueue::instance().post(
        [flag = alive, callback = std::move(request.callback), response = std::move(response)]() {
          if (*flag && callback) callback(response);
        });
    --inFlight;
  }
  if (easy) curl_easy_cleanup(easy);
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
    if (!impl.worker.joinable()) impl.worker = std::thread([&impl] { impl.run(); });
    impl.queue.push_back({url, std::move(callback)});
    ++impl.inFlight;
  }
  impl.wake.notify_one();
}

void HttpClient::shutdown() {
  Impl& impl = *m_impl;
  std::deque<Impl::Request> dropped;
  {
    std::lock_guard lock(impl.mutex);
    if (impl.stopping) return;
    impl.stopping = true;
    impl.cancel = true;
    dropped.swap(impl.queue);
    impl.inFlight -= dropped.size();
  }
  *impl.alive = false;
  impl.wake.notify_all();
  if (impl.multi) curl_multi_wakeup(impl.multi);
  if (impl.worker.joinable()) impl.worker.join();
}

size_t HttpClient::pendingCount() const { return m_impl->inFlight; }

}  // namespace engine
