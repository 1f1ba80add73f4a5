#include "platform/desktop/src/sky_dome.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>
#include <iterator>

namespace lp {

namespace {

// Rings of the dome, elevation in degrees and the share of the horizon's
// colour there: the light band hugs the horizon, the blue deepens upwards.
// Below the horizon only a narrow band: the ground covers the rest, and every
// pixel drawn twice costs the software rasteriser its time.
struct Ring {
  float elevation;
  float haze;
};
constexpr Ring kRings[] = {{-4.0f, 1.0f},  {0.0f, 1.0f},   {5.0f, 0.7f}, {14.0f, 0.42f},
                           {30.0f, 0.18f}, {55.0f, 0.05f}, {90.0f, 0.0f}};
constexpr int kSegments = 16;  // around the horizon

// Clouds: 14, one every ~26 degrees round the sky, low (6 to 22 degrees up),
// each 16 to 30 degrees wide and a third as high.
constexpr int kClouds = 14;

glm::vec3 direction(float azimuth_deg, float elevation_deg) {
  const float a = glm::radians(azimuth_deg), e = glm::radians(elevation_deg);
  return {std::cos(e) * std::sin(a), std::sin(e), std::cos(e) * std::cos(a)};
}

// A fixed, even spread of numbers in 0..1 (the golden ratio's steps).
float spread(int i, float seed) {
  const float v = seed + static_cast<float>(i) * 0.6180339887f;
  return v - std::floor(v);
}

float haze_at_elevation(float elevation_deg) {
  for (std::size_t i = 1; i < std::size(kRings); ++i) {
    if (elevation_deg <= kRings[i].elevation) {
      const Ring& lo = kRings[i - 1];
      const Ring& hi = kRings[i];
      const float t = (elevation_deg - lo.elevation) / (hi.elevation - lo.elevation);
      return lo.haze + (hi.haze - lo.haze) * std::max(0.0f, t);
    }
  }
  return 0.0f;
}

}  // namespace

std::vector<SkyTriangle> build_sky() {
  std::vector<SkyTriangle> out;
  for (std::size_t r = 0; r + 1 < std::size(kRings); ++r) {
    const Ring& lo = kRings[r];
    const Ring& hi = kRings[r + 1];
    for (int s = 0; s < kSegments; ++s) {
      const float a0 = 360.0f * static_cast<float>(s) / kSegments;
      const float a1 = 360.0f * static_cast<float>(s + 1) / kSegments;
      const glm::vec3 p00 = direction(a0, lo.elevation), p10 = direction(a1, lo.elevation);
      const glm::vec3 p01 = direction(a0, hi.elevation), p11 = direction(a1, hi.elevation);
      out.push_back({{p00, p10, p11}, {lo.haze, lo.haze, hi.haze}});
      if (hi.elevation < 90.0f) out.push_back({{p00, p11, p01}, {lo.haze, hi.haze, hi.haze}});
    }
  }
  for (int k = 0; k < kClouds; ++k) {
    const float azimuth = 360.0f * (static_cast<float>(k) + 0.6f * spread(k, 0.3f)) / kClouds;
    const float elevation = 6.0f + 16.0f * spread(k, 0.7f);
    const float width = 16.0f + 14.0f * spread(k, 0.1f);
    const float height = width * 0.34f;
    const glm::vec3 c = direction(azimuth, elevation);
    const glm::vec3 right = glm::normalize(glm::cross(glm::vec3(0, 1, 0), c));
    const glm::vec3 up = glm::cross(c, right);
    const float w = std::tan(glm::radians(width * 0.5f)), h = std::tan(glm::radians(height * 0.5f));
    auto corner = [&](float x, float y) {
      return glm::normalize(c + right * (x * w) + up * (y * h));
    };
    const glm::vec3 q[4] = {corner(-1, -1), corner(1, -1), corner(1, 1), corner(-1, 1)};
    // Every other cloud mirrored, so that the one pattern does not repeat.
    const float u0 = k % 2 ? 1.0f : 0.0f, u1 = 1.0f - u0;
    const glm::vec2 uv[4] = {{u0, 1}, {u1, 1}, {u1, 0}, {u0, 0}};
    float hz[4];
    for (int i = 0; i < 4; ++i) {
      // Clouds stand out of the sky's haze a little more than the sky itself.
      hz[i] = 0.6f * haze_at_elevation(glm::degrees(std::asin(q[i].y)));
    }
    out.push_back({{q[0], q[1], q[2]}, {hz[0], hz[1], hz[2]}, {uv[0], uv[1], uv[2]}, true});
    out.push_back({{q[0], q[2], q[3]}, {hz[0], hz[2], hz[3]}, {uv[0], uv[2], uv[3]}, true});
  }
  return out;
}

}  // namespace lp
