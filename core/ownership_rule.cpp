#include "core/ownership_rule.h"

#include <span>

#include "core/coins.h"
#include "platform/engine/fault.h"
#include "platform/store/store.h"

namespace lplate {

namespace {

std::span<const ShopItem> items_of(Garage garage) {
  if (garage == Garage::kCarGarage) return kCars;
  return kDrivers;
}

// Before `key` is overwritten: an item whose old record lives in `key` gets
// its own key first, so the overwrite takes nothing away.
void keep_legacy_records(lp::Store& store, Garage garage, std::string_view key) {
  for (const ShopItem& other : items_of(garage)) {
    if (other.legacy_key == key && store.get_int(key) == other.value &&
        store.get_int(other.key) != other.value) {
      store.set_int(other.key, other.value);
    }
  }
}

}  // namespace

const ShopItem& shop_item(Garage garage, int index) {
  const auto items = items_of(garage);
  return lp::at(items, index);
}

bool is_owned(const lp::Store& store, const ShopItem& item) {
  if (item.key.empty()) return true;
  if (store.get_int(item.key) == item.value) return true;
  return !item.legacy_key.empty() && store.get_int(item.legacy_key) == item.value;
}

bool can_afford(const lp::Store& store, const ShopItem& item) {
  return store.get_int(kCoinKey) >= item.price;
}

PurchaseResult purchase(lp::Store& store, Garage garage, int index) {
  const ShopItem& item = shop_item(garage, index);
  if (is_owned(store, item)) return PurchaseResult::kAlreadyOwned;
  const int coins = store.get_int(kCoinKey);
  if (coins < item.price) return PurchaseResult::kNotEnoughCoins;
  // One batch: a kill never leaves the coins paid and the item not owned.
  lp::Store::Batch batch(store);
  store.set_int(kCoinKey, coins_after(coins, -item.price));
  keep_legacy_records(store, garage, item.key);
  store.set_int(item.key, item.value);
  batch.commit();
  return PurchaseResult::kBought;
}

}  // namespace lplate
