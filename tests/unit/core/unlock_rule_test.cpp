/*
 * Checks how completing a level raises the highest unlocked one, first as plain arithmetic in
 * unlocked_after, then through unlock_next_level, which reads and writes the mode's key in a
 * store. The result is the level after the completed one, capped at the mode's last level (10 or
 * 5) and never below what was stored.
 */
#include "core/unlock_rule.h"

#include <gtest/gtest.h>

#include "platform/store/store.h"
#include "tests/unit/store/store_test_util.h"

namespace lplate {
namespace {

struct UnlockCase {
  const char* what;
  const LevelUnlock* mode;
  // Zero stands for a fresh install.
  int stored;
  int completed;
  int expected;
};

TEST(UnlockRule, RaisesToTheNextLevelOnlyUpwardsAndNeverPastTheLastLevel) {
  const UnlockCase cases[] = {
      {"fresh install, level 1", &kModeOneUnlock, 0, 1, 2},
      {"replay below the unlocked level", &kModeOneUnlock, 7, 3, 7},
      {"the newest unlocked level", &kModeOneUnlock, 7, 7, 8},
      {"level 9 opens the last level", &kModeOneUnlock, 9, 9, 10},
      {"the last level at the top", &kModeOneUnlock, 10, 10, 10},
      {"the last level before the top", &kModeOneUnlock, 9, 10, 10},
      {"a level number past the map", &kModeOneUnlock, 3, 12, 10},
      {"mode two, last level at the top", &kModeTwoUnlock, 5, 5, 5},
      {"mode two, fresh install, level 2", &kModeTwoUnlock, 0, 2, 3},
      {"mode two, level 4 opens level 5", &kModeTwoUnlock, 4, 4, 5},
      {"mode two, past the map", &kModeTwoUnlock, 4, 9, 5},
      {"largest level number", &kModeOneUnlock, 0, 2147483647, 10},
  };
  // With 7 stored, completing 3 offers 4 and 7 stays; completing 7 offers 8. The last row would
  // overflow an int if 1 were added before the cap was applied.
  for (const auto& c : cases) {
    EXPECT_EQ(unlocked_after(c.stored, c.completed, *c.mode), c.expected) << c.what;
  }
}

TEST(UnlockRule, WritesTheKeyOnlyWhenItRises) {
  lp::test::ScratchDir dir;
  lp::Log log;
  auto store = lp::Store::open(dir.path(), log);

  EXPECT_EQ(unlock_next_level(*store, kModeTwoUnlock, 2), 3);
  EXPECT_EQ(store->get_int("levels2"), 3);
  EXPECT_FALSE(store->has_key("levels"));  // the other mode's key is untouched

  // Level 1 offers only 2, below the stored 3, so the higher value is returned and kept.
  EXPECT_EQ(unlock_next_level(*store, kModeTwoUnlock, 1), 3);
  EXPECT_EQ(store->get_int("levels2"), 3);

  // The level after -1 is 0, the same as a missing key counts for, so nothing rises and no key is
  // created.
  EXPECT_EQ(unlock_next_level(*store, kModeOneUnlock, -1), 0);  // nothing to unlock
  EXPECT_FALSE(store->has_key("levels"));
}

}  // namespace
}  // namespace lplate
