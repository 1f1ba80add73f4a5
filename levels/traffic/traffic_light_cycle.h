// TrafficLightCycle: the signal heads of one direction of a junction, going
// red, green, amber and red again on a fixed timing in game time.
//
// Each head in `heads` holds its lamps as children 0 (red), 1 (amber) and
// 2 (green); exactly one of them is on. The cycle counts from the
// component's start step (the town's, as the level opens), shifted by
// `offset`, so the heads of a junction agree and the cross direction is
// held at red by an offset of its own. Heads inside a hidden group keep
// their lamps in step too, and show the right one when the group appears.
//
// Scene file:
//   { "type": "TrafficLightCycle", "heads": ["ENV/Junction/HeadSouth"],
//     "redTime": 8, "greenTime": 4, "amberTime": 2, "offset": 0 }
#pragma once

#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/time.h"

namespace lplate {

class TrafficLightCycle : public lp::Component {
 public:
  static constexpr std::string_view kClassName = "TrafficLightCycle";
  static void describe(lp::ClassBuilder<TrafficLightCycle>& c);

  enum class Lamp { kRed = 0, kAmber = 1, kGreen = 2 };

  std::vector<lp::ObjectRef> heads;
  float redTime = 8.0f;    // s
  float greenTime = 4.0f;  // s
  float amberTime = 2.0f;  // s
  float offset = 0.0f;     // s added to the time counted, to shift this direction's cycle

  // The lamp that is on after `seconds` of the cycle (offset included).
  Lamp lamp_at(double seconds) const;
  Lamp lamp() const { return lamp_; }
  // How long the lamp on now has been on, s (0 to its time).
  double lamp_on_for() const;

  void start() override;
  void update() override;

 private:
  void show(Lamp lamp);

  lp::Ticks elapsed_ = 0;
  Lamp lamp_ = Lamp::kRed;
};

}  // namespace lplate
