// CameraView: where the 3D view shows a world point, seen from a camera on a
// picture of a given shape, so that code without a window (the headless
// checks, a text that fades before it reaches the HUD) sees what the window
// draws.
//
// Picture coordinates are shares of the picture, (0,0) top-left to (1,1)
// bottom-right; the game's picture is the 1280x720 reference screen
// (kReferenceAspect). A 3D text is drawn centred on its object's point, its
// line `size` world units high, grown no taller than kTextNearMax of the
// picture and faded out as it would grow on to kTextNearGone.
#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <optional>
#include <string_view>

namespace lp {

class Camera;

inline constexpr float kReferenceAspect = 16.0f / 9.0f;
inline constexpr float kTextNearMax = 0.09f;   // share of the picture's height
inline constexpr float kTextNearGone = 0.16f;  // share of the picture's height
// A line of the UI font is about 1.2 of its size high; its letters average
// under 0.7 of it wide (capitals and digits; a blank less).
inline constexpr float kTextLineHeight = 1.2f;
inline constexpr float kTextLetterWidth = 0.7f;

struct PictureBox {
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // shares of the picture, top-left to bottom-right
  bool meets(const PictureBox& b) const { return x0 < b.x1 && b.x0 < x1 && y0 < b.y1 && b.y0 < y1; }
};

class CameraView {
 public:
  // From the camera's object's pose, as it stands now.
  explicit CameraView(const Camera& camera, float aspect = kReferenceAspect);

  // The point on the picture and its distance in front of the camera; nothing when it lies
  // before the near plane or beyond the far one. A point off the picture's sides gives
  // coordinates outside 0..1.
  std::optional<glm::vec3> to_picture(const glm::vec3& world) const;
  // The box a line of 3D text `size` world units high takes on the picture, centred on
  // `at`; nothing when it is not drawn (empty, out of the depth range, wholly faded by
  // nearness).
  std::optional<PictureBox> text_box(std::string_view text, float size, const glm::vec3& at) const;
  // Where the view through a picture point meets the ground (the plane y = 0) before the
  // far plane: below the horizon, and everywhere in a top view; nothing where it shows the sky.
  std::optional<glm::vec3> ground_point(glm::vec2 picture) const;

 private:
  glm::vec3 position_;
  glm::quat inverse_rotation_;
  float near_, far_;
  bool orthographic_;
  float sx_, sy_;  // clip x and y per view unit (at distance 1 for perspective)
};

}  // namespace lp
