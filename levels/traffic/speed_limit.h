// SpeedLimit: the limit on a lesson's streets, on its level root (the town
// is 30 km/h, signed on the streets of lessons 3 to 5). The rule checks
// judge the car against it all along the drive: above `limit` for more than
// `grace` seconds is a minor fault, above `serious` a serious one; each
// time the car goes over counts once, until it is back under the limit.
//
// Scene file (on a level root):
//   { "type": "SpeedLimit", "limit": 30, "serious": 50, "grace": 1 }
#pragma once

#include "platform/engine/component.h"

namespace lplate {

class SpeedLimit : public lp::Component {
 public:
  static constexpr std::string_view kClassName = "SpeedLimit";
  static void describe(lp::ClassBuilder<SpeedLimit>& c);

  float limit = 30.0f;    // km/h
  float serious = 50.0f;  // km/h, above which going over is serious at once
  float grace = 1.0f;     // s over the limit before it is a fault
};

}  // namespace lplate
