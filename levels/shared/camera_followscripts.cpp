#include "levels/shared/camera_followscripts.h"

#include <algorithm>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

namespace lplate {

void CameraFollowscripts::describe(lp::ClassBuilder<CameraFollowscripts>& c) {
  c.field("target", &CameraFollowscripts::target);
  c.field("smoothSpeed", &CameraFollowscripts::smoothSpeed);
  c.field("offset", &CameraFollowscripts::offset);
}

void CameraFollowscripts::late_update() {
  if (!target) return;
  lp::Object& self = owner();
  const glm::vec3 goal = target->position();
  const glm::vec3 desired = goal + offset;
  const float f = std::clamp(smoothSpeed, 0.0f, 1.0f);
  const glm::vec3 here = self.position() + (desired - self.position()) * f;
  self.set_position(here);
  const glm::vec3 look = goal - here;
  if (glm::length(look) < 1e-6f) return;  // on the target: no direction to look in
  // Looking along +Z; a straight-down view keeps +Z as its up instead.
  glm::vec3 dir = glm::normalize(look);
  const glm::vec3 up = std::abs(dir.y) > 0.9999f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
  self.set_rotation(glm::quatLookAtLH(dir, up));
}

}  // namespace lplate
