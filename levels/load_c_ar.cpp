#include "levels/load_c_ar.h"

#include "core/carry_over.h"
#include "core/class_ref.h"
#include "platform/engine/fault.h"
#include "platform/engine/world.h"

namespace lplate {

std::shared_ptr<LoadCAr> LoadCAr::Instance;

void LoadCAr::describe(lp::ClassBuilder<LoadCAr>& c) {
  c.instance(&LoadCAr::Instance);
  c.field("Players", &LoadCAr::Players);
  c.field("ActiveCar", &LoadCAr::ActiveCar);
}

void LoadCAr::start() {
  Instance = shared_self(*this);
  // The garage's choice outlives the menu scene: its reference keeps the
  // last garage component readable here.
  lp::ObjectRef car = lp::at(Players, carry_over(world()).current_car());
  car->set_active(true);
  ActiveCar = car;
}

}  // namespace lplate
