// SignalApproach: what a "Signal" volume needs to judge the red light - the
// cycle of the heads the car faces on this way in, and the stop line. The
// rule checks ask it, every physics step the car is inside, whether the car
// has crossed the line, and it keeps the lamp the car's head showed then.
//
// Scene file (on the "Signal" volume):
//   { "type": "SignalApproach", "cycle": "ENV/Lights/NorthSouth",
//     "stopLine": "Levels/Level3/Junction0/StopLine" }
// `stopLine` is a marker on the line, facing the way the car goes.
#pragma once

#include <optional>

#include "levels/traffic/traffic_light_cycle.h"
#include "platform/engine/component.h"

namespace lplate {

class SignalApproach : public lp::Component {
 public:
  static constexpr std::string_view kClassName = "SignalApproach";
  static void describe(lp::ClassBuilder<SignalApproach>& c);

  lp::Ref<TrafficLightCycle> cycle;
  lp::ObjectRef stopLine;

  struct Crossing {
    TrafficLightCycle::Lamp lamp;
    double lamp_on_for;  // s the lamp had been on
  };

  // The car came in: it has not crossed yet.
  void arrive() { crossed_.reset(); }
  // The car is at `car`: the first time it is past the line, the lamp its
  // head shows is kept. The crossing, once there is one.
  const std::optional<Crossing>& watch(const glm::vec3& car);

 private:
  std::optional<Crossing> crossed_;
};

}  // namespace lplate
