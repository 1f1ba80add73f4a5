// FinishCamMove: the finish view's camera circling the car about the world
// vertical through the car, speed degrees a second (a full turn in 9 s at the
// usual 40), while CheckForRotate is on.
#pragma once

#include <memory>

#include "platform/engine/component.h"

namespace lplate {

class FinishCamMove : public lp::Component {
 public:
  static constexpr std::string_view kClassName = "FinishCamMove";
  static void describe(lp::ClassBuilder<FinishCamMove>& c);

  static std::shared_ptr<FinishCamMove> instance;

  lp::ObjectRef RotateCamera;   // the camera or camera rig that circles
  lp::ObjectRef Player;         // what it circles
  bool CheckForRotate = false;  // set by the scene
  float speed = 40.0f;          // degrees per second

  void awake() override;
  void update() override;
};

}  // namespace lplate
