/*
 * Shows one level root and moves the active car to that level's marker. awake only queues
 * selectLevel, because the move reads LoadCAr::Instance and its ActiveCar, which LoadCAr sets in
 * its own start.
 */
#include "levels/lecel_load_controller.h"

#include "core/carry_over.h"
#include "core/class_ref.h"
#include "levels/load_c_ar.h"
#include "platform/engine/fault.h"
#include "platform/engine/world.h"

namespace lplate {

std::shared_ptr<LecelLoadController> LecelLoadController::Instance;

void LecelLoadController::describe(lp::ClassBuilder<LecelLoadController>& c) {
  c.instance(&LecelLoadController::Instance);
  c.field("levels", &LecelLoadController::levels);
  c.field("PlayerPos", &LecelLoadController::PlayerPos);
  c.op("selectLevel", &LecelLoadController::selectLevel);
}

void LecelLoadController::awake() {
  Instance = shared_self(*this);
  world().set_target_frame_rate(0);
  // After every start step of the scene, LoadCAr's included.
  invoke("selectLevel", 0.0);
}

void LecelLoadController::selectLevel() {
  const int level = carry_over(world()).level();
  // Switching every root off first leaves just the chosen one on, whichever roots the scene had
  // active.
  for (const lp::ObjectRef& root : levels) root->set_active(false);
  lp::at(levels, level - 1)->set_active(true);
  // Level 1 returns before the car and marker are looked up, so it needs neither.
  if (level == 1) return;
  lp::Object& car = *class_ref(LoadCAr::Instance, "LoadCAr.Instance").ActiveCar;
  const lp::Object& marker = *lp::at(PlayerPos, level - 1);
  car.set_position(marker.position());
  car.set_rotation(marker.rotation());
}

}  // namespace lplate
