// VehicleController: the driving model on a car object.
//
// It sits beside the car's Rigidbody and BoxColliders. In each fixed step, before the physics
// step, it drives the Rigidbody's body by its input: the active player vehicle's input comes
// from the Driving service, any other car's from `input`, which game code sets. A kinematic
// (frozen) body ignores the input and keeps still; made dynamic again it starts from rest.
// The settings are its fields, by the names in car_settings.h; `mass` is written to the
// Rigidbody. Settings with a problem are refused with one error line, and the car keeps
// driving on the last good ones (the defaults at first).
//
// Scene file:
//   { "type": "VehicleController", "maxSpeed": 12, "engineForce": 5500, "steerAngle": 38 }
#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <string>

#include "platform/engine/component.h"
#include "platform/vehicle/car_model.h"
#include "platform/vehicle/car_settings.h"
#include "platform/vehicle/drive_input.h"
#include "platform/vehicle/indicator.h"

namespace lp {

class Rigidbody;

class VehicleController : public Component, public CarSettings {
 public:
  static constexpr std::string_view kClassName = "VehicleController";
  static void describe(ClassBuilder<VehicleController>& c);

  // The player drives it: enabled, it becomes the active player vehicle. [player]
  bool player = true;
  // What it drives by: a car of the player's gets it from Driving in every step.
  DriveInput input;

  // The settings it drives on (its fields, once they passed the check).
  const CarSettings& settings() const { return good_; }
  // Forward speed, m/s, negative while reversing; 0 while it has no body.
  float speed() const;
  // The front wheels' angle, radians, positive to the right.
  float wheel_angle() const { return model_.wheel_angle(); }
  // Its body is kinematic (frozen), or it has none.
  bool frozen() const;
  // Off unless it is the active player vehicle.
  Indicator indicator() const;
  // Puts the car at a world pose, at rest, wheels straight.
  void place(const glm::vec3& position, const glm::quat& rotation);

  void on_enable() override;
  void on_disable() override;
  void fixed_update() override;

 private:
  Rigidbody* rigidbody() const;
  void check_settings();

  CarModel model_;
  CarSettings good_;      // the settings driven on
  CarSettings checked_;   // the fields as last checked
  std::string reported_;  // the last problem logged, so that it is logged once
  bool warned_no_body_ = false;
};

}  // namespace lp
