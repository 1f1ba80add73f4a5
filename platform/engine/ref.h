// Ref<T>: a checked handle to a component of class T.
//
// Fields that the scene binds to a widget, an audio source or another
// behaviour hold a Ref. A removed component, or one whose object was
// destroyed, is missing: get() returns nullptr and operator-> raises a Fault.
#pragma once

#include <memory>
#include <string>

#include "platform/engine/fault.h"
#include "platform/engine/object_ref.h"

namespace lp {

// Defined in component.h; Ref only needs to ask whether the target is alive.
bool component_alive(const class Component& c);
ObjectRef component_object(const class Component& c);

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(const std::shared_ptr<T>& p) : ptr_(p), raw_(p.get()) {}  // NOLINT: implicit on purpose

  // Followed in every step (dozens of times a frame): while the weak pointer says the target
  // is held, it is read through the plain one, without lock()'s two atomic counts (components
  // live and die on the main thread only).
  T* get() const { return !ptr_.expired() && component_alive(*raw_) ? raw_ : nullptr; }
  T& operator*() const {
    T* p = get();
    if (!p) raise_fault("missing component");
    return *p;
  }
  T* operator->() const { return &**this; }
  explicit operator bool() const { return get() != nullptr; }

  // The scene object the component sits on (missing if the component is).
  ObjectRef object() const {
    T* p = get();
    return p ? component_object(*p) : ObjectRef{};
  }
  std::shared_ptr<T> lock() const { return ptr_.lock(); }

 private:
  std::weak_ptr<T> ptr_;
  T* raw_ = nullptr;  // ptr_'s target
};

}  // namespace lp
