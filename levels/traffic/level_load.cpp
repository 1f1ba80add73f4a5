/*
 * Sets up the chosen lesson: awake publishes the instance, shows the level number and schedules
 * selectLevel, which swaps the level roots and then places the car. The level comes from the
 * carry-over each time and counts from 1, so level 3 uses index 2 of both lists.
 */
#include "levels/traffic/level_load.h"

#include <string>

#include "core/carry_over.h"
#include "core/class_ref.h"
#include "levels/traffic/driving_player_controller.h"
#include "platform/engine/world.h"
#include "platform/vehicle/vehicle_controller.h"

namespace lplate {

std::shared_ptr<LevelLoad> LevelLoad::Instance;

void LevelLoad::describe(lp::ClassBuilder<LevelLoad>& c) {
  c.instance(&LevelLoad::Instance);
  c.field("levels", &LevelLoad::levels);
  c.field("LevelNum", &LevelLoad::LevelNum);
  c.field("CarPosition", &LevelLoad::CarPosition);
  c.op("selectLevel", &LevelLoad::selectLevel);
  c.op("setPosition", &LevelLoad::setPosition);
}

void LevelLoad::awake() {
  Instance = shared_self(*this);
  world().set_target_frame_rate(0);
  // Invoked by name: the string must match the operation registered in describe.
  invoke("selectLevel", kSelectDelay);
  LevelNum->text = std::to_string(carry_over(world()).level());
}

void LevelLoad::selectLevel() {
  const int level = carry_over(world()).level();
  for (const lp::ObjectRef& root : levels) root->set_active(false);
  // Shown after the loop, which would otherwise hide it again.
  lp::at(levels, level - 1)->set_active(true);
  setPosition();
}

lp::Object* LevelLoad::current_root() const {
  const int level = carry_over(world()).level();
  // Checked before the cast below, where level 0 would become a huge index.
  if (level < 1 || level > lesson_count()) return nullptr;
  return levels[static_cast<std::size_t>(level - 1)].get();
}

void LevelLoad::setPosition() {
  const auto& driver = DrivingPlayerController::Instance;
  // Without a live car nothing is moved, and no later attempt is scheduled.
  if (!driver || !driver->alive()) return;
  lp::Object& car = driver->owner();
  const lp::Object& marker = *lp::at(CarPosition, carry_over(world()).level() - 1);
  // Through the car model when there is one, so that the car also stands still there.
  if (auto* vehicle = car.get_component<lp::VehicleController>()) {
    vehicle->place(marker.position(), marker.rotation());
    return;
  }
  car.set_position(marker.position());
  car.set_rotation(marker.rotation());
}

}  // namespace lplate
