/*
 * Runs the driver garage around one piece of state, currentPlayer. A change of driver sets it
 * first, then calls both SelectPlayer overloads: the one with an index sets the arrows, the one
 * without reads currentPlayer and shows that driver's price, buttons, thumbnail and model. The
 * balance and the indicator are refreshed in each update instead. Ownership, prices and purchases
 * go through the functions shared with the car garage.
 */
#include "frontend/characterselection.h"

#include <array>

#include "core/store_keys.h"
#include "frontend/garage_display.h"
#include "platform/engine/world.h"
#include "platform/store/store.h"

namespace lplate {

void Characterselection::describe(lp::ClassBuilder<Characterselection>& c) {
  c.field("previousButton", &Characterselection::previousButton);
  c.field("nextButton", &Characterselection::nextButton);
  c.field("currentPlayer", &Characterselection::currentPlayer);
  c.field("SelectButton", &Characterselection::SelectButton);
  c.field("BuyButton", &Characterselection::BuyButton);
  c.field("PopUpEnough", &Characterselection::PopUpEnough);
  c.field("PopUpSuccess", &Characterselection::PopUpSuccess);
  c.field("PlayerCoins", &Characterselection::PlayerCoins);
  c.field("totalCoins", &Characterselection::totalCoins);
  c.field("player1", &Characterselection::player1);
  c.field("player2", &Characterselection::player2);
  c.field("player3", &Characterselection::player3);
  c.field("S1", &Characterselection::S1);
  c.field("S2", &Characterselection::S2);
  c.field("S3", &Characterselection::S3);
  c.field("Btns", &Characterselection::Btns);
  c.op("changePlayer", &Characterselection::changePlayer);
  c.op("Car1", &Characterselection::Car1);
  c.op("Car2", &Characterselection::Car2);
  c.op("Car3", &Characterselection::Car3);
  c.op("BuyMethod", &Characterselection::BuyMethod);
  c.op("Next", &Characterselection::Next);
  c.op("Back", &Characterselection::Back);
  c.op("ClickSound", &Characterselection::ClickSound);
  c.op("SelectPlayer",
       static_cast<void (Characterselection::*)()>(&Characterselection::SelectPlayer));
}

// Its buttons are right the moment it first shows (the car garage's Select), not a frame later.
void Characterselection::awake() {
  // The arrows are set for driver 0 while the next call shows currentPlayer; the two agree because
  // currentPlayer starts at 0.
  SelectPlayer(0);
  SelectPlayer();
  world().set_time_scale(1.0f);
}

void Characterselection::update() {
  // Read from the store again each frame, so a purchase shows in the balance without BuyMethod
  // having to update it.
  totalCoins->text = balance_text(world().service<lp::Store>());
  show_indicator();
}

void Characterselection::on_disable() {
  // A pop-up still open when the garage is left would otherwise be there on the next visit.
  hide_garage_pop_ups(PopUpSuccess, PopUpEnough);
}

void Characterselection::SelectPlayer(int _index) {
  set_garage_arrows(*previousButton, *nextButton, _index, owner());
}

void Characterselection::SelectPlayer() {
  // Out of range, the display stays on the driver shown before; the index must fit the three
  // models below.
  if (currentPlayer < 0 || currentPlayer > kLastPlayer) return;
  show_garage_item(world().service<lp::Store>(), Garage::kDriverGarage, currentPlayer, *PlayerCoins,
                   SelectButton, BuyButton);
  highlight_thumbnail(Btns, currentPlayer);
  const std::array<lp::ObjectRef, 3> models = {player1, player2, player3};
  show_only(models, currentPlayer);
}

void Characterselection::show_indicator() {
  const std::array<lp::ObjectRef, 3> indicators = {S1, S2, S3};
  show_only(indicators, currentPlayer);
}

void Characterselection::changePlayer(int _change) {
  currentPlayer += _change;
  // Both calls are needed, and after the change: this one sets just the arrows, the next takes its
  // driver from currentPlayer.
  SelectPlayer(currentPlayer);
  SelectPlayer();
  log().info(std::to_string(currentPlayer));
}

// A thumbnail jumps to its driver, and the arrows follow as for an arrow
// press: the next arrow changes only here, so a jump from driver 0 to
// driver 2 would otherwise leave it leading past the last driver.
void Characterselection::choose(int player) {
  currentPlayer = player;
  SelectPlayer(currentPlayer);
  SelectPlayer();
  highlight_thumbnail(Btns, currentPlayer);
  // update would move the indicator too, but not before its next run; here it changes together
  // with the model.
  show_indicator();
}

// These ops count from 1 and the drivers from 0: Car1 chooses driver 0, Car3 driver 2.
void Characterselection::Car1() {
  choose(0);
}
void Characterselection::Car2() {
  choose(1);
}
void Characterselection::Car3() {
  choose(2);
}

void Characterselection::BuyMethod() {
  if (currentPlayer < 1 || currentPlayer > kLastPlayer) return;  // driver 0 is free
  // PlayerCoins is the price label, not the balance, which is totalCoins.
  buy_garage_item(*this, {Garage::kDriverGarage, currentPlayer, *PlayerCoins, SelectButton,
                          BuyButton, PopUpSuccess, PopUpEnough});
}

void Characterselection::Next() {
  // The one place here that stores the choice: the arrows and thumbnails change currentPlayer
  // alone, and Back stores nothing.
  world().service<lp::Store>().set_int(kPlayerKey, currentPlayer);
}

void Characterselection::Back() {
  world().set_time_scale(1.0f);
}

void Characterselection::ClickSound() {
  play_menu_click();
}

}  // namespace lplate
