// The first analytics SDK's answer to its dependency check: 0 means the SDK
// can be used, anything else names what is missing. Values outside the
// known ones may come from a newer SDK (or a script's `analytics status N`)
// and are kept as they are.
#pragma once

#include <string>

#include "platform/engine/field_codec.h"

namespace lp {

enum class DependencyStatus : int {
  kAvailable = 0,
  kDisabled = 1,        // the services the SDK needs are switched off on the phone
  kInvalid = 2,         // they are installed but broken
  kMissing = 3,         // not installed
  kNoPermission = 4,    // the app may not use them
  kUpdateRequired = 5,  // installed but too old
  kUpdating = 6,        // being updated right now
  kOther = 7,           // unavailable for another reason; the status before any check
};

// "Available", "Missing", ...; an unknown value as "Status(42)".
std::string dependency_status_name(DependencyStatus status);

// A field of this type binds and reads as its number.
template <>
struct FieldCodec<DependencyStatus> {
  static void read(DependencyStatus& f, const FieldSource& s) {
    f = static_cast<DependencyStatus>(s.as_int());
  }
  static Value get(DependencyStatus f) { return static_cast<int>(f); }
  static void set(DependencyStatus& f, const Value& v) {
    if (auto p = v.as<int>())
      f = static_cast<DependencyStatus>(*p);
    else
      wrong_kind("an int", v);
  }
};

}  // namespace lp
