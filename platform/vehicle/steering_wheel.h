// SteeringWheel: the on-screen wheel of control scheme 2. The shell sets `held` while the
// player drags it and `angle` to how far it is turned; let go, it springs back to the centre at
// `returnRate`. Turned by `maxAngle` it asks for full lock.
//
// Scene file:
//   { "type": "SteeringWheel", "maxAngle": 270 }
#pragma once

#include "platform/engine/component.h"

namespace lp {

class SteeringWheel : public Component {
 public:
  static constexpr std::string_view kClassName = "SteeringWheel";
  static void describe(ClassBuilder<SteeringWheel>& c);

  float angle = 0.0f;         // degrees, positive clockwise (to the right)
  float maxAngle = 270.0f;    // degrees for full lock
  float returnRate = 720.0f;  // degrees a second back to the centre once let go
  bool held = false;

  // -1 .. 1, as DriveInput::steer.
  float steer() const;
  // One physics step of `dt` seconds: springs back while not held.
  void spring_back(float dt);

  void on_enable() override;
  void on_disable() override;
};

}  // namespace lp
