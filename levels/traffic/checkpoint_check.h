// A checkpoint ("Check" volumes): its sound, the volume off, the checkpoint
// effect for 2 s. The 50 coins it stores are CoinParticles' (its own
// contact); the level's record counts them as paid here.
#pragma once

#include "levels/traffic/course_check.h"

namespace lplate {

class CheckpointCheck : public CourseCheck {
 public:
  CheckpointCheck();
  RuleSteps enter(DrivingPlayerController& car, lp::ObjectRef volume) override;
};

}  // namespace lplate
