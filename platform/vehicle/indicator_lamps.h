// IndicatorLamps: shows the turn indicators blinking. While the left (right) indicator is on,
// or the hazards, the objects of `left` (`right`) are active when the lamps are lit and
// inactive between; otherwise they are inactive. On a car (an object with a VehicleController)
// the lamps follow that car's indicator, so only the active player vehicle's blink; elsewhere
// (the on-screen indicator buttons' glow) the active player vehicle's. `tick`, when set,
// plays each time the lamps light, as an indicator's relay clicks.
//
// Scene file:
//   { "type": "IndicatorLamps", "left": ["Car/LampFL", "Car/LampRL"], "right": ["Car/LampFR"],
//     "tick": "Audio/Tick" }
#pragma once

#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/ref.h"

namespace lp {

class AudioSource;

class IndicatorLamps : public Component {
 public:
  static constexpr std::string_view kClassName = "IndicatorLamps";
  static void describe(ClassBuilder<IndicatorLamps>& c);

  std::vector<ObjectRef> left;
  std::vector<ObjectRef> right;
  Ref<AudioSource> tick;

  void update() override;

 private:
  void show(bool left_lit, bool right_lit);
  bool lit_ = false;  // lit at the last update
};

}  // namespace lp
