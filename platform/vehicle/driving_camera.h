// DrivingCamera: puts its object (the driving camera, which the game shows and hides) behind
// and above the active player vehicle, looking at it. It closes on its place smoothly, in the
// late step after all movement of the frame; the first frame after it is shown it jumps there.
//
// Scene file:
//   { "type": "DrivingCamera", "distance": 6.5, "height": 3 }
#pragma once

#include "platform/engine/component.h"

namespace lp {

class DrivingCamera : public Component {
 public:
  static constexpr std::string_view kClassName = "DrivingCamera";
  static void describe(ClassBuilder<DrivingCamera>& c);

  float distance = 6.5f;    // m behind the car
  float height = 3.0f;      // m above it
  float lookHeight = 1.0f;  // m above the car's origin, where it looks
  float follow = 5.0f;      // 1/s: the share of the way to its place covered, per second

  void on_enable() override;
  void on_disable() override;
  void late_update() override;

 private:
  bool jump_ = true;
};

}  // namespace lp
