#include "platform/vehicle/car_look.h"

#include <cmath>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/engine/world.h"
#include "platform/vehicle/vehicle_controller.h"

namespace lp {

namespace {
// Slower than this (m/s) the car counts as standing: the throttle either way starts it.
constexpr float kStanding = 0.3f;
// Inputs smaller than this are a foot resting on a pedal, not pressing it.
constexpr float kPressed = 0.05f;

void show(const std::vector<ObjectRef>& lamps, bool lit) {
  for (const ObjectRef& o : lamps) {
    if (Object* p = o.get(); p && p->active_self() != lit) p->set_active(lit);
  }
}
}  // namespace

void CarLook::describe(ClassBuilder<CarLook>& c) {
  c.field("front", &CarLook::front);
  c.field("rear", &CarLook::rear);
  c.field("radius", &CarLook::radius);
  c.field("brake", &CarLook::brake);
  c.field("reversing", &CarLook::reversing);
}

bool CarLook::braking(const VehicleController& car) {
  if (car.frozen()) return false;
  const DriveInput& in = car.input;
  const float v = car.speed();
  const bool against =
      (v > kStanding && in.throttle < -kPressed) || (v < -kStanding && in.throttle > kPressed);
  return in.brake > kPressed || in.handbrake > kPressed || against;
}

bool CarLook::backing(const VehicleController& car) {
  if (car.frozen()) return false;
  const float v = car.speed();
  return v < -kStanding || (v <= kStanding && car.input.throttle < -kPressed);
}

void CarLook::turn_wheels(const VehicleController& car) {
  if (radius > 0.0f) {
    // Kept within one turn, so that the angle never loses its precision on a long drive.
    roll_ = std::fmod(roll_ + car.speed() * time().delta_time() / radius, glm::two_pi<float>());
  }
  const glm::quat rolled = glm::angleAxis(roll_, glm::vec3(1, 0, 0));
  // The wheel angle is positive to the right, which for a car facing +Z (its right +X) is
  // a positive turn about +Y.
  const glm::quat steered = glm::angleAxis(car.wheel_angle(), glm::vec3(0, 1, 0)) * rolled;
  for (const ObjectRef& o : front) {
    if (Object* w = o.get()) w->set_local_rotation(steered);
  }
  for (const ObjectRef& o : rear) {
    if (Object* w = o.get()) w->set_local_rotation(rolled);
  }
}

void CarLook::update() {
  const auto* car = owner().get_component<VehicleController>();
  if (car == nullptr) return;
  turn_wheels(*car);
  show(brake, braking(*car));
  show(reversing, backing(*car));
}

}  // namespace lp
