/*
 * Turns the wheel's angle into a steering value and eases it back to centre while nobody holds it.
 * It is registered with Driving while enabled, and disabling it drops the hold and centres it.
 */
#include "platform/vehicle/steering_wheel.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/world.h"
#include "platform/vehicle/driving.h"

namespace lp {

void SteeringWheel::describe(ClassBuilder<SteeringWheel>& c) {
  c.field("angle", &SteeringWheel::angle);
  c.field("maxAngle", &SteeringWheel::maxAngle);
  c.field("returnRate", &SteeringWheel::returnRate);
  c.field("held", &SteeringWheel::held);
}

float SteeringWheel::steer() const {
  // The negated test also refuses a NaN maxAngle, which std::clamp would let through.
  if (!(maxAngle > 0.0f) || std::isnan(angle)) return 0.0f;
  return std::clamp(angle / maxAngle, -1.0f, 1.0f);
}

void SteeringWheel::spring_back(float dt) {
  if (held) return;
  if (std::isnan(angle)) angle = 0.0f;
  const float back = std::max(0.0f, returnRate) * dt;
  // Clamping at zero prevents overshoot: at 10 degrees, 720 a second over 0.02 s is 14.4, which
  // gives 0, not -4.4.
  angle = angle > 0.0f ? std::max(0.0f, angle - back) : std::min(0.0f, angle + back);
}

void SteeringWheel::on_enable() {
  if (Driving* driving = world().find_service<Driving>()) driving->add(*this);
}

void SteeringWheel::on_disable() {
  held = false;
  angle = 0.0f;
  if (Driving* driving = world().find_service<Driving>()) driving->remove(*this);
}

}  // namespace lp
