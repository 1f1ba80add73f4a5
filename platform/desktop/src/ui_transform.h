// UiTransform: how a UI element's turn and scale carry through its
// children, as an affine map of reference-screen points (y down).
//
// A Rect lays an element out unturned; the object's own rotation about Z
// (degrees, counter-clockwise as seen) and its X and Y scale then act about
// the Rect's pivot, and the same for each parent above it. Drawing then
// places the laid-out rectangle turned by angle() about where its pivot
// lands. Hit-testing uses the laid-out rectangles, unturned.
#pragma once

#include <glm/mat2x2.hpp>
#include <glm/vec2.hpp>

#include "platform/ui/rect.h"

namespace lp {

// A turn of a drawn rectangle: `angle` degrees clockwise on the screen
// about `pivot` (output pixels).
struct Turn {
  float angle = 0.0f;
  glm::vec2 pivot{0.0f};
};

struct UiTransform {
  glm::mat2 m{1.0f};
  glm::vec2 t{0.0f};

  glm::vec2 apply(glm::vec2 p) const { return m * p + t; }
  // This map after `inner`.
  UiTransform after(const UiTransform& inner) const { return {m * inner.m, m * inner.t + t}; }

  static UiTransform shift(glm::vec2 d) { return {glm::mat2(1.0f), d}; }
  // Turned `degrees` counter-clockwise as seen, and scaled, about `pivot`.
  static UiTransform about(glm::vec2 pivot, float degrees, glm::vec2 scale);

  // The drawn angle: degrees clockwise on the screen, as SDL turns textures.
  float angle() const;
};

// An element's rectangle as drawn: `rect` laid out by its Rect, `pivot` its
// pivot point, both in reference pixels, under `transform`. The result is
// the rectangle to turn by transform.angle() about the pivot's image
// (returned in `pivot_out`).
ScreenRect placed_rect(const ScreenRect& rect, glm::vec2 pivot, const UiTransform& transform,
                       glm::vec2& pivot_out);

}  // namespace lp
