/*
 * Each time its object is enabled, turns the parking hit count as it stands at that moment into
 * stars on its own object's StarRow, faulting without one.
 */
#include "levels/parking/earned_stars.h"

#include "core/level_stars.h"
#include "core/star_row.h"
#include "levels/parking/hit_counter.h"
#include "platform/engine/fault.h"
#include "platform/engine/world.h"

namespace lplate {

void EarnedStars::describe(lp::ClassBuilder<EarnedStars>&) {}

void EarnedStars::on_enable() {
  StarRow* row = owner().get_component<StarRow>();
  if (!row) lp::raise_fault(owner().path() + " has no StarRow");
  row->show(stars_for_hits(HitCounter::ScoreValue));
}

}  // namespace lplate
