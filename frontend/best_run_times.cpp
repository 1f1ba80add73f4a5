/*
 * Fills in the best times and play buttons of both level maps once, in start, and passes a
 * button's tap on to the ReplayDesk. Shelf and desk are optional services: without a shelf the
 * times stay blank, and without either one the play buttons are hidden.
 */
#include "frontend/best_run_times.h"

#include <cstdio>

#include "core/replay_desk.h"
#include "platform/engine/fault.h"
#include "platform/engine/world.h"
#include "platform/replay/replay_shelf.h"
#include "platform/ui/widgets.h"

namespace lplate {

void BestRunTimes::describe(lp::ClassBuilder<BestRunTimes>& c) {
  c.field("Parking", &BestRunTimes::Parking);
  c.field("Traffic", &BestRunTimes::Traffic);
  c.field("ParkingPlay", &BestRunTimes::ParkingPlay);
  c.field("TrafficPlay", &BestRunTimes::TrafficPlay);
  c.op("PlayParking", &BestRunTimes::PlayParking);
  c.op("PlayTraffic", &BestRunTimes::PlayTraffic);
}

void BestRunTimes::start() {
  const lp::ReplayShelf* shelf = world().find_service<lp::ReplayShelf>();
  const ReplayDesk* desk = world().find_service<ReplayDesk>();
  // Indexed by the mode number that the shelf and the desk take, so parking has to come first here
  // and in plays.
  const std::vector<lp::ObjectRef>* maps[] = {&Parking, &Traffic};
  const std::vector<lp::ObjectRef>* plays[] = {&ParkingPlay, &TrafficPlay};
  for (int mode = 0; mode < 2; ++mode) {
    const auto& texts = *maps[mode];
    const auto& buttons = *plays[mode];
    for (std::size_t i = 0; i < texts.size(); ++i) {
      const lp::ObjectRef& label = lp::at(texts, i);
      lp::Text* found = label->get_component<lp::Text>();
      if (!found) lp::raise_fault(label->path() + " has no Text");
      lp::Text& text = *found;
      // Places count from 0 and levels from 1: the text at place 0 shows level 1.
      const auto best = shelf ? shelf->best(mode, static_cast<int>(i) + 1) : std::nullopt;
      // Cleared first, so that a level without a best run does not keep the text it had.
      text.text.clear();
      if (best) {
        char line[32];
        std::snprintf(line, sizeof line, "%.1f s", lp::to_seconds(best->end.real_time));
        text.text = line;
      }
      // can_play needs both a run and a desk, so the two tests have to stay in front of it.
      lp::at(buttons, i)->set_active(best && desk && desk->can_play(*best));
    }
  }
}

void BestRunTimes::PlayParking(int level) {
  // The result can be dropped: the desk has logged a line itself when it returns false.
  if (ReplayDesk* desk = world().find_service<ReplayDesk>()) desk->play_best_run(0, level);
}

void BestRunTimes::PlayTraffic(int level) {
  if (ReplayDesk* desk = world().find_service<ReplayDesk>()) desk->play_best_run(1, level);
}

}  // namespace lplate
