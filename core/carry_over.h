// CarryOver: what a level scene receives from the menu it was chosen in -
// the level and mode, the music and effects volumes, the garage's current
// car - read after the menu scene has gone. The menu implements it
// (frontend/menu_carry_over.h) and the app provides it as a world service;
// level code reads the menu only through here.
#pragma once

#include "platform/engine/world.h"

namespace lplate {

class CarryOver {
 public:
  virtual ~CarryOver() = default;

  // Each raises lp::Fault while no menu - for current_car(), no car garage -
  // has started in this run.
  virtual int level() const = 0;           // 1-based within the mode; 0 until one is chosen
  virtual int mode() const = 0;            // 0: mode one (scene 2), 1: mode two (scene 3)
  virtual float music_volume() const = 0;  // 0.0 to 1.0
  virtual float sfx_volume() const = 0;    // 0.0 to 1.0
  virtual int current_car() const = 0;     // 0 to 3, in garage order

  // A level's Next moves the choice on to the following level.
  virtual void set_level(int level) = 0;
};

// The world's carry-over; raises lp::Fault when the app provides none.
inline CarryOver& carry_over(const lp::World& world) {
  return world.service<CarryOver>();
}

}  // namespace lplate
