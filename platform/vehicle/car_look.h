// CarLook: shows on a car what its driving does: the wheels turning and the
// brake and reversing lamps lighting. On a car (an object with a
// VehicleController), each frame:
//   - the `front` wheels turn about their upright axis by the car's steering
//     angle, and every wheel of `front` and `rear` rolls about its axle
//     (local X) by the distance the car went, over `radius` (metres):
//     forwards when it drives on, backwards when it reverses. The wheel
//     objects are pivots at the wheel's centre, their shapes children of
//     them, so that anything under one (a spoke) turns with it;
//   - the `brake` objects are active while the driver brakes (the brake or
//     the handbrake, or the throttle held against the motion, which brakes),
//     the `reversing` objects while the car backs or the throttle asks it to
//     go backwards from standing; a frozen car (its body kinematic) shows
//     neither.
// Nothing but the look changes: the driving knows nothing of these objects.
//
// Scene file:
//   { "type": "CarLook", "front": ["Car/WheelFL", "Car/WheelFR"],
//     "rear": ["Car/WheelRL", "Car/WheelRR"], "radius": 0.33,
//     "brake": ["Car/BrakeLamps"], "reversing": ["Car/ReversingLamps"] }
#pragma once

#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/ref.h"

namespace lp {

class VehicleController;

class CarLook : public Component {
 public:
  static constexpr std::string_view kClassName = "CarLook";
  static void describe(ClassBuilder<CarLook>& c);

  std::vector<ObjectRef> front;
  std::vector<ObjectRef> rear;
  float radius = 0.33f;  // metres
  std::vector<ObjectRef> brake;
  std::vector<ObjectRef> reversing;

  void update() override;

  // How far the wheels have rolled, radians, within one turn.
  float roll() const { return roll_; }
  // What the lamps show for that car, as update() sets them.
  static bool braking(const VehicleController& car);
  static bool backing(const VehicleController& car);

 private:
  void turn_wheels(const VehicleController& car);
  float roll_ = 0.0f;
};

}  // namespace lp
