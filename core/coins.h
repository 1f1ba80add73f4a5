// Coin arithmetic: every payout and every price goes through here, so that a
// balance near the int range stops at its end instead of wrapping round (a
// balance of 2147483000 plus a 1000-coin payout stays 2147483647).
#pragma once

namespace lp {
class Store;
}

namespace lplate {

// `balance` + `change` (a negative change pays), held within the int range.
int coins_after(int balance, int change);

// Adds `change` to the stored balance ("Coin") by coins_after. Returns the
// balance stored.
int add_coins(lp::Store& store, int change);

}  // namespace lplate
