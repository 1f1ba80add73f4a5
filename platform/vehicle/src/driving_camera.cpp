#include "platform/vehicle/driving_camera.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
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
  c.field("topHeight", &DrivingCamera::topHeight);
}

void DrivingCamera::top_view_place(const Object& target, const glm::vec3& ahead, glm::vec3& place,
                                   glm::quat& turn) const {
  const glm::vec3 car = target.position();
  // Ahead of the car by a little, so that more of where it goes shows than of where it was.
  glm::vec3 centre = car + ahead * 4.0f;
  float rise = topHeight;
  if (const ObjectRef route = world().find_with_tag(kRouteTag);
      route && !route->children().empty()) {
    const glm::vec3 end = route->children().back()->position();
    const glm::vec3 to_end(end.x - car.x, 0.0f, end.z - car.z);
    centre = car + to_end * 0.5f;
    // The car's heading is up the screen: the span along it must fit the picture's height,
    // the span across it its width (16:9), each with a margin, within kFrameShare of the
    // picture's half extent from its centre (half the 60 degree field of view).
    const glm::vec3 right(ahead.z, 0.0f, -ahead.x);
    const float along = std::abs(glm::dot(to_end, ahead)) * 0.5f + kFrameMargin;
    const float across = std::abs(glm::dot(to_end, right)) * 0.5f + kFrameMargin;
    const float half_view = 0.577f * kFrameShare;  // tan 30 degrees
    rise = std::max({topHeight, along / half_view, across / (half_view * 16.0f / 9.0f)});
  }
  centre.y = car.y;
  // Looking nearly straight down, tipped a little so that the cars keep some depth.
  const glm::vec3 down = glm::normalize(-glm::vec3(0, 1, 0) * 4.0f + ahead);
  place = centre - down * (rise / -down.y);
  turn = looking_along(down);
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
  Object& cam = owner();
  // A car put somewhere else (at its level's start, at a respawn point) is met there at once,
  // not flown to: no car covers kJumpDistance in a frame.
  const glm::vec3 moved = target.position() - last_target_;
  if (glm::dot(moved, moved) > kJumpDistance * kJumpDistance) jump_ = true;
  last_target_ = target.position();
  // Frame-rate independent easing: the same share of the way per second at any frame length.
  const float share = jump_ ? 1.0f : 1.0f - std::exp(-std::max(0.0f, follow) * time().delta_time());
  jump_ = false;
  if (driving->top_view()) {
    glm::vec3 place;
    glm::quat turn;
    top_view_place(target, ahead, place, turn);
    cam.set_position(cam.position() + (place - cam.position()) * share);
    cam.set_rotation(glm::slerp(cam.rotation(), turn, share));
    return;
  }
  const glm::vec3 place = target.position() - ahead * distance + glm::vec3(0, height, 0);
  const glm::vec3 pos = cam.position() + (place - cam.position()) * share;
  cam.set_position(pos);
  const glm::vec3 look = target.position() + glm::vec3(0, lookHeight, 0) - pos;
  if (look.x * look.x + look.y * look.y + look.z * look.z > 1e-8f)
    cam.set_rotation(looking_along(look));
}

}  // namespace lp
