#include "platform/vehicle/car_wheels.h"

#include <cmath>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/engine/world.h"
#include "platform/vehicle/vehicle_controller.h"

namespace lp {

void CarWheels::describe(ClassBuilder<CarWheels>& c) {
  c.field("front", &CarWheels::front);
  c.field("rear", &CarWheels::rear);
  c.field("radius", &CarWheels::radius);
}

void CarWheels::update() {
  const auto* car = owner().get_component<VehicleController>();
  if (car == nullptr) return;
  if (radius > 0.0f) {
    // Kept within one turn, so that the angle never loses its precision on a long drive.
    roll_ = std::fmod(roll_ + car->speed() * time().delta_time() / radius, glm::two_pi<float>());
  }
  const glm::quat rolled = glm::angleAxis(roll_, glm::vec3(1, 0, 0));
  // The wheel angle is positive to the right, which for a car facing +Z (its right +X) is
  // a positive turn about +Y.
  const glm::quat steered = glm::angleAxis(car->wheel_angle(), glm::vec3(0, 1, 0)) * rolled;
  for (const ObjectRef& o : front) {
    if (Object* w = o.get()) w->set_local_rotation(steered);
  }
  for (const ObjectRef& o : rear) {
    if (Object* w = o.get()) w->set_local_rotation(rolled);
  }
}

}  // namespace lp
