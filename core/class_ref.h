// Helpers for the class-wide references (Instance, Intance, instance).
//
// A class-wide reference is a std::shared_ptr: it owns its component jointly
// with the component's scene object, so a component the reference points at
// stays allocated after its object is destroyed (removed, its handles
// missing, its plain fields still readable) until the reference moves on.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/component.h"
#include "platform/engine/fault.h"

namespace lplate {

// The shared_ptr the component's object holds for it, for a component to
// register itself; raises lp::Fault for a component that was removed.
template <class T>
std::shared_ptr<T> shared_self(T& component) {
  for (const auto& c : component.owner().components()) {
    if (c.get() == &component) return std::static_pointer_cast<T>(c);
  }
  lp::raise_fault(std::string(T::kClassName) + " is not on its object");
}

// The component a class-wide reference holds, when it is set; raises
// lp::Fault naming the reference ("no DataProcessor.Instance") when not.
// `alive` also asks that the component was not removed.
template <class T>
T& class_ref(const std::shared_ptr<T>& ref, std::string_view name, bool alive = true) {
  if (!ref || (alive && !ref->alive())) lp::raise_fault("no " + std::string(name));
  return *ref;
}

}  // namespace lplate
