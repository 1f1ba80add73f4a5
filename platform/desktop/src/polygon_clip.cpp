#include "platform/desktop/src/polygon_clip.h"

#include <glm/common.hpp>

namespace lp {

namespace {

// Signed distance of a clip-space point from one plane of the volume; the
// inside is where it is not negative.
float plane_distance(int plane, const glm::vec4& c, float near, float far) {
  switch (plane) {
    case 0:
      return c.z - near;
    case 1:
      return far - c.z;
    case 2:
      return kGuardBand * c.w - c.x;
    case 3:
      return kGuardBand * c.w + c.x;
    case 4:
      return kGuardBand * c.w - c.y;
    default:
      return kGuardBand * c.w + c.y;
  }
}

}  // namespace

void clip_polygon(std::vector<ClipVertex>& poly, std::vector<ClipVertex>& scratch, float near,
                  float far) {
  // Near first: after it every w is positive, which the side planes need.
  for (int plane = 0; plane < 6 && !poly.empty(); ++plane) {
    bool all_inside = true;
    for (const ClipVertex& v : poly) all_inside &= plane_distance(plane, v.c, near, far) >= 0.0f;
    if (all_inside) continue;
    scratch.clear();
    const std::size_t n = poly.size();
    for (std::size_t i = 0; i < n; ++i) {
      const ClipVertex& a = poly[i];
      const ClipVertex& b = poly[(i + 1) % n];
      const float da = plane_distance(plane, a.c, near, far);
      const float db = plane_distance(plane, b.c, near, far);
      if (da >= 0.0f) scratch.push_back(a);
      if ((da >= 0.0f) != (db >= 0.0f)) {
        const float t = da / (da - db);
        scratch.push_back(
            {glm::mix(a.c, b.c, t), glm::mix(a.uv, b.uv, t), a.haze + (b.haze - a.haze) * t});
      }
    }
    poly.swap(scratch);
    if (poly.size() < 3) poly.clear();
  }
}

}  // namespace lp
