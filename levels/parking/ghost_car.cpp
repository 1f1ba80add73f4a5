/*
 * Replays recorded poses as a see-through copy of the car's body. show() builds the copy and hands
 * it the poses; update() then finds the two poses around the elapsed real time and blends position
 * and yaw between them. The poses must be in time order, as at_ only moves forward.
 */
#include "levels/parking/ghost_car.h"

#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "core/player_settings.h"
#include "platform/engine/world.h"
#include "platform/media/mesh.h"
#include "platform/store/store.h"

namespace lplate {

namespace {

constexpr float kPi = 3.14159265358979323846f;

// The turn from a to b the short way round, radians.
float turn_between(float a, float b) {
  // From 3.0 to -3.0: -6 + pi is -2.86, plus 2 pi is 3.43, less pi is 0.28, a small turn on
  // instead of nearly a full one back.
  float d = std::fmod(b - a + kPi, 2.0f * kPi);
  if (d < 0.0f) d += 2.0f * kPi;
  return d - kPi;
}

}  // namespace

void GhostCar::show(lp::World& world, const lp::Object& car, std::vector<lp::ReplayPose> poses) {
  if (poses.empty()) return;
  lp::ObjectRef ghost = world.create_object("Ghost");
  // The car's boxes, see-through; wheels, lamps and plates would only clutter it.
  for (const lp::ObjectRef& part : car.children()) {
    const lp::Mesh* mesh = part->get_component<lp::Mesh>();
    if (mesh == nullptr || mesh->shape != lp::MeshShape::kBox || mesh->size.z < 1.0f) continue;
    lp::ObjectRef copy = world.create_object(part->name(), ghost);
    copy->set_local_position(part->local_position());
    copy->set_local_rotation(part->local_rotation());
    lp::Mesh& m = copy->add_component<lp::Mesh>();
    m.shape = mesh->shape;
    m.size = mesh->size;
    m.color = mesh->color;
    m.color.a = kOpacity;
  }
  GhostCar& g = ghost->add_component<GhostCar>();
  g.poses_ = std::move(poses);
  g.start_ = world.time().since_start_real;
  // The height isn't taken from the poses: the car's height at this moment serves the whole run.
  g.height_ = car.position().y;
  // Puts the ghost on its pose at once, not at the next update.
  g.update();
  // Switched off, it is there but not shown.
  const auto* store = world.find_service<lp::Store>();
  if (store && !switch_on(*store, kReplayGhost)) ghost->set_active(false);
}

void GhostCar::update() {
  const lp::Ticks t = world().time().since_start_real - start_;
  while (at_ + 1 < poses_.size() && poses_[at_ + 1].time <= t) ++at_;
  const lp::ReplayPose& a = poses_[at_];
  // Past the last pose b is a, so f is 0 and the ghost stays there.
  const lp::ReplayPose& b = at_ + 1 < poses_.size() ? poses_[at_ + 1] : a;
  const float f =
      b.time > a.time
          ? std::clamp(static_cast<float>(t - a.time) / static_cast<float>(b.time - a.time), 0.0f,
                       1.0f)
          : 0.0f;
  lp::Object& o = owner();
  o.set_position({a.x + (b.x - a.x) * f, height_, a.z + (b.z - a.z) * f});
  o.set_rotation(glm::angleAxis(a.yaw + turn_between(a.yaw, b.yaw) * f, glm::vec3(0, 1, 0)));
}

}  // namespace lplate
