#include "platform/media/camera_view.h"

#include <algorithm>
#include <cmath>
#include <glm/trigonometric.hpp>

#include "platform/engine/object.h"
#include "platform/media/camera.h"

namespace lp {

CameraView::CameraView(const Camera& camera, float aspect)
    : position_(camera.owner().position()),
      inverse_rotation_(glm::inverse(glm::normalize(camera.owner().rotation()))),
      // A near plane at or behind the eye would divide by zero; 1 mm is the least taken.
      near_(std::max(camera.near, 0.001f)),
      far_(std::max(camera.far, near_ + 0.001f)),
      orthographic_(camera.orthographic) {
  aspect = aspect > 0.0f ? aspect : kReferenceAspect;
  if (orthographic_) {
    sy_ = 1.0f / std::max(camera.orthoSize, 1e-4f);
  } else {
    sy_ = 1.0f / std::tan(glm::radians(std::clamp(camera.fov, 1.0f, 179.0f)) * 0.5f);
  }
  sx_ = sy_ / aspect;
}

std::optional<glm::vec3> CameraView::to_picture(const glm::vec3& world) const {
  const glm::vec3 v = inverse_rotation_ * (world - position_);
  if (v.z < near_ || v.z > far_) return std::nullopt;
  const float w = orthographic_ ? 1.0f : v.z;
  return glm::vec3(v.x * sx_ / w * 0.5f + 0.5f, 0.5f - v.y * sy_ / w * 0.5f, v.z);
}

std::optional<PictureBox> CameraView::text_box(std::string_view text, float size,
                                               const glm::vec3& at) const {
  const auto p = to_picture(at);
  if (!p || text.empty()) return std::nullopt;
  // The line's height as a share of the picture's.
  const float natural = size * sy_ * (orthographic_ ? 1.0f : 1.0f / p->z);
  // Grown on to kTextNearGone it has faded out (partly faded, it is still drawn).
  if (natural >= kTextNearGone) return std::nullopt;
  const float line = std::min(natural, kTextNearMax);
  const float half_h = 0.5f * line * kTextLineHeight;
  // A share of the picture's height is sx_/sy_ of that share of its width.
  const float half_w =
      0.5f * line * kTextLetterWidth * static_cast<float>(text.size()) * (sx_ / sy_);
  return PictureBox{p->x - half_w, p->y - half_h, p->x + half_w, p->y + half_h};
}

std::optional<glm::vec3> CameraView::ground_point(glm::vec2 picture) const {
  const glm::quat rotation = glm::inverse(inverse_rotation_);
  const glm::vec2 clip(picture.x * 2.0f - 1.0f, 1.0f - picture.y * 2.0f);
  glm::vec3 from = position_;
  glm::vec3 along = rotation * glm::vec3(clip.x / sx_, clip.y / sy_, 1.0f);  // a view unit deep
  if (orthographic_) {
    from += rotation * glm::vec3(clip.x / sx_, clip.y / sy_, 0.0f);
    along = rotation * glm::vec3(0.0f, 0.0f, 1.0f);
  }
  if (along.y >= 0.0f || from.y <= 0.0f) return std::nullopt;
  const float depth = -from.y / along.y;
  if (depth > far_) return std::nullopt;
  return from + along * depth;
}

}  // namespace lp
