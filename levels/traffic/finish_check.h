// The finish ("Finish" volume, its child 0 the parking pose): the car is
// snapped to the pose and held; 1 s later the celebration starts, the
// controls and the gameplay music go, the volume goes off, the finish camera
// comes, and the lesson's reward is stored with its unlock and its best
// score and stars, in one batch; 4.5 s after that GamePlayController.Finish
// shows the complete panel. Both waits run on the course clock. A level
// already failed pays and shows nothing.
#pragma once

#include "levels/traffic/course_check.h"

namespace lplate {

class FinishCheck : public CourseCheck {
 public:
  FinishCheck();
  RuleSteps enter(DrivingPlayerController& car, lp::ObjectRef volume) override;
};

}  // namespace lplate
