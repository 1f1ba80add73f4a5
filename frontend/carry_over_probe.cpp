#include "frontend/carry_over_probe.h"

#include <cstdio>

#include "core/carry_over.h"

namespace lplate {

void CarryOverProbe::describe(lp::ClassBuilder<CarryOverProbe>& c) {
  c.field("label", &CarryOverProbe::label);
  c.field("leveslNo", &CarryOverProbe::leveslNo);
  c.field("ModeNum", &CarryOverProbe::ModeNum);
  c.field("musicVolume", &CarryOverProbe::musicVolume);
  c.field("sfxVolume", &CarryOverProbe::sfxVolume);
  c.field("currentCar", &CarryOverProbe::currentCar);
}

void CarryOverProbe::start() {
  const CarryOver& menu = carry_over(world());
  leveslNo = menu.level();
  ModeNum = menu.mode();
  musicVolume = menu.music_volume();
  sfxVolume = menu.sfx_volume();
  if (lp::Text* t = label.get()) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "Level %d, mode %d, music %.2f, effects %.2f", leveslNo,
                  ModeNum + 1, static_cast<double>(musicVolume), static_cast<double>(sfxVolume));
    t->text = buf;
  }
  // Last: a level reached without the car garage (only scripts do that)
  // has the rest shown before this faults.
  currentCar = menu.current_car();
}

}  // namespace lplate
