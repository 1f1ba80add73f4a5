// A hazard ("Death" volumes: a pit, a walker, oncoming traffic): the car is
// held at once and the level is failed from the contact on; the volume plays
// its "Death" state and the fail panel follows after 3 s on the course
// clock, giving the hazard's reason. Met while driving, it is recorded as a
// dangerous fault against the rule its Hazard names ("hit" without one).
#pragma once

#include "levels/traffic/course_check.h"

namespace lplate {

namespace rule {
inline constexpr RuleKind kHit{"hit", "Death", "", Severity::kDangerous};
}  // namespace rule

class HazardRule : public CourseCheck {
 public:
  HazardRule() : CourseCheck(rule::kHit) {}
  RuleSteps enter(DrivingPlayerController& car, lp::ObjectRef volume) override;
};

}  // namespace lplate
