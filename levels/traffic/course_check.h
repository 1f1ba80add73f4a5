// CourseCheck: what the traffic-school car's checks do at one kind of place
// on the course - a rule kind (its check, its message, its sign), the finish
// or a checkpoint - on its volumes, those tagged `tag`: on each enter, stay
// (every physics step inside) and leave contact, and for a rule judged all
// along the drive (the speed limit) every physics step. RuleBook holds one
// of each, in the order the tags are tested; DrivingPlayerController
// dispatches each contact to the one of the volume's tag.
#pragma once

#include <string_view>

#include "levels/traffic/rule_kind.h"
#include "levels/traffic/rule_steps.h"
#include "platform/engine/object_ref.h"

namespace lplate {

class DrivingPlayerController;

class CourseCheck {
 public:
  // A rule kind's check, on the volumes of its tag.
  explicit CourseCheck(const RuleKind& kind) : tag_(kind.tag), kind_(&kind) {}
  // The finish's or a checkpoint's: no rule of its own.
  explicit CourseCheck(std::string_view tag) : tag_(tag) {}
  virtual ~CourseCheck() = default;
  CourseCheck(const CourseCheck&) = delete;
  CourseCheck& operator=(const CourseCheck&) = delete;

  std::string_view tag() const { return tag_; }  // empty: on no volume
  const RuleKind* kind() const { return kind_; }

  // The steps of a contact with one of its volumes; none by default.
  virtual RuleSteps enter(DrivingPlayerController& car, lp::ObjectRef volume);
  virtual RuleSteps stay(DrivingPlayerController& car, lp::ObjectRef volume);
  virtual RuleSteps leave(DrivingPlayerController& car, lp::ObjectRef volume);
  // Every physics step of the drive, from the garage's car beginning it.
  virtual void each_step(DrivingPlayerController& car);

 private:
  std::string_view tag_;
  const RuleKind* kind_ = nullptr;
};

}  // namespace lplate
