#include "platform/media/camera_view.h"

#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "media_fixture.h"
#include "platform/media/camera.h"

namespace lp::test {
namespace {

// An eye 2 m above the ground looking level along +Z (fov 90: the picture's bottom edge looks
// 45 degrees down), or straight down in a top view 10 m up, 5 m of ground either side.
struct GroundView {
  MediaFixture f;
  Camera* camera = nullptr;
  explicit GroundView(bool top) {
    f.load([&](World& w) {
      ObjectRef eye = w.create_object("Eye");
      camera = &eye->add_component<Camera>();
      camera->fov = 90.0f;
      camera->far = 100.0f;
      camera->orthographic = top;
      camera->orthoSize = 5.0f;
      eye->set_local_position({0.0f, top ? 10.0f : 2.0f, 0.0f});
      if (top) eye->set_local_rotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(1, 0, 0)));
    });
  }
};

TEST(CameraView, FindsTheGroundBelowTheHorizonAndNotAboveIt) {
  GroundView level(false);
  const CameraView view(*level.camera);
  // The bottom edge's middle meets the ground 2 m ahead; the middle row, the horizon, never.
  const auto bottom = view.ground_point({0.5f, 1.0f});
  ASSERT_TRUE(bottom);
  EXPECT_NEAR(bottom->y, 0.0f, 1e-4f);
  EXPECT_NEAR(bottom->z, 2.0f, 1e-3f);
  EXPECT_NEAR(bottom->x, 0.0f, 1e-3f);
  EXPECT_FALSE(view.ground_point({0.5f, 0.5f}));
  EXPECT_FALSE(view.ground_point({0.2f, 0.1f}));
  // Just below the horizon the ground lies past the far plane: the view shows the sky there.
  EXPECT_FALSE(view.ground_point({0.5f, 0.505f}));
  EXPECT_TRUE(view.ground_point({0.5f, 0.6f}));
}

TEST(CameraView, ATopViewSeesGroundEverywhere) {
  GroundView top(true);
  const CameraView view(*top.camera);
  for (const glm::vec2 p : {glm::vec2(0.5f, 0.5f), glm::vec2(0.0f, 0.0f), glm::vec2(1.0f, 1.0f)}) {
    const auto hit = view.ground_point(p);
    ASSERT_TRUE(hit) << p.x << " " << p.y;
    EXPECT_NEAR(hit->y, 0.0f, 1e-4f);
  }
  // The picture's top edge is 5 m from the middle on the ground.
  EXPECT_NEAR(std::abs(view.ground_point({0.5f, 0.0f})->z), 5.0f, 1e-3f);
}

}  // namespace
}  // namespace lp::test
