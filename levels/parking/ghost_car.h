// GhostCar: the best run of a parking level driving beside the player - a translucent copy
// of the car's body, moved along the poses that run recorded (ReplayPose, ten a second),
// from the level's first frame. It has no collider and touches nothing: the level plays as
// it would without it. On by default once a level has a best run; the store's "ReplayGhost"
// set to 0 switches it off.
#pragma once

#include <vector>

#include "platform/engine/component.h"
#include "platform/replay/replay.h"

namespace lp {
class Store;
}

namespace lplate {

class GhostCar : public lp::Component {
 public:
  static constexpr std::string_view kClassName = "GhostCar";
  static void describe(lp::ClassBuilder<GhostCar>&) {}

  static constexpr float kOpacity = 0.35f;

  // A ghost of `car`'s body driving `poses` from now on, "Ghost" at the root; not shown
  // while the store switches ghosts off; none without poses.
  static void show(lp::World& world, const lp::Object& car, std::vector<lp::ReplayPose> poses);

  void update() override;

 private:
  std::vector<lp::ReplayPose> poses_;
  lp::Ticks start_ = 0;  // real time of the level's start
  std::size_t at_ = 0;   // the pose before now
  float height_ = 0.0f;
};

}  // namespace lplate
