#include "frontend/player_selection.h"

#include <array>

#include "core/class_ref.h"
#include "core/store_keys.h"
#include "frontend/garage_display.h"
#include "platform/engine/world.h"
#include "platform/store/store.h"

namespace lplate {

std::shared_ptr<playerSelection> playerSelection::instance;

void playerSelection::describe(lp::ClassBuilder<playerSelection>& c) {
  c.instance(&playerSelection::instance);
  c.field("previousButton", &playerSelection::previousButton);
  c.field("nextButton", &playerSelection::nextButton);
  c.field("currentCar", &playerSelection::currentCar);
  c.field("SelectButton", &playerSelection::SelectButton);
  c.field("BuyButton", &playerSelection::BuyButton);
  c.field("PopUpEnough", &playerSelection::PopUpEnough);
  c.field("PopUpSuccess", &playerSelection::PopUpSuccess);
  c.field("CarCoins", &playerSelection::CarCoins);
  c.field("totalCoins", &playerSelection::totalCoins);
  c.field("myCam", &playerSelection::myCam);
  c.field("Poses", &playerSelection::Poses);
  c.field("S1", &playerSelection::S1);
  c.field("S2", &playerSelection::S2);
  c.field("S3", &playerSelection::S3);
  c.field("S4", &playerSelection::S4);
  c.field("Btns", &playerSelection::Btns);
  c.op("changeCar", &playerSelection::changeCar);
  c.op("Car1", &playerSelection::Car1);
  c.op("Car2", &playerSelection::Car2);
  c.op("Car3", &playerSelection::Car3);
  c.op("Car4", &playerSelection::Car4);
  c.op("BuyMethod", &playerSelection::BuyMethod);
  c.op("Next", &playerSelection::Next);
  c.op("Back", &playerSelection::Back);
  c.op("ClickSound", &playerSelection::ClickSound);
  // The cast picks the overload without arguments, since the name alone is ambiguous between the
  // two.
  c.op("SelectCar", static_cast<void (playerSelection::*)()>(&playerSelection::SelectCar));
}

playerSelection& playerSelection::carry_over() {
  return class_ref(instance, "playerSelection.instance", /*alive=*/false);
}

// The garage is this visit's, with its buttons right, the moment it first shows (Play), not a
// frame later: a choice confirmed in that same frame is read from here, not from the last visit.
void playerSelection::awake() {
  instance = shared_self(*this);
  SelectCar(0);
  SelectCar();
  world().set_time_scale(1.0f);
}

void playerSelection::update() {
  totalCoins->text = balance_text(world().service<lp::Store>());
  show_indicator();
  // Only a car of the garage has a pose to glide to.
  if (currentCar < 0 || currentCar > kLastCar) return;
  const glm::vec3 from = myCam->position();
  const glm::vec3 to = lp::at(Poses, currentCar)->position();
  // Covers 6 % of the remaining way: from 10 units off, the first frame moves 0.6 and leaves 9.4,
  // the next moves 0.564 and leaves 8.836. The camera closes in without overshooting.
  myCam->set_position(from + kCameraGlide * (to - from));
  // Set again every frame for cars 0 to 3, so the next arrow is off at car 3. The previous arrow
  // is not refreshed here and depends on SelectCar(int).
  nextButton->interactable = currentCar != kLastCar;
}

void playerSelection::on_disable() {
  // A pop-up left open would otherwise still be up when the garage is shown again.
  hide_garage_pop_ups(PopUpSuccess, PopUpEnough);
}

// Touches only the arrows; currentCar stays as it is, so callers set it themselves.
void playerSelection::SelectCar(int _index) {
  set_garage_arrows(*previousButton, *nextButton, _index, owner());
}

// Reads currentCar and the store, so it has to run after either changes for the display to match.
void playerSelection::SelectCar() {
  show_garage_item(world().service<lp::Store>(), Garage::kCarGarage, currentCar, *CarCoins,
                   SelectButton, BuyButton);
  highlight_thumbnail(Btns, currentCar);
}

void playerSelection::show_indicator() {
  const std::array<lp::ObjectRef, 4> indicators = {S1, S2, S3, S4};
  show_only(indicators, currentCar);
}

void playerSelection::changeCar(int _change) {
  // Added without a clamp: the arrows being off at the ends keep the index within 0 to 3. From car
  // 2, a change of 1 gives 3, the last car.
  currentCar += _change;
  SelectCar(currentCar);
  SelectCar();
  log().info(std::to_string(currentCar));
}

// A thumbnail jumps to its car. The arrows follow, as for an arrow press:
// left as they were, the previous arrow would stay off after a jump away
// from car 0, and stay on after a jump to it, leading below car 0.
void playerSelection::choose(int car) {
  currentCar = car;
  SelectCar(currentCar);
  SelectCar();
  highlight_thumbnail(Btns, currentCar);
  show_indicator();
}

void playerSelection::Car1() {
  choose(0);
}
void playerSelection::Car2() {
  choose(1);
}
void playerSelection::Car3() {
  choose(2);
}
void playerSelection::Car4() {
  choose(3);
}

void playerSelection::BuyMethod() {
  if (currentCar < 1 || currentCar > kLastCar) return;  // car 0 is free
  buy_garage_item(*this, {Garage::kCarGarage, currentCar, *CarCoins, SelectButton, BuyButton,
                          PopUpSuccess, PopUpEnough});
}

void playerSelection::Next() {
  // The stored car changes here, not while browsing, which moves only currentCar.
  world().service<lp::Store>().set_int(kCarKey, currentCar);
}

void playerSelection::Back() {
  world().set_time_scale(1.0f);
}

void playerSelection::ClickSound() {
  play_menu_click();
}

}  // namespace lplate
