#include "core/coins.h"

#include <gtest/gtest.h>

#include <climits>

#include "core/ownership_rule.h"
#include "core/unlock_rule.h"
#include "platform/store/store.h"
#include "tests/unit/store/store_test_util.h"

namespace lplate {
namespace {

TEST(Coins, SumsStopAtTheEndsOfTheIntRange) {
  struct Case {
    int balance, change, after;
  };
  const Case cases[] = {
      {2147483000, 1000, INT_MAX},  // a parking reward near the top
      {INT_MAX, 1, INT_MAX},        // a checkpoint coin at the top
      {INT_MAX - 250, 250, INT_MAX},
      {INT_MIN, -1, INT_MIN},
      {INT_MAX, -4500, INT_MAX - 4500},
      {4500, -4500, 0},
      {0, 250, 250},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(coins_after(c.balance, c.change), c.after) << c.balance << " + " << c.change;
  }
}

// Every place the game adds or pays coins goes through the helper: the
// completions of both modes, checkpoint coins and purchases.
TEST(Coins, StoredBalanceStopsAtTheTop) {
  lp::test::ScratchDir dir;
  lp::Log log;
  auto store = lp::Store::open(dir.path(), log);
  store->set_int(kCoinKey, 2147483000);
  complete_level(*store, kModeOneUnlock, 3, 1000);
  EXPECT_EQ(store->get_int(kCoinKey), INT_MAX);
  EXPECT_EQ(store->get_int(kLevelsKey), 4);
  complete_level(*store, kModeTwoUnlock, 1, 250);
  EXPECT_EQ(add_coins(*store, 1), INT_MAX);
  EXPECT_EQ(purchase(*store, Garage::kCarGarage, 3), PurchaseResult::kBought);
  EXPECT_EQ(store->get_int(kCoinKey), INT_MAX - 4500);
}

// A caller's own batch around a completion (for what else it stores with
// it) decides for the completion too.
TEST(Coins, CompletionJoinsTheCallersBatch) {
  lp::test::ScratchDir dir;
  lp::Log log;
  auto store = lp::Store::open(dir.path(), log);
  {
    lp::Store::Batch batch(*store);
    complete_level(*store, kModeOneUnlock, 1, 1000);
    store->set_int("Stars1", 3);
    EXPECT_EQ(store->get_int(kCoinKey), 1000);
  }  // dropped
  EXPECT_FALSE(store->has_key(kCoinKey));
  EXPECT_FALSE(store->has_key(kLevelsKey));
  {
    lp::Store::Batch batch(*store);
    complete_level(*store, kModeOneUnlock, 1, 1000);
    store->set_int("Stars1", 3);
    batch.commit();
  }
  store.reset();
  store = lp::Store::open(dir.path(), log);
  EXPECT_EQ(store->get_int(kCoinKey), 1000);
  EXPECT_EQ(store->get_int(kLevelsKey), 2);
  EXPECT_EQ(store->get_int("Stars1"), 3);
}

}  // namespace
}  // namespace lplate
