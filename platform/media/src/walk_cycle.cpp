#include "platform/media/walk_cycle.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/engine/world.h"

namespace lp {

namespace {
// At this speed and faster (m/s) the limbs swing fully; a person walks at about 1.4.
constexpr float kWalking = 0.8f;
// How fast the swing grows and fades as it sets off and stops: shares a second.
constexpr float kEase = 6.0f;
}  // namespace

void WalkCycle::describe(ClassBuilder<WalkCycle>& c) {
  c.field("legs", &WalkCycle::legs);
  c.field("arms", &WalkCycle::arms);
  c.field("stride", &WalkCycle::stride);
  c.field("swing", &WalkCycle::swing);
}

void WalkCycle::update() {
  const float dt = time().delta_time();
  const glm::vec3 here = owner().position();
  float speed = 0.0f;
  if (last_ && dt > 0.0f) {
    const glm::vec3 moved = here - *last_;
    const float distance = glm::length(glm::vec2(moved.x, moved.z));
    speed = distance / dt;
    if (stride > 0.0f) {
      phase_ = std::fmod(phase_ + glm::two_pi<float>() * distance / stride, glm::two_pi<float>());
    }
  }
  last_ = here;
  const float target = std::clamp(speed / kWalking, 0.0f, 1.0f);
  amount_ += (target - amount_) * std::min(1.0f, kEase * dt);
  const float angle = glm::radians(swing) * amount_ * std::sin(phase_);
  auto set = [](const std::vector<ObjectRef>& limbs, float a) {
    for (std::size_t i = 0; i < limbs.size(); ++i) {
      if (Object* o = limbs[i].get()) {
        o->set_local_rotation(glm::angleAxis(i % 2 == 0 ? a : -a, glm::vec3(1, 0, 0)));
      }
    }
  };
  set(legs, angle);
  set(arms, -angle);
}

}  // namespace lp
