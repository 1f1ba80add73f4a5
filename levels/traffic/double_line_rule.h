// The double line ("Line" volumes): entering one is crossing it, a serious
// fault, on every entry; the card goes 2.5 s later, and leaving hides the
// message text.
#pragma once

#include <string>

#include "levels/traffic/course_check.h"

namespace lplate {

namespace rule {
inline constexpr RuleKind kDoubleLine{"double-line",
                                      "Line",
                                      "sign_double_line",
                                      Severity::kSerious,
                                      "Keep to your side of the double line",
                                      "Double line ahead: do not cross it, not even a wheel"};
}  // namespace rule

namespace fault_text {
// "Crossed the double line: stay on your side of it"
std::string double_line();
}  // namespace fault_text

class DoubleLineRule : public CourseCheck {
 public:
  DoubleLineRule() : CourseCheck(rule::kDoubleLine) {}
  RuleSteps enter(DrivingPlayerController& car, lp::ObjectRef volume) override;
  RuleSteps leave(DrivingPlayerController& car, lp::ObjectRef volume) override;
};

}  // namespace lplate
