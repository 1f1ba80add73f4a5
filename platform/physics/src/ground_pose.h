// Object poses as the ground plane sees them: the one place where a 3D rotation becomes a yaw
// and back. Yaw is the turn about +Y that carries +Z towards +X, so an object whose forward
// (+Z) points along +X has yaw pi/2, as glm::angleAxis(yaw, +Y) gives it.
#pragma once

#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/physics/physics_world.h"

namespace lp::ground {

inline PlaneVector flat(const glm::vec3& p) {
  return {p.x, p.z};
}

// The heading of the rotated +Z, whatever the tilt; 0 when it points straight up or down.
inline float yaw_of(const glm::quat& rotation) {
  const glm::vec3 forward = rotation * glm::vec3(0.0f, 0.0f, 1.0f);
  if (forward.x == 0.0f && forward.z == 0.0f) return 0.0f;
  return std::atan2(forward.x, forward.z);
}

// `rotation` turned about world +Y until its heading is `yaw`; its tilt stays.
inline glm::quat with_yaw(const glm::quat& rotation, float yaw) {
  return glm::angleAxis(yaw - yaw_of(rotation), glm::vec3(0.0f, 1.0f, 0.0f)) * rotation;
}

}  // namespace lp::ground
