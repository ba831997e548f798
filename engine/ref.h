// Intrusive reference counting with deferred release.
//
// When the last reference goes away the object is not deleted on the spot: it is
// queued and deleted at the next safe point (the end of a frame, or an explicit
// drain). A node can therefore remove itself, its parent or its whole scene from
// inside its own callback and keep running until the callback returns.
#pragma once
#include <cstddef>
#include <utility>
#include <vector>

namespace eng {

class RefCounted {
 public:
  RefCounted() = default;
  RefCounted(const RefCounted&) = delete;
  RefCounted& operator=(const RefCounted&) = delete;
  virtual ~RefCounted() = default;

  void retain() { ++refs_; }
  void release();
  int refCount() const { return refs_; }

 private:
  friend class ReleaseQueue;
  int refs_ = 0;
  bool queued_ = false;  // already waiting in the release queue
};

// Objects whose count reached zero, deleted at the next safe point.
class ReleaseQueue {
 public:
  static void defer(RefCounted* obj);
  // Deletes everything queued, including what those deletions queue in turn.
  static void drain();
  static size_t pending();
};

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* p) : p_(p) {
    if (p_) p_->retain();
  }
  Ref(const Ref& o) : p_(o.p_) {
    if (p_) p_->retain();
  }
  Ref(Ref&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
  template <class U>
  Ref(const Ref<U>& o) : p_(o.get()) {
    if (p_) p_->retain();
  }
  ~Ref() {
    if (p_) p_->release();
  }
  Ref& operator=(Ref o) noexcept {
    std::swap(p_, o.p_);
    return *this;
  }

  T* get() const { return p_; }
  T* operator->() const { return p_; }
  T& operator*() const { return *p_; }
  explicit operator bool() const { return p_ != nullptr; }
  operator T*() const { return p_; }
  void reset() { Ref().swap(*this); }
  void swap(Ref& o) noexcept { std::swap(p_, o.p_); }

 private:
  T* p_ = nullptr;
};

template <class T, class... Args>
Ref<T> make(Args&&... args) {
  return Ref<T>(new T(std::forward<Args>(args)...));
}

}  // namespace eng
