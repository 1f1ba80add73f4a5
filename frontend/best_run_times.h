// BestRunTimes: the time of each won level's best run (replays/, lp::ReplayShelf) on its
// button of the level maps, "25.3 s", set in its start step of each menu visit, with a play
// button over it that plays that run back (ReplayDesk) and comes back to the map. A level
// without a best finished run, or a game that keeps no replays, shows neither; a best run this
// build cannot play (recorded on other scene data) shows its time alone.
#pragma once

#include <vector>

#include "platform/engine/component.h"

namespace lplate {

class BestRunTimes : public lp::Component {
 public:
  static constexpr std::string_view kClassName = "BestRunTimes";
  static void describe(lp::ClassBuilder<BestRunTimes>& c);

  std::vector<lp::ObjectRef> Parking;  // a Text per parking level, 1 to 10 in order
  std::vector<lp::ObjectRef> Traffic;  // a Text per traffic-school level, 1 to 5 in order
  // The play button over each time, in the same order; shown where the run can be played.
  std::vector<lp::ObjectRef> ParkingPlay;
  std::vector<lp::ObjectRef> TrafficPlay;

  void start() override;
  // A play button's tap: that level's best run, played back.
  void PlayParking(int level);
  void PlayTraffic(int level);
};

}  // namespace lplate
