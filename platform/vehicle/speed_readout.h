// SpeedReadout: shows the active player vehicle's speed on the Text of its own
// object, in whole km/h whichever way it rolls ("12 km/h"), every frame;
// "0 km/h" while there is no vehicle.
//
// Scene file:
//   { "type": "SpeedReadout" }
#pragma once

#include "platform/engine/component.h"

namespace lp {

class SpeedReadout : public Component {
 public:
  static constexpr std::string_view kClassName = "SpeedReadout";
  static void describe(ClassBuilder<SpeedReadout>& c);

  static constexpr float kKmhPerMs = 3.6f;

  void late_update() override;
};

}  // namespace lp
