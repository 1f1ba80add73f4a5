// The shared pointer its object holds for a component, for keeping a checked Ref to it.
#pragma once

#include <memory>

#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace lp {

template <class T>
std::shared_ptr<T> self_ref(T& component) {
  for (const auto& c : component.owner().components()) {
    if (c.get() == &component) return std::static_pointer_cast<T>(c);
  }
  return nullptr;
}

}  // namespace lp
