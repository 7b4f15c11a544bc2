// A thread-safe queue of work for the main thread.
#include "engine/MainThreadQueue.h"

namespace engine {

MainThreadQueue& MainThreadQueue::instance() {
  static MainThreadQueue queue;
  return queue;
}

void MainThreadQueue::post(std::function<void()> work) {
  if (!work) return;
  {
    std::lock_guard lock(m_mutex);
    m_items.push_back(std::move(work));
  }
  m_posted.notify_all();
}

size_t MainThreadQueue::drain() {
  std::vector<std::function<void()>> batch;
  {
    std::lock_guard lock(m_mutex);
    batch.swap(m_items);
  }
  for (auto& work : batch) work();
  return batch.size();
}

void MainThreadQueue::clear() {
  std::vector<std::function<void()>> dropped;
  {
    std::lock_guard lock(m_mutex);
    dropped.swap(m_items);
  }
  // Destroyed outside the lock: a captured object's destructor may post again.
}

size_t MainThreadQueue::size() const {
  std::lock_guard lock(m_mutex);
  return m_items.size();
}

bool MainThreadQueue::waitForWork(std::chrono::milliseconds timeout) {
  std::unique_lock lock(m_mutex);
  return m_posted.wait_for(lock, timeout, [this] { return !m_items.empty(); });
}

}  // namespace engine
