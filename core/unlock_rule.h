// The unlock rule: completing level n of a mode unlocks level n + 1.
//
// Each mode keeps the highest unlocked level number in one int key ("levels"
// for the ten parking levels, "levels2" for the five traffic-school levels;
// 0 means no level was completed yet). Completing a level raises the key to
// n + 1 only if that is higher and the key has not yet reached the mode's
// last level; replaying an earlier level never lowers it, and it never goes
// past the mode's level count, whatever level number it is handed.
#pragma once

#include <string_view>

#include "core/store_keys.h"

namespace lp {
class Store;
}

namespace lplate {

struct LevelUnlock {
  std::string_view key;
  int bound;  // the key is raised only while it is at most this: level count - 1
  int level_count() const { return bound + 1; }
};

inline constexpr LevelUnlock kModeOneUnlock{kLevelsKey, 9};
inline constexpr LevelUnlock kModeTwoUnlock{kLevels2Key, 4};

// What the key holds after completing level `completed` when it held `stored`.
int unlocked_after(int stored, int completed, const LevelUnlock& mode);

// Reads the key, applies the rule and writes the key when it changes.
// Returns the value it holds afterwards.
int unlock_next_level(lp::Store& store, const LevelUnlock& mode, int completed);

// Completing level `completed`: the unlock rule and the level's reward of
// `coins`, in one store batch, so that a kill never keeps one without the
// other. Called inside a caller's own lp::Store::Batch, it joins that batch
// (for what else the caller stores with the completion).
void complete_level(lp::Store& store, const LevelUnlock& mode, int completed, int coins);

}  // namespace lplate
