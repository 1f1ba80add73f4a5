// The rules both garages share - the car garage (playerSelection) and the
// driver garage (Characterselection) are one design applied twice: items
// numbered from 0 in garage order, item 0 free, the others bought with coins
// ("Coin") and owned as core/ownership_rule.h records them.
//
// What an item shows: item 0 the price text "Free" and the select button;
// an owned item "Purchased" and the select button; any other its price
// ("2000") and the buy button. The display reads ownership from the store
// on every refresh, never from a copy.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "core/ownership_rule.h"
#include "platform/engine/component.h"
#include "platform/engine/object_ref.h"
#include "platform/ui/widgets.h"

namespace lp {
class Store;
}

namespace lplate {

// The number of items of a garage: 4 cars, 3 drivers.
int garage_item_count(Garage garage);

// The arrows for an item index: previous off at item 0, next off at the
// garage object's child count minus 5. The scene gives the car garage's
// object 8 children (next stops at car 3) and the driver garage's 7.
void set_garage_arrows(lp::Button& previous, lp::Button& next, int index, const lp::Object& garage);

// Price text, price tag (the text's parent) and the select and buy buttons
// for item `index`. For item 0 the price tag is switched off and on again.
// An index outside the garage changes nothing.
void show_garage_item(const lp::Store& store, Garage garage, int index, lp::Text& price,
                      const lp::ObjectRef& select, const lp::ObjectRef& buy);

// The thumbnails' highlight: the image display of each thumbnail's own
// Image, on for `index` only. An index outside the thumbnails changes nothing.
void highlight_thumbnail(const std::vector<lp::ObjectRef>& thumbnails, int index);

// Activates objects[index] and deactivates the others; an index outside
// them deactivates all.
void show_only(std::span<const lp::ObjectRef> objects, int index);

// The balance as the garages show it: a space, then "Coin" in decimal (" 2500").
std::string balance_text(const lp::Store& store);

// Buys item `index` (1 and up) when the balance covers its price: the menu's
// unlock sound, an empty price text (until the next refresh shows
// "Purchased"), the store writes, the select button in place of the buy
// button and the success pop-up for 2 s. Without enough coins only the
// not-enough pop-up shows for 2 s. An owned item is not bought again.
struct GaragePurchase {
  Garage garage;
  int index;
  lp::Text& price;
  const lp::ObjectRef& select;
  const lp::ObjectRef& buy;
  const lp::ObjectRef& success;
  const lp::ObjectRef& not_enough;
};
void buy_garage_item(lp::Component& garage, const GaragePurchase& p);

// Hides the pop-ups whose 2 s a garage left short: a pop-up's sequence ends
// when its garage goes inactive, and would otherwise leave it shown for good.
void hide_garage_pop_ups(const lp::ObjectRef& success, const lp::ObjectRef& not_enough);

// The menu's click (MainMenuController.sfxAudio).
void play_menu_click();

}  // namespace lplate
