// MapLocks: the padlocks of one level map. Each level button that cannot be
// pressed yet (LockSystem opens them) shows its padlock (`Padlocks`, same
// order) and is covered by a tap area of its own (`Taps`), whose click calls
// Locked with the level's number: the map then says, in `Message`, which
// level's win unlocks it ("Win level 3 to unlock"; `Unit` names a level of
// the map, "level" or "lesson") for kShown seconds.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/sequence.h"
#include "platform/ui/widgets.h"

namespace lplate {

class MapLocks : public lp::Component {
 public:
  static constexpr std::string_view kClassName = "MapLocks";
  static void describe(lp::ClassBuilder<MapLocks>& c);

  std::vector<lp::ObjectRef> Buttons;   // the map's level buttons, level 1 first
  std::vector<lp::ObjectRef> Padlocks;  // shown while its button is locked
  std::vector<lp::ObjectRef> Taps;      // over a locked button: its click calls Locked(level)
  lp::ObjectRef Message;                // shown with its text for kShown s
  lp::Ref<lp::Text> MessageText;
  std::string Unit = "level";

  static constexpr double kShown = 2.5;  // s of game time

  void update() override;
  void Locked(int level);

 private:
  lp::Sequence hide_message();
};

}  // namespace lplate
