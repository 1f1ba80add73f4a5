#include "levels/traffic/lesson_reward.h"

#include "platform/engine/field_codec.h"

namespace lplate {

void LessonReward::describe(lp::ClassBuilder<LessonReward>& c) {
  // A reward that takes coins away is a slip of the table.
  c.field("coins", &LessonReward::coins, [](const LessonReward& r, const lp::FieldSource& src) {
    if (r.coins < 0) src.fail("a number of coins, 0 or more");
  });
}

}  // namespace lplate
