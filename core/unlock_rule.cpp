#include "core/unlock_rule.h"

#include <algorithm>

#include "core/coins.h"
#include "platform/store/store.h"

namespace lplate {

int unlocked_after(int stored, int completed, const LevelUnlock& mode) {
  // Compared as long long: a level number of INT_MAX must not overflow.
  const long long next = static_cast<long long>(completed) + 1;
  if (stored < next && stored <= mode.bound) {
    // Capped at the level count, so that a level number past the last level
    // cannot unlock buttons the level map does not have.
    return static_cast<int>(std::min<long long>(next, mode.level_count()));
  }
  return stored;
}

int unlock_next_level(lp::Store& store, const LevelUnlock& mode, int completed) {
  const int stored = store.get_int(mode.key);
  const int after = unlocked_after(stored, completed, mode);
  if (after != stored) store.set_int(mode.key, after);
  return after;
}

void complete_level(lp::Store& store, const LevelUnlock& mode, int completed, int coins) {
  lp::Store::Batch batch(store);
  unlock_next_level(store, mode, completed);
  add_coins(store, coins);
  batch.commit();
}

}  // namespace lplate
