/*
 * Balance changes are summed in a wider type, then clamped to int before being stored.
 */
#include "core/coins.h"

#include <algorithm>
#include <climits>

#include "core/store_keys.h"
#include "platform/store/store.h"

namespace lplate {

int coins_after(int balance, int change) {
  // Widened before adding, since int overflow is undefined: 2147483000 + 1000 gives 2147484000,
  // clamped to 2147483647.
  const long long sum = static_cast<long long>(balance) + change;
  return static_cast<int>(std::clamp<long long>(sum, INT_MIN, INT_MAX));
}

int add_coins(lp::Store& store, int change) {
  const int after = coins_after(store.get_int(kCoinKey), change);
  store.set_int(kCoinKey, after);
  return after;
}

}  // namespace lplate
