#include "platform/desktop/src/mesh_geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

namespace lp::test {
namespace {

glm::vec3 area_normal(const MeshTriangle& t) {
  return glm::cross(t.p[1] - t.p[0], t.p[2] - t.p[0]) * 0.5f;
}

// Divergence theorem: the volume a closed surface encloses is the sum over
// its faces of centroid . area-normal / 3. It comes out as the shape's
// volume only when every face winds outwards, and the area-normals of a
// closed surface add up to zero.
TEST(MeshGeometry, ClosedShapesWindOutwardsAndEncloseTheirVolume) {
  const glm::vec3 size(2.0f, 0.5f, 3.0f);
  // A regular n-gon inscribed in the ellipse: n/2 sin(2pi/n) of pi.
  auto cylinder = [&](int n) {
    return 1.0f * 1.5f * 0.5f * static_cast<float>(n) * std::sin(glm::two_pi<float>() / n) / 2;
  };
  auto detail = [](bool whole, int sides) {
    ShapeDetail d;
    d.whole_faces = whole;
    d.cylinder_sides = sides;
    return d;
  };
  ShapeDetail painted_kerb;
  painted_kerb.painted_kerb = true;
  struct Case {
    MeshShape shape;
    ShapeDetail detail;
    float volume;
  };
  const Case cases[] = {
      {MeshShape::kBox, {}, 2.0f * 0.5f * 3.0f},
      {MeshShape::kBox, detail(true, kCylinderSides), 2.0f * 0.5f * 3.0f},
      {MeshShape::kCylinder, {}, cylinder(kCylinderSides)},
      {MeshShape::kCylinder, detail(false, 8), cylinder(8)},
      // Shaft 0.9 wide by 1.65 long, head 2 wide by 1.35 long, 0.5 thick.
      {MeshShape::kArrow, {}, (0.9f * 1.65f + 0.5f * 2.0f * 1.35f) * 0.5f},
      // The box less its two top edges' bevels, 0.125 square (half the smaller half-size).
      {MeshShape::kKerb, {}, (2.0f * 0.5f - 0.125f * 0.125f) * 3.0f},
      {MeshShape::kKerb, painted_kerb, (2.0f * 0.5f - 0.125f * 0.125f) * 3.0f},
  };
  for (const Case& c : cases) {
    std::vector<MeshTriangle> tris;
    build_shape(c.shape, size, tris, c.detail);
    float volume = 0.0f;
    glm::vec3 total(0.0f);
    for (const MeshTriangle& t : tris) {
      const glm::vec3 centroid = (t.p[0] + t.p[1] + t.p[2]) / 3.0f;
      volume += glm::dot(centroid, area_normal(t)) / 3.0f;
      total += area_normal(t);
    }
    EXPECT_NEAR(volume, c.volume, 1e-3f) << mesh_shape_name(c.shape);
    EXPECT_NEAR(glm::length(total), 0.0f, 1e-3f) << mesh_shape_name(c.shape);
  }
}

// A profile (a car's side: boot, cabin, bonnet) is closed and winds outwards, however its
// outline bends: its volume is its side's area times its width.
TEST(MeshGeometry, AProfileIsItsSideOutlineDrawnOutAcrossItsWidth) {
  const glm::vec3 size(2.0f, 1.0f, 4.0f);
  // Shares of the size: a low boot, a tall cabin, a low bonnet (the top dips twice).
  const std::vector<glm::vec3> stations = {{-0.5f, -0.5f, 0.0f},  {-0.3f, -0.5f, 0.0f},
                                           {-0.2f, -0.5f, 0.5f},  {0.1f, -0.5f, 0.5f},
                                           {0.25f, -0.5f, -0.1f}, {0.5f, -0.4f, -0.2f}};
  float side = 0.0f;  // trapezoids between stations, in units
  for (std::size_t i = 0; i + 1 < stations.size(); ++i) {
    const glm::vec3 a = stations[i], b = stations[i + 1];
    side += (b.x - a.x) * size.z * 0.5f * ((a.z - a.y) + (b.z - b.y)) * size.y;
  }
  std::vector<MeshTriangle> tris;
  build_profile(stations, {}, 0.0f, size, tris);
  EXPECT_EQ(tris.size(), 4u + 8u * (stations.size() - 1));
  float volume = 0.0f;
  glm::vec3 total(0.0f);
  for (const MeshTriangle& t : tris) {
    volume += glm::dot((t.p[0] + t.p[1] + t.p[2]) / 3.0f, area_normal(t)) / 3.0f;
    total += area_normal(t);
  }
  EXPECT_NEAR(volume, side * size.x, 1e-3f);
  EXPECT_NEAR(glm::length(total), 0.0f, 1e-3f);

  // Rounded ends and leaning sides: each station as wide as its share, the top narrower.
  tris.clear();
  build_profile(stations, {0.5f, 1.0f, 1.0f, 1.0f, 1.0f, 0.8f}, 0.25f, size, tris);
  for (const MeshTriangle& t : tris) {
    for (const glm::vec3& p : t.p) {
      const float width = p.z == -0.5f * size.z ? 0.5f : p.z == 0.5f * size.z ? 0.8f : 1.0f;
      const bool top = p.y > -0.5f * size.y && p.y != -0.4f * size.y;
      const float half = 0.5f * size.x * width * (top ? 0.75f : 1.0f);
      EXPECT_NEAR(std::abs(p.x), half, 1e-5f) << p.x << " " << p.y << " " << p.z;
    }
  }
  // Too few stations for an outline: nothing.
  tris.clear();
  build_profile({{0.0f, -0.5f, 0.5f}}, {}, 0.0f, size, tris);
  EXPECT_TRUE(tris.empty());
}

TEST(MeshGeometry, FlatShapesFaceTheirDocumentedSide) {
  struct Case {
    MeshShape shape;
    glm::vec3 normal;
    float area;
  };
  const glm::vec3 size(10.0f, 2.0f, 6.0f);
  for (const Case& c :
       {Case{MeshShape::kPlane, {0, 1, 0}, 60.0f}, Case{MeshShape::kQuad, {0, 0, -1}, 20.0f}}) {
    std::vector<MeshTriangle> tris;
    build_shape(c.shape, size, tris);
    float area = 0.0f;
    for (const MeshTriangle& t : tris) {
      EXPECT_GT(glm::dot(glm::normalize(area_normal(t)), c.normal), 0.999f);
      area += glm::length(area_normal(t));
    }
    EXPECT_NEAR(area, c.area, 1e-3f) << mesh_shape_name(c.shape);
    // Long faces are cut, so that the painter's sort can place the pieces, unless asked whole.
    EXPECT_GT(tris.size(), 2u);
    ShapeDetail whole;
    whole.whole_faces = true;
    tris.clear();
    build_shape(c.shape, size, tris, whole);
    EXPECT_EQ(tris.size(), 2u) << mesh_shape_name(c.shape);
  }
}

TEST(MeshGeometry, StripesRepeatOncePerUnitAndShiftWithTheOffset) {
  const glm::vec3 size(3.0f, 0.1f, 1.0f);
  std::vector<MeshTriangle> none;
  EXPECT_FALSE(build_stripe_faces(MeshShape::kCylinder, size, 0.0f, none));
  EXPECT_TRUE(none.empty());

  for (float offset : {0.0f, 0.25f, -0.25f, 7.5f}) {
    std::vector<MeshTriangle> tris;
    ASSERT_TRUE(build_stripe_faces(MeshShape::kPlane, size, offset, tris));
    float area = 0.0f;
    for (const MeshTriangle& t : tris) {
      area += glm::length(area_normal(t));
      for (int i = 0; i < 3; ++i) {
        EXPECT_GE(t.uv[i].x, 0.0f);
        EXPECT_LE(t.uv[i].x, 1.0f + 1e-5f);
        // u is the position along X plus the offset, less the whole repeats.
        const float u = t.p[i].x + 1.5f + offset;
        const float frac = u - std::floor(u);
        EXPECT_TRUE(std::abs(t.uv[i].x - frac) < 1e-4f ||
                    (frac < 1e-4f && std::abs(t.uv[i].x - 1.0f) < 1e-4f))
            << "offset " << offset << " x " << t.p[i].x << " u " << t.uv[i].x;
      }
    }
    EXPECT_NEAR(area, 3.0f, 1e-4f);
    // Whole repeats give 3 pieces; a shifted pattern cuts one more.
    const std::size_t pieces = offset == 0.0f ? 3 : 4;
    EXPECT_EQ(tris.size(), pieces * 2) << "offset " << offset;
  }
}

// Painted kerb stones alternate a metre each (the last cut short), the faces of every other
// one showing the band colour; unpainted, a kerb is pieces as a box's faces. Its top is
// narrower than its foot by the bevels, which lean out at 45 degrees.
TEST(MeshGeometry, KerbStonesAlternateAndTheirTopEdgesAreBevelled) {
  const glm::vec3 size(0.5f, 0.3f, 3.5f);
  ShapeDetail painted;
  painted.painted_kerb = true;
  std::vector<MeshTriangle> tris;
  build_shape(MeshShape::kKerb, size, tris, painted);
  float band_length = 0.0f, plain_length = 0.0f, top_width = 0.0f;
  int bevels = 0;
  for (const MeshTriangle& t : tris) {
    const glm::vec3 n = glm::normalize(area_normal(t));
    const float z = (t.p[0].z + t.p[1].z + t.p[2].z) / 3.0f + 1.75f;  // 0 .. 3.5 along
    if (n.y > 0.99f) {
      // The top: a stone is banded when it is an odd metre.
      EXPECT_EQ(t.band, static_cast<int>(z) % 2 == 1) << z;
      (t.band ? band_length : plain_length) += glm::length(area_normal(t));
      for (int i = 0; i < 3; ++i) top_width = std::max(top_width, std::abs(t.p[i].x));
    }
    if (n.y > 0.6f && n.y < 0.8f) {
      EXPECT_NEAR(std::abs(n.x), n.y, 1e-4f);
      ++bevels;
    }
  }
  // The top is 0.5 less two bevels of 0.075 wide: 0.35 m; stones 1, 3 (banded: 1 m and
  // 0.5 m of the last) against 0, 2.
  EXPECT_NEAR(top_width, 0.175f, 1e-5f);
  EXPECT_NEAR(band_length, 0.35f * 1.5f, 1e-4f);
  EXPECT_NEAR(plain_length, 0.35f * 2.0f, 1e-4f);
  EXPECT_EQ(bevels, 2 * 4 * 2);  // two bevels a stone, four stones, two triangles each

  std::vector<MeshTriangle> plain;
  build_shape(MeshShape::kKerb, size, plain, {});
  for (const MeshTriangle& t : plain) EXPECT_FALSE(t.band);
  EXPECT_LT(plain.size(), tris.size());  // one piece: 3.5 m is within a face's piece
}

// A bollard is closed and winds outwards; it stands on its foot, rounds off to a tip in
// the middle of its top, and its band is one ring of faces high on it.
TEST(MeshGeometry, ABollardIsARoundedPostWithABandHighOnIt) {
  const glm::vec3 size(0.2f, 1.0f, 0.2f);
  ShapeDetail detail;
  detail.cylinder_sides = 12;
  std::vector<MeshTriangle> tris;
  build_shape(MeshShape::kBollard, size, tris, detail);
  float volume = 0.0f, band_lo = 1.0f, band_hi = -1.0f, top = -1.0f;
  glm::vec3 total(0.0f);
  for (const MeshTriangle& t : tris) {
    const glm::vec3 centroid = (t.p[0] + t.p[1] + t.p[2]) / 3.0f;
    volume += glm::dot(centroid, area_normal(t)) / 3.0f;
    total += area_normal(t);
    for (int i = 0; i < 3; ++i) {
      top = std::max(top, t.p[i].y);
      // Only the tip is as high as the dome's last ring.
      if (t.p[i].y > 0.49f) {
        EXPECT_NEAR(glm::length(glm::vec2(t.p[i].x, t.p[i].z)), 0.0f, 1e-6f);
      }
      if (t.band) {
        band_lo = std::min(band_lo, t.p[i].y);
        band_hi = std::max(band_hi, t.p[i].y);
      }
    }
  }
  EXPECT_NEAR(glm::length(total), 0.0f, 1e-4f);
  // Less than the round post it is cut from (its 12-gon: 0.03 m^3), more than a cone.
  const float prism = 0.5f * 12.0f * std::sin(glm::two_pi<float>() / 12.0f) * 0.01f;
  EXPECT_LT(volume, prism);
  EXPECT_GT(volume, 0.8f * prism);
  EXPECT_FLOAT_EQ(top, 0.5f);
  EXPECT_GT(band_lo, 0.0f);  // above the middle, below the dome
  EXPECT_LT(band_hi, 0.4f);
  EXPECT_GT(band_hi - band_lo, 0.1f);
}

// A ground texture's tiles cover the top once, each repeat a whole tile with (u, v) 0..1
// from its corner (the last one cut short at the edge), facing up; with u along Z the
// two swap. A face longer than kMaxTiles repeats gets longer tiles instead of more.
TEST(MeshGeometry, GroundTilesCoverTheTopARepeatEach) {
  std::vector<MeshTriangle> none;
  EXPECT_FALSE(build_ground_tiles(MeshShape::kQuad, {1, 1, 1}, {1, 1}, false, none));
  EXPECT_TRUE(none.empty());
  for (bool swap : {false, true}) {
    SCOPED_TRACE(swap);
    std::vector<MeshTriangle> tris;
    ASSERT_TRUE(build_ground_tiles(MeshShape::kBox, {10, 2, 4}, {4, 3}, swap, tris));
    ASSERT_EQ(tris.size(), 3u * 2u * 2u);  // 4 + 4 + 2 along X, 3 + 1 along Z
    float area = 0.0f;
    for (const MeshTriangle& t : tris) {
      const glm::vec3 n = area_normal(t);
      area += glm::length(n);
      EXPECT_GT(n.y, 0.0f);
      for (int i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(t.p[i].y, 1.0f);
        // Along X a tile starts every 4 units from -5; along Z every 3 from -2.
        const float x = t.p[i].x + 5.0f, z = t.p[i].z + 2.0f;
        const glm::vec2 uv = swap ? glm::vec2(t.uv[i].y, t.uv[i].x) : t.uv[i];
        const float tile_x = std::floor((t.p[0].x + t.p[1].x + t.p[2].x + 15.0f) / 12.0f);
        const float tile_z = std::floor((t.p[0].z + t.p[1].z + t.p[2].z + 6.0f) / 9.0f);
        EXPECT_NEAR(uv.x, x / 4.0f - tile_x, 1e-5f) << x;
        EXPECT_NEAR(uv.y, z / 3.0f - tile_z, 1e-5f) << z;
      }
    }
    EXPECT_NEAR(area, 40.0f, 1e-3f);
  }
  std::vector<MeshTriangle> wide;
  ASSERT_TRUE(build_ground_tiles(MeshShape::kPlane, {1000, 1, 1}, {1, 1}, false, wide));
  EXPECT_EQ(wide.size(), static_cast<std::size_t>(kMaxTiles) * 2);
}

}  // namespace
}  // namespace lp::test
