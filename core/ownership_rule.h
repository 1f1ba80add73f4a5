// The ownership rule: which cars and drivers the player owns, what each
// costs and what buying one stores.
//
//   item      price  owned when                    purchase stores
//   car 0     free   always                        nothing
//   car 1     2000   "Car1" = 1                    "Car1" = 1
//   car 2     4000   "Car2" = 2                    "Car2" = 2
//   car 3     4500   "Car3" = 3, or "Car2" = 3     "Car3" = 3
//   driver 0  free   always                        nothing
//   driver 1  2000   "Player1" = 1                 "Player1" = 1
//   driver 2  4000   "Player2" = 2                 "Player2" = 2
//
// Cars 2 and 3 once shared the key "Car2", so that buying one took the other
// away. Car 3 now has its own key; "Car2" = 3, as earlier versions stored it,
// still counts as car 3 owned, and buying car 2 over such a record first
// moves it to "Car3".
//
// Ownership lives only in the store and is read afresh on every call.
#pragma once

#include <array>
#include <string_view>

#include "core/store_keys.h"

namespace lp {
class Store;
}

namespace lplate {

struct ShopItem {
  int price;                         // coins; 0 for the free item 0
  std::string_view key;              // ownership key; empty for item 0, which is always owned
  int value;                         // what the key holds when the item is owned
  std::string_view legacy_key = {};  // also owned when this key holds `value`
};

// In garage order: cars 0 to 3, drivers 0 to 2.
inline constexpr std::array<ShopItem, 4> kCars = {{
    {0, {}, 0},
    {2000, kCar1Key, 1},
    {4000, kCar2Key, 2},
    {4500, kCar3Key, 3, kCar2Key},
}};
inline constexpr std::array<ShopItem, 3> kDrivers = {{
    {0, {}, 0},
    {2000, kPlayer1Key, 1},
    {4000, kPlayer2Key, 2},
}};

enum class Garage { kCarGarage, kDriverGarage };

// The item of a garage by its 0-based index; an index outside the garage
// raises lp::Fault.
const ShopItem& shop_item(Garage garage, int index);

bool is_owned(const lp::Store& store, const ShopItem& item);
// Whether the balance ("Coin") is at least the price.
bool can_afford(const lp::Store& store, const ShopItem& item);

enum class PurchaseResult { kBought, kNotEnoughCoins, kAlreadyOwned };

// Buys the item: when it is not owned yet and "Coin" is at least its price,
// stores "Coin" minus the price and the ownership value, in one store batch.
// Otherwise nothing is stored: an owned item is never paid for twice.
PurchaseResult purchase(lp::Store& store, Garage garage, int index);

}  // namespace lplate
