/*
 * Picks the car by asking the parking controller first and the traffic-school controller second.
 */
#include "levels/player_car.h"

#include "levels/driving_player_controller.h"
#include "levels/player_controller.h"

namespace lplate {

namespace {

template <class T>
bool live(const std::shared_ptr<T>& ref) {
  // The static reference may hold a component that is no longer alive, so non-null alone is not
  // enough.
  return ref && ref->alive();
}

}  // namespace

lp::ObjectRef player_car() {
  if (live(PlayerController::Intance)) return PlayerController::Intance->object();
  if (live(DrivingPlayerController::Instance)) return DrivingPlayerController::Instance->object();
  return {};
}

}  // namespace lplate
