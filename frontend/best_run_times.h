// BestRunTimes: the time of each won level's best run (replays/, lp::ReplayShelf) on its
// button of the level maps, "25.3 s", set in its start step of each menu visit. A level
// without a best finished run, or a game that keeps no replays, shows none.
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

  void start() override;
};

}  // namespace lplate
