#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/live_count.h"

namespace ember {

// Base of everything that lives in the scene (nodes and components). Each object
// carries a liveness token so that handles can tell when it has been freed.
class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  // Unique for the lifetime of the process; never reused.
  uint64_t InstanceId() const { return id_; }
  // True once Destroy() was called; the object is freed at the end of the frame.
  bool IsDestroyRequested() const { return destroyRequested_; }

  const std::shared_ptr<bool>& AliveToken() const { return alive_; }
  // Objects (nodes and components) alive in the process.
  static long LiveCount() { return LiveCount_t::Now(); }

 protected:
  friend class Scene;
  friend class Node;
  friend class Component;
  bool destroyRequested_ = false;

 private:
  using LiveCount_t = ember::LiveCount<Object>;
  LiveCount_t live_;
  uint64_t id_;
  std::shared_ptr<bool> alive_;
};

// A reference that outlives a frame. Reads as none once its target is freed,
// so it can never dangle.
template <typename T>
class Handle {
 public:
  Handle() = default;
  Handle(std::nullptr_t) {}
  Handle(T* target) { Reset(target); }

  void Reset(T* target = nullptr) {
    ptr_ = target;
    token_ = target ? std::weak_ptr<bool>(target->AliveToken()) : std::weak_ptr<bool>();
  }
  Handle& operator=(T* target) {
    Reset(target);
    return *this;
  }

  T* Get() const { return (ptr_ && !token_.expired()) ? ptr_ : nullptr; }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const Handle& other) const { return Get() == other.Get(); }
  bool operator==(const T* other) const { return Get() == other; }

 private:
  T* ptr_ = nullptr;
  std::weak_ptr<bool> token_;
};

}  // namespace ember
