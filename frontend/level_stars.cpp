/*
 * Fills two sets of star rows from the store when the component starts. Both go through
 * show_best(), which is told by a key function which results to read.
 */
#include "frontend/level_stars.h"

#include "core/level_stars.h"
#include "core/star_row.h"
#include "platform/engine/fault.h"
#include "platform/engine/world.h"
#include "platform/store/store.h"

namespace lplate {

void LevelStars::describe(lp::ClassBuilder<LevelStars>& c) {
  c.field("Rows", &LevelStars::Rows);
  c.field("LessonRows", &LevelStars::LessonRows);
}

namespace {

void show_best(const lp::Store& store, const std::vector<lp::ObjectRef>& rows,
               std::string (*key)(int)) {
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const lp::ObjectRef& row = lp::at(rows, i);
    // Rows count from 0 and levels from 1, so rows[0] reads key(1).
    const int best = store.get_int(key(static_cast<int>(i) + 1));
    row->set_active(best > 0);
    StarRow* stars = row->get_component<StarRow>();
    // Hidden rows are checked too, so an unwon level's row also needs its StarRow.
    if (!stars) lp::raise_fault(row->path() + " has no StarRow");
    stars->show(best);
  }
}

}  // namespace

void LevelStars::start() {
  const lp::Store& store = world().service<lp::Store>();
  show_best(store, Rows, stars_key);
  show_best(store, LessonRows, lesson_stars_key);
}

}  // namespace lplate
