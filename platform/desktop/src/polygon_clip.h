// Clipping a convex polygon in clip space (see view_projection.h) to the
// view volume: the near and far planes, and the four sides widened by a
// guard band so that edges past the picture's border are left for the
// renderer to cut and only far-off geometry is cut here.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <vector>

namespace lp {

struct ClipVertex {
  glm::vec4 c;        // clip-space position
  glm::vec2 uv;       // texture coordinates, carried through
  float haze = 0.0f;  // the sky's share of its colour (see scene_light.h), carried through
};

// How far past the picture's edge the sides are cut, in picture halves
// (2: one picture width beyond each side).
inline constexpr float kGuardBand = 2.0f;

// Clips `poly` in place (Sutherland-Hodgman, one plane at a time); it is
// empty afterwards when nothing of it is in view. `scratch` is reused
// storage.
void clip_polygon(std::vector<ClipVertex>& poly, std::vector<ClipVertex>& scratch, float near,
                  float far);

}  // namespace lp
