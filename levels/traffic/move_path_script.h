// MovePathScript: moves its object along an EditorPath's waypoints at
// `speed` world units a second, turning towards the waypoint it heads for.
// A waypoint counts as reached when the position before the frame's move
// lies within `reachDisance` of it. After the last waypoint it freezes the
// cutscene's demonstration car (CutSceneAnimatorController.Instance.Player)
// and switches that car's follower off, back at waypoint 0.
#pragma once

#include <glm/vec3.hpp>
#include <string>

#include "levels/traffic/editor_path.h"
#include "platform/engine/component.h"

namespace lplate {

class MovePathScript : public lp::Component {
 public:
  static constexpr std::string_view kClassName = "MovePathScript";
  static void describe(lp::ClassBuilder<MovePathScript>& c);

  lp::Ref<EditorPath> PathFollow;
  int currentWayPointID = 0;
  float speed = 0.0f;          // world units per second
  float reachDisance = 1.0f;   // world units
  float rotationSpeed = 5.0f;  // fraction of the turn per second
  std::string pathName;
  glm::vec3 last_position{0.0f};
  glm::vec3 current_position{0.0f};

  void start() override;
  void update() override;
};

}  // namespace lplate
