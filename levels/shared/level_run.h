// LevelRun: the running level as a recording sees it - which level it is, whether it has
// ended and how, its counters, and a hash of its state - for whichever mode is running.
// The app records levels and plays them back by it (app/level_recording.h).
#pragma once

#include <cstdint>
#include <optional>

#include "platform/engine/time.h"

namespace lp {
class World;
}

namespace lplate {

struct LevelRunState {
  int mode = 0;   // 0 parking, 1 traffic school
  int level = 0;  // 1-based within the mode
  bool finished = false;
  bool failed = false;
  int hits = 0;  // obstacles hit, in a parking level
};

// The level of the level scene that is loaded; none in the menus, and none before the
// scene's controller has started.
std::optional<LevelRunState> level_run_state(const lp::World& world);

// The level's state: the car's pose and speed, the hits, the coin balance and the level
// coin counter, the countdown, the clocks. Two runs with the same hash after the same frame
// went the same way.
std::uint32_t level_state_hash(const lp::World& world);

}  // namespace lplate
