// FirebaseRemoteConfigHandler: the holder of remotely configured values.
// The remote-configuration backend is not in the build, so `dict` starts
// empty with the object and nothing reads it; ad components keep a
// reference to it for when the backend returns.
#pragma once

#include <map>
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/value.h"

namespace lplate {

class FirebaseRemoteConfigHandler : public lp::Component {
 public:
  static constexpr std::string_view kClassName = "FirebaseRemoteConfigHandler";
  static void describe(lp::ClassBuilder<FirebaseRemoteConfigHandler>&) {}

  std::map<std::string, lp::Value> dict;
};

}  // namespace lplate
