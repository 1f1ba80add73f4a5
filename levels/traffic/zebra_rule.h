// The zebra crossing ("Zebra" volumes, some 20 m short of the crossing, the
// walkers their children 0 and 1): the first contact starts both walkers
// ("Walk") and retags the volume "Untagged", so it fires once. With its
// ZebraCrossing the crossing is then judged all along, until the car is
// past its middle line: standing still (below 1 km/h) within its reach
// while a walker is on the crossing is followed - the card says so, with no
// coins, for 2.5 s; going over it while a walker is on it is a serious
// fault, as the practical driving test counts not stopping at a crossing. A
// walker run down is a hazard met (hazard_rule.h), dangerous.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "levels/traffic/course_check.h"

namespace lplate {

namespace rule {
inline constexpr RuleKind kZebra{"zebra",
                                 "Zebra",
                                 "sign_zebra",
                                 Severity::kSerious,
                                 "Zebra crossing ahead: stop for people crossing",
                                 "Zebra crossing ahead: stand still until they are over"};
}  // namespace rule

namespace fault_text {
// "Drove over the zebra crossing with people on it: stop until they are over"
std::string zebra();
}  // namespace fault_text

class ZebraRule : public CourseCheck {
 public:
  static constexpr std::string_view kFollowed = "Stopped for the people crossing";

  ZebraRule() : CourseCheck(rule::kZebra) {}
  RuleSteps enter(DrivingPlayerController& car, lp::ObjectRef volume) override;
  void each_step(DrivingPlayerController& car) override;

 private:
  struct Ahead {
    lp::ObjectRef volume;  // its walkers started, the car not yet over it
    bool stopped = false;  // the car has stood still for them
  };
  std::vector<Ahead> ahead_;
};

}  // namespace lplate
