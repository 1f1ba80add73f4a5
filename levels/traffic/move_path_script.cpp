/*
 * Drives an object along a waypoint list, one straight step per frame, easing its heading towards
 * the current waypoint. Passing the last one ends the run by freezing the cutscene's car and
 * disabling its follower.
 */
#include "levels/traffic/move_path_script.h"

#include <algorithm>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "core/class_ref.h"
#include "levels/shared/trigger_shape.h"
#include "levels/traffic/cut_scene_animator_controller.h"
#include "platform/engine/world.h"

namespace lplate {

void MovePathScript::describe(lp::ClassBuilder<MovePathScript>& c) {
  c.field("PathFollow", &MovePathScript::PathFollow);
  c.field("currentWayPointID", &MovePathScript::currentWayPointID);
  c.field("speed", &MovePathScript::speed);
  c.field("reachDisance", &MovePathScript::reachDisance);
  c.field("rotationSpeed", &MovePathScript::rotationSpeed);
  c.field("pathName", &MovePathScript::pathName);
  c.field("last_position", &MovePathScript::last_position);
  c.field("current_position", &MovePathScript::current_position);
}

void MovePathScript::start() {
  last_position = owner().position();
}

void MovePathScript::update() {
  lp::Object& self = owner();
  const auto& waypoints = PathFollow->path_objs;
  const glm::vec3 target = lp::at(waypoints, currentWayPointID)->position();
  const glm::vec3 before = self.position();
  const float dt = time().delta_time();
  const float step = speed * dt;

  const glm::vec3 to_target = target - before;
  const float remaining = glm::length(to_target);
  // The step never overshoots: at speed 6 over 0.02 s it is 0.12, so with 0.1 left the object
  // lands on the waypoint. Standing exactly on it also takes this branch, which avoids dividing by
  // zero.
  self.set_position(remaining <= step ? target : before + to_target / remaining * step);

  const float d = remaining;
  const glm::vec3 look = target - self.position();
  // Landed on the waypoint: there is no direction to look in, keep the heading.
  if (glm::length(look) > 1e-6f) {
    const glm::quat wanted = glm::quatLookAtLH(glm::normalize(look), glm::vec3(0, 1, 0));
    // Capped at 1 so that a long frame ends at the wanted heading instead of turning past it.
    const float t = std::clamp(rotationSpeed * dt, 0.0f, 1.0f);
    self.set_rotation(glm::slerp(self.rotation(), wanted, t));
  }

  // Uses the distance measured before the move and advances at most one waypoint per frame.
  if (d <= reachDisance) ++currentWayPointID;
  if (currentWayPointID >= static_cast<int>(waypoints.size())) {
    currentWayPointID = 0;
    // The car comes from the cutscene controller, not from this object, so that controller must
    // exist by the end of the path.
    lp::Object& car =
        *class_ref(CutSceneAnimatorController::Instance, "CutSceneAnimatorController.Instance")
             .Player;
    set_kinematic(car, true);
    auto* follower = car.get_component<MovePathScript>();
    if (!follower) lp::raise_fault(car.path() + " has no MovePathScript");
    follower->set_enabled(false);
  }
}

}  // namespace lplate
