// The zebra crossing ("Zebra" volumes, some 20 m short of the crossing, the
// walkers their children 0 and 1): the first contact starts both walkers
// ("Walk") and retags the volume "Untagged", so it fires once.
#pragma once

#include "levels/traffic/course_check.h"

namespace lplate {

namespace rule {
inline constexpr RuleKind kZebra{"zebra",
                                 "Zebra",
                                 "sign_zebra",
                                 Severity::kDangerous,
                                 "Zebra crossing ahead: stop for people crossing",
                                 "Zebra crossing ahead: stand still until they are over"};
}  // namespace rule

class ZebraRule : public CourseCheck {
 public:
  ZebraRule() : CourseCheck(rule::kZebra) {}
  RuleSteps enter(DrivingPlayerController& car, lp::ObjectRef volume) override;
};

}  // namespace lplate
