/*
 * Finds the car being driven by asking the parking controller first, then the traffic one; with
 * neither alive the result is an unset reference.
 */
#include "levels/shared/player_car.h"

#include "levels/parking/player_controller.h"
#include "levels/traffic/driving_player_controller.h"

namespace lplate {

namespace {

template <class T>
bool live(const std::shared_ptr<T>& ref) {
  // A shared pointer can outlast its component's life in the scene.
  return ref && ref->alive();
}

}  // namespace

lp::ObjectRef player_car() {
  if (live(PlayerController::Intance)) return PlayerController::Intance->object();
  if (live(DrivingPlayerController::Instance)) return DrivingPlayerController::Instance->object();
  return {};
}

}  // namespace lplate
