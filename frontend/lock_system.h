// LockSystem: opens the level buttons of both level maps as far as the
// player has unlocked them ("levels" for the parking map, "levels2" for the
// traffic-school map), once per menu visit, in its start step. Every level
// up to the highest unlocked one becomes pressable and shows its unlocked
// mark; only the newest one's slot animates.
//
// The scene presents each map locked but for level 1, so that a fresh
// install (both keys 0) can start there; the lock system only opens. A
// stored count above a map's button count opens all of that map's buttons
// and animates the last. Each button's parent is its slot, which carries
// the animation (a Tween, switched on and off); on the traffic-school map
// a button's first child is its unlocked mark, on the parking map the marks
// are bound apart (PNGs).
#pragma once

#include <vector>

#include "platform/engine/component.h"

namespace lplate {

class LockSystem : public lp::Component {
 public:
  static constexpr std::string_view kClassName = "LockSystem";
  static void describe(lp::ClassBuilder<LockSystem>& c);

  std::vector<lp::ObjectRef> LevelButton;  // parking levels 1 to 10, in order
  std::vector<lp::ObjectRef> PNGs;         // their unlocked marks, same order
  std::vector<lp::ObjectRef> level2Btn;    // traffic-school levels 1 to 5, in order

  void start() override;

 private:
  void open_parking_map(int count);
  void open_traffic_school_map(int count);

  int a = 0;  // "levels" as read at start
  int b = 0;  // "levels2" as read at start
};

}  // namespace lplate
