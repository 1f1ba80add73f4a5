#include "platform/desktop/src/scene_light.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <glm/geometric.hpp>

#include "platform/desktop/src/blob_shadow.h"
#include "platform/desktop/src/sky_dome.h"

namespace lp::test {
namespace {

float shade(const glm::vec3& n) {
  return lit_color({0.5f, 0.5f, 0.5f, 1.0f}, n).r / 0.5f;
}

// Each face of a box shows which way it faces: six shades, the top brightest, the bottom
// darkest, the sides between them in the order the sun and the sky reach them, none dark.
TEST(SceneLight, AFacesShadeFollowsItsNormal) {
  const glm::vec3 faces[] = {{0, 1, 0}, {0, 0, -1}, {-1, 0, 0},
                             {1, 0, 0}, {0, 0, 1},  {0, -1, 0}};  // brightest first
  for (std::size_t i = 0; i + 1 < std::size(faces); ++i) {
    EXPECT_GT(shade(faces[i]), shade(faces[i + 1]) + 0.03f) << i;
  }
  EXPECT_GT(shade({0, -1, 0}), 0.2f);
  // Tilting a face from the side away from the sun up to the sky brightens it all the way.
  float last = 0.0f;
  for (float t = 0.0f; t <= 1.0f; t += 0.125f) {
    const float s = shade(glm::normalize(glm::vec3(0, t, 1.0f - t)));
    EXPECT_GE(s, last) << t;
    last = s;
  }
  // The alpha is kept.
  EXPECT_EQ(lit_color({1, 1, 1, 0.25f}, {0, 1, 0}).a, 0.25f);
}

TEST(SceneLight, HazeGrowsWithDistanceUpToItsMost) {
  EXPECT_EQ(haze_at(0.0f), 0.0f);
  EXPECT_EQ(haze_at(kHazeStart), 0.0f);
  EXPECT_FLOAT_EQ(haze_at(kHazeFull), kHazeMost);
  EXPECT_FLOAT_EQ(haze_at(10.0f * kHazeFull), kHazeMost);
  float last = 0.0f;
  for (float d = kHazeStart; d <= kHazeFull; d += 10.0f) {
    EXPECT_GE(haze_at(d), last) << d;
    last = haze_at(d);
  }
  const Color c = hazed({0, 0, 0, 0.5f}, {1, 1, 1, 1}, 0.25f);
  EXPECT_FLOAT_EQ(c.r, 0.25f);
  EXPECT_EQ(c.a, 0.5f);
}

// The dome closes round the eye: every direction but straight down is under one of its
// pieces, and its haze falls from the horizon up; the clouds lie low in the sky.
TEST(SkyDome, CoversTheSkyLightAtTheHorizonDeepOverhead) {
  const std::vector<SkyTriangle> sky = build_sky();
  const SkyColors colors = sky_colors({0.56f, 0.79f, 0.9f, 1.0f});
  EXPECT_GT(colors.horizon.r, colors.zenith.r);
  EXPECT_GT(colors.zenith.b, colors.zenith.r);
  int clouds = 0;
  for (const SkyTriangle& t : sky) {
    for (int i = 0; i < 3; ++i) {
      EXPECT_NEAR(glm::length(t.dir[i]), 1.0f, 1e-4f);
      if (t.cloud) {
        EXPECT_GT(t.dir[i].y, 0.0f);
        EXPECT_LT(t.dir[i].y, 0.6f);
      } else {
        // Overhead (y 1) no haze; at and under the horizon all of it.
        if (t.dir[i].y > 0.999f) {
          EXPECT_EQ(t.haze[i], 0.0f);
        }
        if (t.dir[i].y <= 0.0f) {
          EXPECT_EQ(t.haze[i], 1.0f);
        }
      }
    }
    clouds += t.cloud;
  }
  EXPECT_GT(clouds, 8);
  // A ray in any direction from the horizon up meets a dome piece.
  for (float az = 0.0f; az < 6.28f; az += 0.37f) {
    for (float el = 0.0f; el < 1.5f; el += 0.19f) {
      const glm::vec3 d(std::cos(el) * std::sin(az), std::sin(el), std::cos(el) * std::cos(az));
      const bool hit = std::any_of(sky.begin(), sky.end(), [&](const SkyTriangle& t) {
        if (t.cloud) return false;
        // Inside the triangle's cone: on the inner side of each of its three planes.
        const glm::vec3 c = t.dir[0] + t.dir[1] + t.dir[2];
        for (int i = 0; i < 3; ++i) {
          glm::vec3 n = glm::cross(t.dir[i], t.dir[(i + 1) % 3]);
          if (glm::dot(n, c) < 0.0f) n = -n;
          if (glm::dot(n, d) < -1e-5f) return false;
        }
        return true;
      });
      EXPECT_TRUE(hit) << az << " " << el;
    }
  }
}

// What casts a blob shadow and what does not, and where it lies.
TEST(BlobShadow, SolidShapesOnTheGroundCastOneUnderThem) {
  const glm::quat upright(1, 0, 0, 0);
  const glm::quat on_side = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1));
  struct Case {
    const char* what;
    MeshShape shape;
    glm::vec3 size, position;
    glm::quat rotation;
    bool casts;
  };
  const Case cases[] = {
      {"a car body", MeshShape::kBox, {1.8f, 0.7f, 4.0f}, {0, 0.65f, 0}, upright, true},
      {"a wheel", MeshShape::kCylinder, {0.65f, 0.25f, 0.65f}, {0, 0.33f, 0}, on_side, true},
      {"a tree's crown", MeshShape::kCylinder, {3, 2.6f, 3}, {0, 3.4f, 0}, upright, true},
      {"a lamp's head", MeshShape::kBox, {0.9f, 0.25f, 0.5f}, {0, 6, 0}, upright, false},
      {"a kerb", MeshShape::kBox, {0.3f, 0.15f, 20}, {0, 0.075f, 0}, upright, false},
      {"a floor", MeshShape::kPlane, {10, 1, 10}, {0, 0, 0}, upright, false},
      {"a plate", MeshShape::kQuad, {0.45f, 0.45f, 1}, {0, 0.55f, 0}, upright, false},
      {"an indicator lamp", MeshShape::kBox, {0.42f, 0.24f, 0.14f}, {0, 0.9f, 0}, upright, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto s = blob_shadow(c.shape, c.size, c.position, c.rotation, glm::vec3(1), 0.5f);
    ASSERT_EQ(s.has_value(), c.casts);
    if (!s) continue;
    // On the ground, facing up, and under the shape's middle.
    glm::vec3 mid(0.0f);
    for (const glm::vec3& p : s->corners) {
      EXPECT_FLOAT_EQ(p.y, kShadowY);
      mid += p * 0.25f;
    }
    EXPECT_GT(glm::cross(s->corners[1] - s->corners[0], s->corners[2] - s->corners[0]).y, 0.0f);
    EXPECT_LT(glm::length(glm::vec2(mid.x, mid.z)), 0.5f * c.position.y + 0.5f);
    EXPECT_GT(s->alpha, 0.0f);
    EXPECT_LE(s->alpha, kShadowAlpha);
  }
  // Higher up, lighter.
  const auto low =
      blob_shadow(MeshShape::kBox, glm::vec3(1), {0, 0.5f, 0}, upright, glm::vec3(1), 0.5f);
  const auto high =
      blob_shadow(MeshShape::kBox, glm::vec3(1), {0, 2.5f, 0}, upright, glm::vec3(1), 0.5f);
  ASSERT_TRUE(low && high);
  EXPECT_GT(low->alpha, high->alpha);
}

}  // namespace
}  // namespace lp::test
