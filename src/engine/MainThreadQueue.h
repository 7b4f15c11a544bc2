// A thread-safe queue of work for the main thread, drained once per frame by the director.
#pragma once
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <vector>

namespace engine {

class MainThreadQueue {
 public:
  // The process-wide queue used by the director, the HTTP client and the notification centre.
  static MainThreadQueue& instance();

  MainThreadQueue() = default;
  MainThreadQueue(const MainThreadQueue&) = delete;
  MainThreadQueue& operator=(const MainThreadQueue&) = delete;

  // From any thread.
  void post(std::function<void()> work);
  // On the main thread: runs what was queued before the call, in order of posting. Work posted
  // while draining waits for the next drain. Returns how many items ran.
  size_t drain();
  // Drops everything queued without running it.
  void clear();
  size_t size() const;
  // Blocks until something is queued or the time-out passes; true when work is waiting.
  // For loops that have nothing else to do (headless runs, tests awaiting a worker thread).
  bool waitForWork(std::chrono::milliseconds timeout);

 private:
  mutable std::mutex m_mutex;
  std::condition_variable m_posted;
  std::vector<std::function<void()>> m_items;
};

}  // namespace engine
