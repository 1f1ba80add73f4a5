/*
 * Merges the pause's and the course's requests, so either one alone freezes the car or hides the
 * controls.
 */
#include "levels/shared/level_hold.h"

#include "levels/shared/trigger_shape.h"

namespace lplate {

void LevelHold::set_paused(bool paused, lp::Ticks now) {
  if (paused == paused_) return;
  paused_ = paused;
  if (paused) {
    paused_at_ = now;
  } else {
    // Paused at 100 and resumed at 160, this adds 60, so course time continues from 100.
    held_ += now - paused_at_;
  }
}

lp::Ticks LevelHold::course_time(lp::Ticks now) const {
  return (paused_ ? paused_at_ : now) - held_;
}

void LevelHold::apply(lp::Object& controls, lp::Object* car) const {
  controls.set_active(!paused_ && !controls_away_);
  if (car != nullptr) set_kinematic(*car, paused_ || car_held_);
}

}  // namespace lplate
