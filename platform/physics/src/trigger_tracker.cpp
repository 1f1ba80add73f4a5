/*
 * Finds which triggers overlap which other shapes and reports the change since the last update as
 * enter, stay and leave events. update() collects the current pairs, merges them against pairs_
 * and then swaps them in. The merge and the binary search in overlaps() both need pairs_ sorted by
 * before().
 */
#include "platform/physics/src/trigger_tracker.h"

#include <algorithm>

namespace lp {

bool TriggerTracker::before(const Pair& a, const Pair& b) {
  if (a.trigger_serial != b.trigger_serial) return a.trigger_serial < b.trigger_serial;
  return a.other_serial < b.other_serial;
}

void TriggerTracker::update(const std::vector<TrackedShape>& triggers,
                            const std::vector<TrackedShape>& others) {
  current_.clear();
  for (const TrackedShape& trigger : triggers) {
    for (const TrackedShape& other : others) {
      if (other.body == trigger.body) continue;
      // The cheap box test goes first; boxes can overlap where the polygons do not, so the exact
      // test follows.
      if (!b2TestOverlap(trigger.aabb, other.aabb)) continue;
      if (!b2TestOverlap(trigger.polygon, 0, other.polygon, 0, trigger.transform,
                         other.transform)) {
        continue;
      }
      // With both inputs sorted by serial, the nested loops append in before() order, so no sort
      // is needed.
      current_.push_back({trigger.serial, other.serial, trigger.id, other.id});
    }
  }

  // Both lists are sorted, so one merge tells new, continuing and ended overlaps apart.
  events_.clear();
  auto old_it = pairs_.begin();
  auto new_it = current_.begin();
  // Old (1,4), (1,7) against new (1,5), (1,7) gives leave (1,4), enter (1,5), stay (1,7).
  while (old_it != pairs_.end() || new_it != current_.end()) {
    if (new_it == current_.end() || (old_it != pairs_.end() && before(*old_it, *new_it))) {
      events_.push_back({TriggerEventKind::kLeave, old_it->trigger, old_it->other});
      ++old_it;
    } else if (old_it == pairs_.end() || before(*new_it, *old_it)) {
      events_.push_back({TriggerEventKind::kEnter, new_it->trigger, new_it->other});
      ++new_it;
    } else {
      events_.push_back({TriggerEventKind::kStay, new_it->trigger, new_it->other});
      ++old_it;
      ++new_it;
    }
  }
  pairs_.swap(current_);
}

void TriggerTracker::forget(std::uint64_t shape_serial) {
  // Erasing keeps the remaining order. If the shape is listed again and overlaps, that counts as
  // kEnter, not kStay.
  std::erase_if(pairs_, [shape_serial](const Pair& p) {
    return p.trigger_serial == shape_serial || p.other_serial == shape_serial;
  });
}

bool TriggerTracker::overlaps(std::uint64_t trigger_serial, std::uint64_t other_serial) const {
  // The ids can stay empty because before() compares serials only.
  const Pair key{trigger_serial, other_serial, {}, {}};
  return std::binary_search(pairs_.begin(), pairs_.end(), key, before);
}

}  // namespace lp
