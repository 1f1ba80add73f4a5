/*
 * Forwards each query to the menu controller or the car garage when called, caching nothing.
 * set_level writes into the controller itself, so a later level() returns the new value. Calls
 * made before the menu or garage has started raise lp::Fault.
 */
#include "frontend/menu_carry_over.h"

#include "frontend/main_menu_controller.h"
#include "frontend/player_selection.h"

namespace lplate {

int MenuCarryOver::level() const {
  return MainMenuController::carry_over().leveslNo;
}

int MenuCarryOver::mode() const {
  return MainMenuController::carry_over().ModeNum;
}

float MenuCarryOver::music_volume() const {
  return MainMenuController::carry_over().music_volume();
}

float MenuCarryOver::sfx_volume() const {
  return MainMenuController::carry_over().sfx_volume();
}

int MenuCarryOver::current_car() const {
  return playerSelection::carry_over().currentCar;
}

void MenuCarryOver::set_level(int level) {
  MainMenuController::carry_over().leveslNo = level;
}

}  // namespace lplate
