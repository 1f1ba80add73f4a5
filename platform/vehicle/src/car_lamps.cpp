#include "platform/vehicle/car_lamps.h"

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

void CarLamps::describe(ClassBuilder<CarLamps>& c) {
  c.field("brake", &CarLamps::brake);
  c.field("reversing", &CarLamps::reversing);
}

bool CarLamps::braking(const VehicleController& car) {
  if (car.frozen()) return false;
  const DriveInput& in = car.input;
  const float v = car.speed();
  const bool against =
      (v > kStanding && in.throttle < -kPressed) || (v < -kStanding && in.throttle > kPressed);
  return in.brake > kPressed || in.handbrake > kPressed || against;
}

bool CarLamps::backing(const VehicleController& car) {
  if (car.frozen()) return false;
  const float v = car.speed();
  return v < -kStanding || (v <= kStanding && car.input.throttle < -kPressed);
}

void CarLamps::update() {
  const auto* car = owner().get_component<VehicleController>();
  if (car == nullptr) return;
  show(brake, braking(*car));
  show(reversing, backing(*car));
}

}  // namespace lp
