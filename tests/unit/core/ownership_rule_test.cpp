/*
 * Runs the garage's purchase and ownership rules against a real store in a scratch directory. A
 * test sets the balance under "Coin", calls purchase, then checks the result code, the balance
 * left and the item's own key. A bought item is recorded as its index, so car 2 is the value 2
 * under "Car2", and is_owned looks at that value and not just at the key's presence. Item indices
 * go through shop_item, which throws for one outside the garage.
 */
#include "core/ownership_rule.h"

#include <gtest/gtest.h>

#include "platform/engine/fault.h"
#include "platform/store/store.h"
#include "tests/unit/store/store_test_util.h"

namespace lplate {
namespace {

class OwnershipRule : public ::testing::Test {
 protected:
  bool owns_car(int i) const { return is_owned(*store, shop_item(Garage::kCarGarage, i)); }
  bool owns_driver(int i) const { return is_owned(*store, shop_item(Garage::kDriverGarage, i)); }

  // The store's initialiser uses dir and log, so it has to stay declared after them; it is also
  // destroyed before them.
  lp::test::ScratchDir dir;
  lp::Log log;
  std::unique_ptr<lp::Store> store = lp::Store::open(dir.path(), log);
};

TEST_F(OwnershipRule, FreshInstallOwnsOnlyTheFirstCarAndDriver) {
  EXPECT_TRUE(owns_car(0));
  EXPECT_FALSE(owns_car(1));
  EXPECT_FALSE(owns_car(2));
  EXPECT_FALSE(owns_car(3));
  EXPECT_TRUE(owns_driver(0));
  EXPECT_FALSE(owns_driver(1));
  EXPECT_FALSE(owns_driver(2));
}

TEST_F(OwnershipRule, PurchaseNeedsAtLeastThePriceAndStoresBalanceThenOwnership) {
  // Car 1 costs 2000: one coin short is refused with nothing written, and the exact price is
  // accepted and leaves 0.
  store->set_int("Coin", 1999);
  EXPECT_EQ(purchase(*store, Garage::kCarGarage, 1), PurchaseResult::kNotEnoughCoins);
  EXPECT_EQ(store->get_int("Coin"), 1999);
  EXPECT_FALSE(store->has_key("Car1"));

  store->set_int("Coin", 2000);
  EXPECT_EQ(purchase(*store, Garage::kCarGarage, 1), PurchaseResult::kBought);
  EXPECT_EQ(store->get_int("Coin"), 0);
  EXPECT_EQ(store->get_int("Car1"), 1);
  EXPECT_TRUE(owns_car(1));

  store->set_int("Coin", 4000);
  EXPECT_EQ(purchase(*store, Garage::kDriverGarage, 2), PurchaseResult::kBought);
  EXPECT_EQ(store->get_int("Player2"), 2);
  EXPECT_EQ(store->get_int("Coin"), 0);
}

TEST_F(OwnershipRule, AnOwnedItemIsNeverPaidForTwice) {
  store->set_int("Coin", 10000);
  EXPECT_EQ(purchase(*store, Garage::kCarGarage, 0), PurchaseResult::kAlreadyOwned);
  ASSERT_EQ(purchase(*store, Garage::kCarGarage, 2), PurchaseResult::kBought);
  EXPECT_EQ(purchase(*store, Garage::kCarGarage, 2), PurchaseResult::kAlreadyOwned);
  // Car 2 costs 4000 and is charged once: 10000 - 4000 = 6000. The two refused calls take nothing.
  EXPECT_EQ(store->get_int("Coin"), 6000);
}

TEST_F(OwnershipRule, CarsTwoAndThreeAreOwnedApart) {
  // Exactly the two prices together, 4000 for car 2 and 4500 for car 3.
  store->set_int("Coin", 8500);
  ASSERT_EQ(purchase(*store, Garage::kCarGarage, 2), PurchaseResult::kBought);
  ASSERT_EQ(purchase(*store, Garage::kCarGarage, 3), PurchaseResult::kBought);
  EXPECT_TRUE(owns_car(2));
  EXPECT_TRUE(owns_car(3));
  EXPECT_EQ(store->get_int("Car2"), 2);
  EXPECT_EQ(store->get_int("Car3"), 3);
}

TEST_F(OwnershipRule, AnEarlierRecordOfCarThreeSurvivesBuyingCarTwo) {
  store->set_int("Car2", 3);  // how car 3 was once recorded
  EXPECT_TRUE(owns_car(3));
  EXPECT_FALSE(owns_car(2));
  store->set_int("Coin", 4000);
  // Buying car 2 needs the "Car2" key that still holds car 3's record, so the purchase has to
  // carry that record over to "Car3" or car 3 would be lost.
  ASSERT_EQ(purchase(*store, Garage::kCarGarage, 2), PurchaseResult::kBought);
  EXPECT_TRUE(owns_car(2));
  EXPECT_TRUE(owns_car(3));
  EXPECT_EQ(store->get_int("Car3"), 3);
}

TEST_F(OwnershipRule, AnItemOutsideTheGarageIsAFault) {
  // Cars run from 0 to 3 and drivers from 0 to 2, so these are the first indices past each end.
  EXPECT_THROW(shop_item(Garage::kCarGarage, 4), lp::Fault);
  EXPECT_THROW(shop_item(Garage::kDriverGarage, 3), lp::Fault);
  EXPECT_THROW(purchase(*store, Garage::kCarGarage, -1), lp::Fault);
}

}  // namespace
}  // namespace lplate
