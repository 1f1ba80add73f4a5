#include "platform/vehicle/driving_camera.h"

#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/engine/time.h"
#include "platform/engine/world.h"
#include "platform/vehicle/driving.h"
#include "platform/vehicle/vehicle_controller.h"

namespace lp {
namespace {

// The rotation that turns +Z (an object's forward) along `dir`, with world up kept up.
glm::quat looking_along(const glm::vec3& dir) {
  const float flat = std::sqrt(dir.x * dir.x + dir.z * dir.z);
  const float yaw = std::atan2(dir.x, dir.z);
  const float pitch = std::atan2(-dir.y, flat);  // about +X, positive looks down
  return glm::angleAxis(yaw, glm::vec3(0, 1, 0)) * glm::angleAxis(pitch, glm::vec3(1, 0, 0));
}

}  // namespace

void DrivingCamera::describe(ClassBuilder<DrivingCamera>& c) {
  c.field("distance", &DrivingCamera::distance);
  c.field("height", &DrivingCamera::height);
  c.field("lookHeight", &DrivingCamera::lookHeight);
  c.field("follow", &DrivingCamera::follow);
}

void DrivingCamera::on_enable() {
  jump_ = true;
  if (Driving* driving = world().find_service<Driving>()) driving->add(*this);
}

void DrivingCamera::on_disable() {
  if (Driving* driving = world().find_service<Driving>()) driving->remove(*this);
}

void DrivingCamera::late_update() {
  const Driving* driving = world().find_service<Driving>();
  const VehicleController* car = driving != nullptr ? driving->find_vehicle() : nullptr;
  if (car == nullptr) return;
  const Object& target = car->owner();
  glm::vec3 ahead = target.forward();
  ahead.y = 0.0f;
  const float len = std::sqrt(ahead.x * ahead.x + ahead.z * ahead.z);
  ahead = len > 1e-6f ? ahead / len : glm::vec3(0, 0, 1);
  const glm::vec3 place = target.position() - ahead * distance + glm::vec3(0, height, 0);

  Object& cam = owner();
  glm::vec3 pos = place;
  if (!jump_) {
    // Frame-rate independent easing: the same share of the way per second at any frame length.
    const float share = 1.0f - std::exp(-std::max(0.0f, follow) * time().delta_time());
    pos = cam.position() + (place - cam.position()) * share;
  }
  jump_ = false;
  cam.set_position(pos);
  const glm::vec3 look = target.position() + glm::vec3(0, lookHeight, 0) - pos;
  if (look.x * look.x + look.y * look.y + look.z * look.z > 1e-8f)
    cam.set_rotation(looking_along(look));
}

}  // namespace lp
