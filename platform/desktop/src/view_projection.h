// ViewProjection: from world space to the camera's clip space and on to the
// picture, for the software 3D drawing.
//
// View space is the camera's: x right, y up, z along the view direction
// (distance in front of the camera). Clip space is (x, y, z, w) with
// -w <= x, y <= w inside the picture; z carries the view distance, so the
// near and far planes are z = near and z = far, and w is z for a
// perspective camera and 1 for an orthographic one.
#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace lp {

struct CameraParams {
  glm::vec3 position{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  float fov_degrees = 60.0f;
  float near = 0.3f;
  float far = 1000.0f;
  bool orthographic = false;
  float ortho_size = 5.0f;
};

class ViewProjection {
 public:
  // `aspect` is the picture's width over its height (16:9 in the window).
  ViewProjection(const CameraParams& camera, float aspect);

  glm::vec3 to_view(const glm::vec3& world) const;
  glm::vec4 to_clip(const glm::vec3& view) const;
  // Whether any of a sphere (world centre, radius) may show: false only when it lies wholly
  // behind the near plane, beyond the far one or outside a side of the picture.
  bool sphere_in_view(const glm::vec3& centre, float radius) const;
  // Whether a face with that world-space normal, through `point`, faces the camera.
  bool faces_camera(const glm::vec3& point, const glm::vec3& normal) const;
  // A clip-space point inside the picture to normalised picture coordinates
  // (0,0 top-left .. 1,1 bottom-right).
  static glm::vec2 to_picture(const glm::vec4& clip);

  const glm::vec3& position() const { return position_; }
  float near() const { return near_; }
  float far() const { return far_; }
  // Picture heights per world unit at view distance 1 (perspective) or at
  // any distance (orthographic): the size of 3D text on screen.
  float picture_height_per_unit(float view_distance) const;

 private:
  glm::vec3 position_;
  glm::quat inverse_rotation_;
  glm::vec3 forward_;
  float near_, far_;
  bool orthographic_;
  float sx_, sy_;  // clip x and y per view unit (at distance 1 for perspective)
};

}  // namespace lp
