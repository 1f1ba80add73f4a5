/*
 * Drives a car's physics body in fixed steps. Each step checks the settings, makes sure the body
 * is simulated, takes player input from Driving if this is the active vehicle, and then advances
 * the car model. The model only ever sees the last settings that passed the check, so a bad edit
 * to the fields cannot reach the physics.
 */
#include "platform/vehicle/vehicle_controller.h"

#include <cmath>

#include "platform/engine/time.h"
#include "platform/engine/world.h"
#include "platform/physics/physics_scene.h"
#include "platform/physics/rigidbody.h"
#include "platform/vehicle/driving.h"

namespace lp {
namespace {

// A setting of the controller, bound by its scene name.
template <class M>
M VehicleController::*setting(M CarSettings::*member) {
  // A pointer to a base member converts to one of the derived class, which lets the inherited
  // settings be bound like the controller's own fields.
  return static_cast<M VehicleController::*>(member);
}

bool same(const CarSettings& a, const CarSettings& b) {
  return a.mass == b.mass && a.engine_force == b.engine_force && a.max_speed == b.max_speed &&
         a.reverse_speed == b.reverse_speed && a.brake_force == b.brake_force &&
         a.engine_braking == b.engine_braking && a.steer_angle == b.steer_angle &&
         a.steer_rate == b.steer_rate && a.grip_low == b.grip_low && a.grip_high == b.grip_high &&
         a.handbrake_grip == b.handbrake_grip && a.wheelbase == b.wheelbase;
}

}  // namespace

void VehicleController::describe(ClassBuilder<VehicleController>& c) {
  c.field("mass", setting(&CarSettings::mass));
  c.field("engineForce", setting(&CarSettings::engine_force));
  c.field("maxSpeed", setting(&CarSettings::max_speed));
  c.field("reverseSpeed", setting(&CarSettings::reverse_speed));
  c.field("brakeForce", setting(&CarSettings::brake_force));
  c.field("engineBraking", setting(&CarSettings::engine_braking));
  c.field("steerAngle", setting(&CarSettings::steer_angle));
  c.field("steerRate", setting(&CarSettings::steer_rate));
  c.field("gripLow", setting(&CarSettings::grip_low));
  c.field("gripHigh", setting(&CarSettings::grip_high));
  c.field("handbrakeGrip", setting(&CarSettings::handbrake_grip));
  c.field("wheelBase", setting(&CarSettings::wheelbase));
  c.field("player", &VehicleController::player);
}

Rigidbody* VehicleController::rigidbody() const {
  return alive() ? owner().get_component<Rigidbody>() : nullptr;
}

float VehicleController::speed() const {
  const Rigidbody* rb = rigidbody();
  if (rb == nullptr) return 0.0f;
  const glm::vec3 v = rb->velocity();
  const glm::vec3 f = owner().forward();
  // The dot product leaves out y, so falling or bouncing does not count as driving speed.
  return v.x * f.x + v.z * f.z;
}

bool VehicleController::frozen() const {
  const Rigidbody* rb = rigidbody();
  return rb == nullptr || rb->kinematic;
}

Indicator VehicleController::indicator() const {
  const Driving* driving = world().find_service<Driving>();
  if (driving == nullptr || driving->find_vehicle() != this) return Indicator::kOff;
  return driving->indicator();
}

void VehicleController::place(const glm::vec3& position, const glm::quat& rotation) {
  Object& car = owner();
  car.set_position(position);
  car.set_rotation(rotation);
  if (Rigidbody* rb = rigidbody()) {
    rb->set_velocity(glm::vec3(0.0f));
    rb->set_angular_velocity(0.0f);
  }
  // The model keeps state between steps, so clearing the velocities alone would carry the old
  // wheel angle into the new pose.
  model_.reset();
}

void VehicleController::on_enable() {
  if (!player) return;
  if (Driving* driving = world().find_service<Driving>()) driving->add(*this);
}

void VehicleController::on_disable() {
  // Not conditional on player, since that field may have been cleared after the car was added.
  if (Driving* driving = world().find_service<Driving>()) driving->remove(*this);
}

void VehicleController::check_settings() {
  const CarSettings& fields = *this;
  // Unchanged fields skip the check. A NaN never equals itself, so such fields are checked in
  // every step, and reported_ is what stops the same line from being logged again.
  if (same(fields, checked_)) return;
  checked_ = fields;
  const std::string problem = fields.problem();
  if (problem.empty()) {
    good_ = fields;
    // Forgetting the problem lets it be logged again if it comes back after a good spell.
    reported_.clear();
  } else if (problem != reported_) {
    reported_ = problem;
    log().error("VehicleController on '" + owner().path() + "': " + problem +
                "; the car keeps its last good settings");
  }
}

void VehicleController::fixed_update() {
  // Comes first because both the mass and the model step below read good_.
  check_settings();
  Rigidbody* rb = rigidbody();
  auto* physics = world().find_service<PhysicsScene>();
  if (rb == nullptr || physics == nullptr || !physics->physics().contains(rb->body())) {
    if (!warned_no_body_) {
      warned_no_body_ = true;
      log().error("VehicleController on '" + owner().path() +
                  "': no simulated Rigidbody on its object; the car does not drive");
    }
    return;
  }
  // Rearms the warning, so losing the body again later is reported once more.
  warned_no_body_ = false;
  if (rb->mass != good_.mass) rb->mass = good_.mass;  // the physics step applies it

  PhysicsWorld& bodies = physics->physics();
  const BodyId body = rb->body();
  const float dt = static_cast<float>(to_seconds(kFixedStep));
  Driving* driving = world().find_service<Driving>();
  // For any other car, input stays as it was last set and is applied again in each step.
  if (player && driving != nullptr && driving->find_vehicle() == this) {
    input = driving->player_step(*this, bodies.transform(body), bodies.linear_velocity(body),
                                 rb->kinematic, dt);
  }
  // The player step above still runs for a frozen body and is told so; only the model is held
  // back.
  if (!rb->kinematic) model_.step(bodies, body, good_, input, dt);
}

}  // namespace lp
