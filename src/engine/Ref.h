// Intrusive reference counting for engine objects, and the RAII handle that holds a reference.
#pragma once
#include <atomic>
#include <cstddef>
#include <utility>

namespace engine {

// Base of every reference-counted engine object. A new object starts with one reference,
// owned by whoever created it (normally handed straight to a RefPtr or a parent node).
class Ref {
 public:
  Ref() = default;
  Ref(const Ref&) = delete;
  Ref& operator=(const Ref&) = delete;
  virtual ~Ref() = default;

  // Counts are atomic: a reference may be dropped on a host or HTTP thread after a hand-over.
  void retain() { m_refCount.fetch_add(1, std::memory_order_relaxed); }
  // Drops one reference; the object deletes itself when none is left.
  void release() {
    if (m_refCount.fetch_sub(1, std::memory_order_acq_rel) == 1) delete this;
  }
  int refCount() const { return m_refCount.load(std::memory_order_relaxed); }

 private:
  std::atomic<int> m_refCount{1};
};

// Holds one reference to T. adopt() takes over the creator's reference without adding one.
template <class T>
class RefPtr {
 public:
  RefPtr() = default;
  RefPtr(std::nullptr_t) {}
  // Shares: adds a reference.
  explicit RefPtr(T* p) : m_p(p) {
    if (m_p) m_p->retain();
  }
  RefPtr(const RefPtr& o) : RefPtr(o.m_p) {}
  RefPtr(RefPtr&& o) noexcept : m_p(std::exchange(o.m_p, nullptr)) {}
  template <class U>
  RefPtr(const RefPtr<U>& o) : RefPtr(o.get()) {}
  ~RefPtr() { reset(); }

  RefPtr& operator=(RefPtr o) noexcept {
    std::swap(m_p, o.m_p);
    return *this;
  }

  // Takes over an existing reference (e.g. the one a new object starts with).
  static RefPtr adopt(T* p) {
    RefPtr r;
    r.m_p = p;
    return r;
  }

  void reset() {
    if (m_p) std::exchange(m_p, nullptr)->release();
  }
  T* get() const { return m_p; }
  T* operator->() const { return m_p; }
  T& operator*() const { return *m_p; }
  explicit operator bool() const { return m_p != nullptr; }
  bool operator==(const RefPtr& o) const { return m_p == o.m_p; }

 private:
  T* m_p = nullptr;
};

// Creates a T with its first reference adopted by the returned handle.
template <class T, class... Args>
RefPtr<T> make(Args&&... args) {
  return RefPtr<T>::adopt(new T(std::forward<Args>(args)...));
}

}  // namespace engine
