/*
 * Turns camera settings into two scales and an inverse rotation, clamping unusable values, then
 * uses them to project points and to cull spheres and faces.
 */
#include "platform/desktop/src/view_projection.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

namespace lp {

ViewProjection::ViewProjection(const CameraParams& camera, float aspect)
    : position_(camera.position),
      inverse_rotation_(glm::inverse(glm::normalize(camera.rotation))),
      forward_(glm::normalize(camera.rotation) * glm::vec3(0, 0, 1)),
      // A near plane at or behind the eye would divide by zero; 1 mm is the least taken.
      near_(std::max(camera.near, 0.001f)),
      far_(std::max(camera.far, near_ + 0.001f)),
      orthographic_(camera.orthographic) {
  aspect = aspect > 0.0f ? aspect : 1.0f;
  if (orthographic_) {
    const float half_h = std::max(camera.ortho_size, 1e-4f);
    sy_ = 1.0f / half_h;
  } else {
    const float fov = std::clamp(camera.fov_degrees, 1.0f, 179.0f);
    // The field of view is vertical: 90 degrees gives sy_ = 1, and at 16:9 sx_ is then 0.5625.
    sy_ = 1.0f / std::tan(glm::radians(fov) * 0.5f);
  }
  sx_ = sy_ / aspect;
}

glm::vec3 ViewProjection::to_view(const glm::vec3& world) const {
  return inverse_rotation_ * (world - position_);
}

glm::vec4 ViewProjection::to_clip(const glm::vec3& v) const {
  return {v.x * sx_, v.y * sy_, v.z, orthographic_ ? 1.0f : v.z};
}

bool ViewProjection::sphere_in_view(const glm::vec3& centre, float radius) const {
  const glm::vec3 v = to_view(centre);
  if (v.z + radius < near_ || v.z - radius > far_) return false;
  if (orthographic_) {
    return std::abs(v.x) * sx_ <= 1.0f + radius * sx_ && std::abs(v.y) * sy_ <= 1.0f + radius * sy_;
  }
  // Each side plane, |x| s = z, at its distance from the centre.
  auto within = [&](float along, float s) {
    // Signed distance outside the side plane. With s = 1, a centre at x = 5, z = 3 is 2 / 1.414 =
    // 1.41 outside, so radius 1 is culled and radius 2 kept.
    return (std::abs(along) * s - v.z) / std::sqrt(s * s + 1.0f) <= radius;
  };
  return within(v.x, sx_) && within(v.y, sy_);
}

bool ViewProjection::faces_camera(const glm::vec3& point, const glm::vec3& normal) const {
  // Perspective rays differ from point to point; orthographic ones all run along forward_.
  const glm::vec3 view_dir = orthographic_ ? forward_ : point - position_;
  return glm::dot(normal, view_dir) < 0.0f;
}

glm::vec2 ViewProjection::to_picture(const glm::vec4& c) {
  // Clip y points up and picture y down, hence the flip. w must not be zero, so clip against the
  // near plane first.
  return {(c.x / c.w) * 0.5f + 0.5f, 0.5f - (c.y / c.w) * 0.5f};
}

float ViewProjection::picture_height_per_unit(float view_distance) const {
  // Clamping to near_ keeps the division finite for points at or behind the eye.
  const float d = orthographic_ ? 1.0f : std::max(view_distance, near_);
  return sy_ * 0.5f / d;
}

}  // namespace lp
