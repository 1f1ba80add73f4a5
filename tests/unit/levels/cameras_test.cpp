// The follow and orbit cameras, the arrow strips and the delayed environment.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "levels/parking/arrows_m_ovement.h"
#include "levels/parking/enabless.h"
#include "levels/parking/moving_arrows.h"
#include "levels/shared/camera_followscripts.h"
#include "levels/shared/finish_cam_move.h"
#include "levels/shared/levels_classes.h"
#include "platform/engine/world.h"
#include "platform/media/material.h"
#include "platform/media/media_classes.h"
#include "platform/ui/widgets.h"

namespace lplate::test {
namespace {

// An otherwise empty world for one test: the scene builder accepts each index and creates nothing,
// so a test sees only the objects it adds itself. The registry and the log are declared before the
// world because the world is constructed from both.
struct Scenery {
  lp::Registry registry;
  lp::Log log;
  std::unique_ptr<lp::World> world;
  Scenery() {
    lp::register_ui(registry);
    lp::register_media(registry);
    register_levels(registry);
    world = std::make_unique<lp::World>(registry, log);
    world->set_scene_builder([](lp::World&, int) { return true; });
    world->load_scene_now(0);
  }
  ~Scenery() {
    // The world goes first, while the registry and log it was built on still exist. Class-wide
    // references such as FinishCamMove::instance outlive a single fixture, so they are cleared
    // before the next test builds its own.
    world.reset();
    registry.reset_class_refs();
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) world->step_frame(lp::kHeadlessFrame);
  }
};

// Where the camera looks: its +Z.
glm::vec3 looking(const lp::Object& o) {
  return o.forward();
}

TEST(FollowCamera, CoversItsFractionOfTheDistanceAndLooksAtTheTarget) {
  struct Case {
    float smooth;
    float expected_x;  // after one frame, from 0 towards 10 + 2
  };
  // The camera heads for the target plus the offset, x = 10 + 2 = 12, and 0.125 of that is 1.5.
  // Factors outside 0 to 1 are clamped: 2 arrives at 12 without overshooting, and -1 stays at 0.
  const Case cases[] = {{0.125f, 1.5f}, {2.0f, 12.0f}, {-1.0f, 0.0f}, {1.0f, 12.0f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.smooth);
    Scenery s;
    lp::ObjectRef target = s.world->create_object("Car");
    target->set_position({10.0f, 0.0f, 0.0f});
    lp::ObjectRef cam = s.world->create_object("Camera");
    cam->set_position({0.0f, 0.0f, 0.0f});
    auto& follow = cam->add_component<CameraFollowscripts>();
    follow.target = target;
    follow.smoothSpeed = c.smooth;
    follow.offset = {2.0f, 3.0f, -4.0f};
    s.frames(1);
    EXPECT_NEAR(cam->position().x, c.expected_x, 1e-4f);
    const glm::vec3 to_target = glm::normalize(target->position() - cam->position());
    // A direction exists only while camera and target are apart, since normalizing a zero vector
    // gives NaN.
    if (glm::length(target->position() - cam->position()) > 1e-3f) {
      EXPECT_NEAR(glm::dot(looking(*cam), to_target), 1.0f, 1e-4f);
    }
  }
}

TEST(FollowCamera, WithoutATargetStaysStill) {
  Scenery s;
  lp::ObjectRef cam = s.world->create_object("Camera");
  cam->set_position({1.0f, 2.0f, 3.0f});
  cam->add_component<CameraFollowscripts>();
  s.frames(3);
  EXPECT_EQ(cam->position(), glm::vec3(1.0f, 2.0f, 3.0f));
}

TEST(OrbitCamera, CirclesTheCarOnceInNineSecondsOnlyWhenOn) {
  Scenery s;
  lp::ObjectRef car = s.world->create_object("Car");
  car->set_position({5.0f, 0.0f, 5.0f});
  lp::ObjectRef cam = s.world->create_object("Orbit");
  cam->set_position({5.0f, 2.0f, 0.0f});  // 5 m behind the car (-Z)
  auto& orbit = cam->add_component<FinishCamMove>();
  orbit.RotateCamera = cam;
  orbit.Player = car;
  // Sixty frames with CheckForRotate still off must leave the position exactly as it was set.
  s.frames(60);
  EXPECT_EQ(cam->position(), glm::vec3(5.0f, 2.0f, 0.0f));
  orbit.CheckForRotate = true;
  // One turn in 9 s is 40 degrees a second, so 135 frames at 60 a second give 90 degrees. The
  // camera keeps its 5 m radius and its height, and a yaw of 90 degrees faces it along +X, towards
  // the car.
  s.frames(135);  // 2.25 s: a quarter turn, -Z turns to -X
  EXPECT_NEAR(cam->position().x, 0.0f, 1e-3f);
  EXPECT_NEAR(cam->position().y, 2.0f, 1e-4f);
  EXPECT_NEAR(cam->position().z, 5.0f, 1e-3f);
  EXPECT_NEAR(lp::to_euler_degrees(cam->rotation()).y, 90.0f, 1e-2f);
  // 405 frames are 6.75 s, or 270 degrees, which closes the circle at the starting point.
  s.frames(405);  // the rest of the 9 s
  EXPECT_NEAR(cam->position().x, 5.0f, 1e-3f);
  EXPECT_NEAR(cam->position().z, 0.0f, 1e-3f);
  EXPECT_EQ(FinishCamMove::instance.get(), &orbit);
}

TEST(ArrowStrips, ScrollOppositeWaysWithGameTime) {
  Scenery s;
  lp::ObjectRef back = s.world->create_object("Back");
  auto& back_material = back->add_component<lp::Material>();
  back->add_component<ArrowsMOvement>();
  lp::ObjectRef ahead = s.world->create_object("Ahead");
  auto& ahead_material = ahead->add_component<lp::Material>();
  ahead->add_component<MovingArrows>();
  s.frames(120);
  // The expected offsets use the world's own clock, so they hold whatever the start frame
  // contributes to it.
  const double t = s.world->time().time();
  EXPECT_NEAR(back_material.horizontal_offset(), -0.6 * t, 1e-4);
  EXPECT_NEAR(ahead_material.horizontal_offset(), 0.7 * t, 1e-4);
  EXPECT_FLOAT_EQ(back_material.vertical_offset(), 0.0f);
}

TEST(DelayedEnvironment, SwitchesOnAfterAHundredthOfASecond) {
  Scenery s;
  lp::ObjectRef env = s.world->create_object("Env");
  env->set_active(false);
  lp::ObjectRef o = s.world->create_object("Enabler");
  o->add_component<enabless>().Env = env;
  // One frame lasts 1/60 s, about 0.017 s, which is already longer than the delay of 0.01 s.
  EXPECT_FALSE(env->active_self());
  s.frames(1);
  EXPECT_TRUE(env->active_self());
}

}  // namespace
}  // namespace lplate::test
