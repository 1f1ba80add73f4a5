// AttPermissionRequest: a place for the tracking-permission request of its
// own; the request is made by GameAnalyticsInitializer, so this does nothing.
#pragma once

#include "platform/engine/component.h"

namespace lplate {

class AttPermissionRequest : public lp::Component {
 public:
  static constexpr std::string_view kClassName = "AttPermissionRequest";
  static void describe(lp::ClassBuilder<AttPermissionRequest>&) {}
  void awake() override {}
};

}  // namespace lplate
