/*
 * Swings a camera around a car by applying one small turn per frame to both its position and its
 * rotation.
 */
#include "levels/shared/finish_cam_move.h"

#include <glm/gtc/quaternion.hpp>

#include "core/class_ref.h"

namespace lplate {

std::shared_ptr<FinishCamMove> FinishCamMove::instance;

void FinishCamMove::describe(lp::ClassBuilder<FinishCamMove>& c) {
  c.instance(&FinishCamMove::instance);
  c.field("RotateCamera", &FinishCamMove::RotateCamera);
  c.field("Player", &FinishCamMove::Player);
  c.field("CheckForRotate", &FinishCamMove::CheckForRotate);
  c.field("speed", &FinishCamMove::speed);
}

void FinishCamMove::awake() {
  instance = shared_self(*this);
}

void FinishCamMove::update() {
  // Tested first, so the two references are only followed while circling.
  if (!CheckForRotate) return;
  lp::Object& cam = *RotateCamera;
  const glm::vec3 pivot = Player->position();
  // A positive angle about +Y turns +Z towards +X.
  const glm::quat turn =
      glm::angleAxis(glm::radians(speed * time().delta_time()), glm::vec3(0.0f, 1.0f, 0.0f));
  // Only the offset from the car is turned, which keeps distance and height; 40 degrees a second
  // over 0.02 s gives 0.8 degrees.
  cam.set_position(pivot + turn * (cam.position() - pivot));
  cam.set_rotation(turn * cam.rotation());
}

}  // namespace lplate
