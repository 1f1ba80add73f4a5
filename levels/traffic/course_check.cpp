/*
 * Gives a check empty steps for the contacts it does not override, so the car's dispatch loop
 * passes over them without a pause.
 */
#include "levels/traffic/course_check.h"

namespace lplate {

RuleSteps CourseCheck::enter(DrivingPlayerController&, lp::ObjectRef) {
  return {};
}

RuleSteps CourseCheck::stay(DrivingPlayerController&, lp::ObjectRef) {
  return {};
}

RuleSteps CourseCheck::leave(DrivingPlayerController&, lp::ObjectRef) {
  return {};
}

void CourseCheck::each_step(DrivingPlayerController&) {}

}  // namespace lplate
