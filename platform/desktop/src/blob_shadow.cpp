#include "platform/desktop/src/blob_shadow.h"

#include <algorithm>
#include <glm/geometric.hpp>

#include "platform/desktop/src/scene_light.h"

namespace lp {

namespace {
// How far past the footprint the blur reaches: a base, and more for taller shapes,
// whose shadows a sun of some size blurs further. World units, per unit of height.
constexpr float kShadowMargin = 0.1f;
constexpr float kShadowMarginPerHeight = 0.06f;
// The share of the way the blob moves towards where the shape's middle height would cast.
constexpr float kShadowLean = 0.5f;
}  // namespace

std::optional<BlobShadow> blob_shadow(MeshShape shape, const glm::vec3& size,
                                      const glm::vec3& position, const glm::quat& rotation,
                                      const glm::vec3& scale, float ground_layer_height) {
  if (shape == MeshShape::kPlane || shape == MeshShape::kQuad || shape == MeshShape::kArrow) {
    return std::nullopt;
  }
  // The footprint's axes: the shape's own X laid flat, or its Y for a shape on its
  // side (a wheel turned about Z).
  glm::vec3 ax = rotation * glm::vec3(1, 0, 0);
  ax.y = 0.0f;
  if (glm::length(ax) < 0.3f) {
    ax = rotation * glm::vec3(0, 1, 0);
    ax.y = 0.0f;
    if (glm::length(ax) < 0.3f) return std::nullopt;
  }
  ax = glm::normalize(ax);
  const glm::vec3 az(-ax.z, 0.0f, ax.x);
  const glm::vec3 h = glm::abs(scale * size) * 0.5f;
  float lo_x = 1e30f, hi_x = -1e30f, lo_z = 1e30f, hi_z = -1e30f, bottom = 1e30f, top = -1e30f;
  for (int i = 0; i < 8; ++i) {
    const glm::vec3 corner((i & 1 ? h.x : -h.x), (i & 2 ? h.y : -h.y), (i & 4 ? h.z : -h.z));
    const glm::vec3 w = rotation * corner;
    lo_x = std::min(lo_x, glm::dot(w, ax));
    hi_x = std::max(hi_x, glm::dot(w, ax));
    lo_z = std::min(lo_z, glm::dot(w, az));
    hi_z = std::max(hi_z, glm::dot(w, az));
    bottom = std::min(bottom, position.y + w.y);
    top = std::max(top, position.y + w.y);
  }
  if (top < ground_layer_height || bottom >= kShadowReach) return std::nullopt;
  if ((hi_x - lo_x) * (hi_z - lo_z) < kShadowLeast) return std::nullopt;
  const float margin = kShadowMargin + kShadowMarginPerHeight * std::max(0.0f, top);
  lo_x -= margin;
  lo_z -= margin;
  hi_x += margin;
  hi_z += margin;
  // Where the sun puts the middle height's shadow, from the point under the shape.
  const glm::vec3 travel = kSunDirection / -kSunDirection.y;
  const float lean = kShadowLean * 0.5f * (std::max(0.0f, bottom) + top);
  const glm::vec3 centre(position.x + travel.x * lean, kShadowY, position.z + travel.z * lean);
  BlobShadow s;
  const float xs[4] = {lo_x, hi_x, hi_x, lo_x}, zs[4] = {lo_z, lo_z, hi_z, hi_z};
  for (int i = 0; i < 4; ++i) s.corners[i] = centre + ax * xs[i] + az * zs[i];
  // Counter-clockwise from above: the cross of the first two edges points up.
  if (glm::cross(s.corners[1] - s.corners[0], s.corners[2] - s.corners[0]).y < 0.0f) {
    std::swap(s.corners[1], s.corners[3]);
  }
  s.alpha = kShadowAlpha * (1.0f - std::max(0.0f, bottom) / kShadowReach);
  return s;
}

}  // namespace lp
