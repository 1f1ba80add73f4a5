#include "levels/shared/level_hold.h"

#include "levels/shared/trigger_shape.h"

namespace lplate {

void LevelHold::apply(lp::Object& controls, lp::Object* car) const {
  controls.set_active(!paused_ && !controls_away_);
  if (car != nullptr) set_kinematic(*car, paused_ || car_held_);
}

}  // namespace lplate
