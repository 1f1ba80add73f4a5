// CarWheels: shows a car's wheels turning. On a car (an object with a
// VehicleController), each frame the `front` wheels turn about their upright
// axis by the car's steering angle, and every wheel of `front` and `rear`
// rolls about its axle (local X) by the distance the car went, over `radius`
// (metres): forwards when it drives on, backwards when it reverses. The
// wheel objects are pivots at the wheel's centre, their shapes children of
// them; the component sets their local rotation, so anything under one (a
// hub, its spokes) turns with it. Nothing but the look changes: the car's
// driving knows nothing of its wheel objects.
//
// Scene file:
//   { "type": "CarWheels", "front": ["Car/WheelFL", "Car/WheelFR"],
//     "rear": ["Car/WheelRL", "Car/WheelRR"], "radius": 0.33 }
#pragma once

#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/ref.h"

namespace lp {

class CarWheels : public Component {
 public:
  static constexpr std::string_view kClassName = "CarWheels";
  static void describe(ClassBuilder<CarWheels>& c);

  std::vector<ObjectRef> front;
  std::vector<ObjectRef> rear;
  float radius = 0.33f;  // metres

  void update() override;

  // How far the wheels have rolled, radians (for tests and the look alone).
  float roll() const { return roll_; }

 private:
  float roll_ = 0.0f;
};

}  // namespace lp
