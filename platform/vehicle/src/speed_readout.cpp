/*
 * Writes the active car's speed, in whole km/h, into the Text component on its own object in each
 * late update, and shows 0 when there is no car.
 */
#include "platform/vehicle/speed_readout.h"

#include <cmath>
#include <string>

#include "platform/engine/world.h"
#include "platform/ui/widgets.h"
#include "platform/vehicle/driving.h"
#include "platform/vehicle/vehicle_controller.h"

namespace lp {

void SpeedReadout::describe(ClassBuilder<SpeedReadout>&) {}

void SpeedReadout::late_update() {
  Text* text = owner().get_component<Text>();
  if (!text) return;
  const Driving* driving = world().find_service<Driving>();
  const VehicleController* car = driving != nullptr ? driving->find_vehicle() : nullptr;
  // Reversing reads as a positive speed: -5 m/s shows as 18 km/h.
  const float ms = car != nullptr ? std::abs(car->speed()) : 0.0f;
  text->text = std::to_string(static_cast<int>(std::lround(ms * kKmhPerMs))) + " km/h";
}

}  // namespace lp
