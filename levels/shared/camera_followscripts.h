// CameraFollowscripts: a follow camera that trails its target at a fixed
// world offset and looks at it, late in each frame. smoothSpeed is the
// fraction of the remaining distance covered per frame (not per second).
#pragma once

#include <glm/vec3.hpp>

#include "platform/engine/component.h"

namespace lplate {

class CameraFollowscripts : public lp::Component {
 public:
  static constexpr std::string_view kClassName = "CameraFollowscripts";
  static void describe(lp::ClassBuilder<CameraFollowscripts>& c);

  lp::ObjectRef target;        // unset: the camera stays still
  float smoothSpeed = 0.125f;  // clamped to 0..1
  glm::vec3 offset{0.0f};      // world-space offset from the target

  void late_update() override;
};

}  // namespace lplate
