// LevelHold: what a level's pause panel and its course ask of the car and the driving controls,
// kept apart so that each gives back only what it took. The pause freezes the car and takes the
// controls away while it is up; the course holds the car (a hazard, the finish, a fail) and
// takes the controls away (before the engine start, from the finish or a fail on). Resume then
// leaves a car the course holds frozen and controls it took away hidden.
#pragma once

#include "platform/engine/object.h"

namespace lplate {

class LevelHold {
 public:
  void set_paused(bool paused) { paused_ = paused; }
  void hold_car(bool held) { car_held_ = held; }
  void show_controls(bool shown) { controls_away_ = !shown; }
  bool paused() const { return paused_; }

  // Shows or hides `controls` and freezes or frees `car` (nullptr while the level has none),
  // as the pause and the course ask together.
  void apply(lp::Object& controls, lp::Object* car) const;

 private:
  bool paused_ = false;
  bool car_held_ = false;
  bool controls_away_ = false;
};

}  // namespace lplate
