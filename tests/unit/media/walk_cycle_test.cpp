#include "platform/media/walk_cycle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "media_fixture.h"

namespace lp::test {
namespace {

// A limb's swing about its local X, degrees, forwards (+Z) positive.
float swing_of(ObjectRef limb) {
  const glm::vec3 down = limb->local_rotation() * glm::vec3(0, -1, 0);
  return glm::degrees(std::atan2(down.z, -down.y)) * -1.0f;
}

// Walking, the legs swing in turn and each arm with the other leg, as far as `swing`;
// standing, everything hangs straight again.
TEST(WalkCycle, LimbsSwingInTurnWhileItWalksAndHangStillWhenItStands) {
  MediaFixture f;
  ObjectRef walker;
  ObjectRef limbs[4];
  f.load([&](World& w) {
    walker = w.create_object("Walker");
    const char* names[4] = {"LegL", "LegR", "ArmL", "ArmR"};
    for (int i = 0; i < 4; ++i) limbs[i] = w.create_object(names[i], walker);
    auto& gait = walker->add_component<WalkCycle>();
    gait.legs = {limbs[0], limbs[1]};
    gait.arms = {limbs[2], limbs[3]};
  });
  const auto& gait = *walker->get_component<WalkCycle>();
  float most = 0.0f;
  for (int i = 0; i < 180; ++i) {  // 3 s at 1.4 m/s along +X
    walker->set_local_position(walker->local_position() + glm::vec3(1.4f / 60.0f, 0, 0));
    f.frames(1);
    const float left = swing_of(limbs[0]), right = swing_of(limbs[1]);
    EXPECT_NEAR(left, -right, 1e-3f);
    EXPECT_NEAR(swing_of(limbs[2]), right, 1e-3f);  // the left arm with the right leg
    EXPECT_NEAR(swing_of(limbs[3]), left, 1e-3f);
    EXPECT_LE(std::abs(left), gait.swing + 1e-3f);
    most = std::max(most, std::abs(left));
  }
  EXPECT_GT(most, 0.8f * gait.swing);
  f.seconds(2.0);  // standing
  for (ObjectRef limb : limbs) EXPECT_NEAR(swing_of(limb), 0.0f, 0.5f);
}

}  // namespace
}  // namespace lp::test
