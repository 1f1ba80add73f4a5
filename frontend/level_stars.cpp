#include "frontend/level_stars.h"

#include "core/level_stars.h"
#include "core/star_row.h"
#include "platform/engine/fault.h"
#include "platform/engine/world.h"
#include "platform/store/store.h"

namespace lplate {

void LevelStars::describe(lp::ClassBuilder<LevelStars>& c) {
  c.field("Rows", &LevelStars::Rows);
}

void LevelStars::start() {
  const lp::Store& store = world().service<lp::Store>();
  for (std::size_t i = 0; i < Rows.size(); ++i) {
    const lp::ObjectRef& row = lp::at(Rows, i);
    const int best = store.get_int(stars_key(static_cast<int>(i) + 1));
    row->set_active(best > 0);
    StarRow* stars = row->get_component<StarRow>();
    if (!stars) lp::raise_fault(row->path() + " has no StarRow");
    stars->show(best);
  }
}

}  // namespace lplate
