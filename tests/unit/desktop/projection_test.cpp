#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "platform/desktop/src/letterbox.h"
#include "platform/desktop/src/polygon_clip.h"
#include "platform/desktop/src/scene_painter.h"
#include "platform/desktop/src/view_projection.h"
#include "platform/engine/log.h"
#include "platform/engine/object.h"
#include "platform/engine/registry.h"
#include "platform/engine/world.h"
#include "platform/media/camera.h"
#include "platform/media/camera_view.h"
#include "platform/media/media_classes.h"
#include "platform/ui/widgets.h"

namespace lp::test {
namespace {

glm::vec2 picture_of(const ViewProjection& vp, glm::vec3 world) {
  return ViewProjection::to_picture(vp.to_clip(vp.to_view(world)));
}

TEST(ViewProjection, TheCameraLooksAlongItsForwardWithYUp) {
  CameraParams cam;
  cam.position = {0, 1, -10};
  const ViewProjection vp(cam, 16.0f / 9.0f);
  const glm::vec2 centre = picture_of(vp, {0, 1, 0});
  EXPECT_NEAR(centre.x, 0.5f, 1e-6f);
  EXPECT_NEAR(centre.y, 0.5f, 1e-6f);
  EXPECT_LT(picture_of(vp, {0, 2, 0}).y, 0.5f);  // up is up the picture
  EXPECT_GT(picture_of(vp, {1, 1, 0}).x, 0.5f);  // +X is to the right
  // The top of a 60 degree view at distance d is d tan 30 above the axis.
  EXPECT_NEAR(picture_of(vp, {0, 1 + 10 * std::tan(glm::radians(30.0f)), 0}).y, 0.0f, 1e-5f);

  // Turned 90 degrees about Y, it looks along +X.
  cam.position = {0, 0, 0};
  cam.rotation = euler_degrees({0, 90, 0});
  const ViewProjection turned(cam, 1.0f);
  EXPECT_NEAR(turned.to_view({5, 0, 0}).z, 5.0f, 1e-5f);
  EXPECT_TRUE(turned.faces_camera({5, 0, 0}, {-1, 0, 0}));
  EXPECT_FALSE(turned.faces_camera({5, 0, 0}, {1, 0, 0}));
}

// The headless checks and the 3D texts' fade see the picture through CameraView: it must put
// every point where the window draws it, and size 3D text as the painter does.
TEST(ViewProjection, CameraViewSeesThePictureTheWindowDraws) {
  Registry registry;
  register_ui(registry);
  register_media(registry);
  Log log;
  World world(registry, log);
  ObjectRef eye = world.create_object("Eye");
  Camera& camera = eye->add_component<Camera>();
  camera.fov = 55.0f;
  for (const glm::vec3 turn : {glm::vec3(0), glm::vec3(75, -90, 0), glm::vec3(20, 130, 5)}) {
    eye->set_position({3, 12, -7});
    eye->set_rotation(euler_degrees(turn));
    CameraParams params;
    params.position = eye->position();
    params.rotation = eye->rotation();
    params.fov_degrees = camera.fov;
    const ViewProjection vp(params, kReferenceAspect);
    const CameraView view(camera);
    const glm::vec3 ahead = eye->position() + eye->rotation() * glm::vec3(0, 0, 20);
    for (const glm::vec3 off : {glm::vec3(0), glm::vec3(6, -3, 4), glm::vec3(-9, 5, -2)}) {
      const auto p = view.to_picture(ahead + off);
      ASSERT_TRUE(p);
      const glm::vec2 drawn = picture_of(vp, ahead + off);
      EXPECT_NEAR(p->x, drawn.x, 1e-5f);
      EXPECT_NEAR(p->y, drawn.y, 1e-5f);
    }
  }
  EXPECT_EQ(kTextNearMax, kNearTextMax);
  EXPECT_EQ(kTextNearGone, kNearTextGone);
}

TEST(ViewProjection, OrthographicSizeIsHalfTheViewHeightAtAnyDistance) {
  CameraParams cam;
  cam.orthographic = true;
  cam.ortho_size = 4.0f;
  const ViewProjection vp(cam, 2.0f);
  for (float d : {1.0f, 50.0f}) {
    EXPECT_NEAR(picture_of(vp, {0, 4, d}).y, 0.0f, 1e-6f);
    EXPECT_NEAR(picture_of(vp, {8, 0, d}).x, 1.0f, 1e-6f);  // 2:1, so 8 units across each half
  }
  // Faces are judged by the view direction, not by the line from the eye.
  EXPECT_TRUE(vp.faces_camera({100, 0, 5}, {0, 0, -1}));
  EXPECT_FALSE(vp.faces_camera({100, 0, 5}, {1, 0, 0}));
}

TEST(ViewProjection, ASphereIsOutOfViewOnlyWhenWhollyBeyondAPlane) {
  CameraParams cam;  // at the origin, looking along +Z, 60 degrees high, 2:1
  const ViewProjection vp(cam, 2.0f);
  struct Case {
    glm::vec3 centre;
    float radius;
    bool in_view;
  };
  // The picture's right edge at distance 10 is 10 tan 30 x 2 = 11.55 to the side.
  for (const Case& c :
       {Case{{0, 0, 10}, 1, true}, Case{{0, 0, -5}, 1, false}, Case{{0, 0, -5}, 6, true},
        Case{{0, 0, 1200}, 10, false}, Case{{14, 0, 10}, 1, false}, Case{{12.5f, 0, 10}, 1, true},
        Case{{0, 6.5f, 10}, 0.5f, false}, Case{{0, -6.5f, 10}, 1.0f, true}}) {
    EXPECT_EQ(vp.sphere_in_view(c.centre, c.radius), c.in_view)
        << c.centre.x << " " << c.centre.y << " " << c.centre.z << " r " << c.radius;
  }
}

std::vector<ClipVertex> triangle(glm::vec4 a, glm::vec4 b, glm::vec4 c) {
  return {{a, {0, 0}}, {b, {1, 0}}, {c, {0, 1}}};
}

TEST(PolygonClip, CutsAtTheNearAndFarPlanesAndFarOutsideThePicture) {
  std::vector<ClipVertex> scratch;
  // Inside: untouched.
  auto inside = triangle({0, 0, 5, 5}, {1, 0, 5, 5}, {0, 1, 6, 6});
  const auto before = inside;
  clip_polygon(inside, scratch, 0.3f, 100.0f);
  ASSERT_EQ(inside.size(), 3u);
  EXPECT_EQ(inside[2].c, before[2].c);

  // Behind the eye, or past the far plane: gone.
  auto behind = triangle({0, 0, -1, -1}, {1, 0, -2, -2}, {0, 1, 0.1f, 0.1f});
  clip_polygon(behind, scratch, 0.3f, 100.0f);
  EXPECT_TRUE(behind.empty());
  auto beyond = triangle({0, 0, 101, 101}, {1, 0, 150, 150}, {0, 1, 120, 120});
  clip_polygon(beyond, scratch, 0.3f, 100.0f);
  EXPECT_TRUE(beyond.empty());

  // Through the near plane: a quad, every corner on or in front of it, the
  // texture coordinates carried along the cut edges.
  auto through = triangle({0, 0, -1, -1}, {0, 0, 1, 1}, {1, 0, 1, 1});
  clip_polygon(through, scratch, 0.5f, 100.0f);
  ASSERT_EQ(through.size(), 4u);
  for (const ClipVertex& v : through) EXPECT_GE(v.c.z, 0.5f - 1e-6f);
  bool found_cut = false;
  for (const ClipVertex& v : through) {
    if (std::abs(v.c.z - 0.5f) < 1e-6f && std::abs(v.c.x) < 1e-6f) {
      EXPECT_NEAR(v.uv.x, 0.75f, 1e-6f);  // 3/4 of the way from (0,0) to (1,0)
      found_cut = true;
    }
  }
  EXPECT_TRUE(found_cut);

  // Just past the picture's edge stays for the renderer; far past it is cut
  // at the guard band.
  auto wide = triangle({0, 0, 1, 1}, {1.5f, 0, 1, 1}, {10, 1, 1, 1});
  clip_polygon(wide, scratch, 0.3f, 100.0f);
  ASSERT_FALSE(wide.empty());
  for (const ClipVertex& v : wide) EXPECT_LE(v.c.x, kGuardBand * v.c.w + 1e-5f);
}

TEST(Letterbox, FitsThePictureAndMapsPointsBothWays) {
  struct Case {
    int w, h;
    float scale, x, y;
  };
  for (const Case& c :
       {Case{1280, 720, 1.0f, 0, 0}, Case{1920, 1080, 1.5f, 0, 0}, Case{1280, 1024, 1.0f, 0, 152},
        Case{2560, 720, 1.0f, 640, 0}, Case{640, 720, 0.5f, 0, 180}}) {
    const Letterbox box = Letterbox::fit(c.w, c.h);
    EXPECT_FLOAT_EQ(box.scale, c.scale) << c.w << "x" << c.h;
    EXPECT_FLOAT_EQ(box.x, c.x) << c.w << "x" << c.h;
    EXPECT_FLOAT_EQ(box.y, c.y) << c.w << "x" << c.h;
    const glm::vec2 p = box.to_reference(box.to_output(glm::vec2(100, 700)));
    EXPECT_NEAR(p.x, 100, 1e-3f);
    EXPECT_NEAR(p.y, 700, 1e-3f);
  }
  // A minimised window (0x0) still gives a finite mapping.
  const Letterbox none = Letterbox::fit(0, 0);
  EXPECT_GT(none.scale, 0.0f);
  EXPECT_TRUE(std::isfinite(none.to_reference({1, 1}).x));
}

}  // namespace
}  // namespace lp::test
