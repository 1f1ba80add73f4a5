// MenuCarryOver: the carry-over as the menu hands it over, read from the
// controller of the latest menu visit (MainMenuController.Intance) and the
// car garage of that visit (playerSelection.instance), both of which stay
// readable after the menu scene unloads.
#pragma once

#include "core/carry_over.h"

namespace lplate {

class MenuCarryOver final : public CarryOver {
 public:
  int level() const override;
  int mode() const override;
  float music_volume() const override;
  float sfx_volume() const override;
  int current_car() const override;
  void set_level(int level) override;
};

}  // namespace lplate
