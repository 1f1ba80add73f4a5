// CarLamps: a car's brake and reversing lamps. On a car (an object with a
// VehicleController), each frame the `brake` objects are active while the
// driver brakes (the brake or the handbrake, or the throttle held against the
// motion, which brakes) and the `reversing` objects while the car backs or
// the throttle asks it to go backwards from standing. A frozen car (its body
// kinematic) shows neither.
//
// Scene file:
//   { "type": "CarLamps", "brake": ["Car/BrakeL", "Car/BrakeR"], "reversing": ["Car/Reverse"] }
#pragma once

#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/ref.h"

namespace lp {

class VehicleController;

class CarLamps : public Component {
 public:
  static constexpr std::string_view kClassName = "CarLamps";
  static void describe(ClassBuilder<CarLamps>& c);

  std::vector<ObjectRef> brake;
  std::vector<ObjectRef> reversing;

  void update() override;

  // What the lamps show for that car, as update() sets them.
  static bool braking(const VehicleController& car);
  static bool backing(const VehicleController& car);
};

}  // namespace lp
