// A flag shared with an SDK's worker thread binds and reads like a bool
// field. Scene loading, the runner and button bindings use it from the main
// thread only.
#pragma once

#include <atomic>

#include "platform/engine/field_codec.h"

namespace lp {

template <>
struct FieldCodec<std::atomic<bool>> {
  static void read(std::atomic<bool>& f, const FieldSource& s) { f.store(s.as_bool()); }
  static Value get(const std::atomic<bool>& f) { return f.load(); }
  static void set(std::atomic<bool>& f, const Value& v) {
    if (auto p = v.as<bool>())
      f.store(*p);
    else
      wrong_kind("a bool", v);
  }
};

}  // namespace lp
