/*
 * Builds the affine map for an element's turn and scale, and splits a finished map back into an
 * angle and a rectangle.
 */
#include "platform/desktop/src/ui_transform.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

namespace lp {

UiTransform UiTransform::about(glm::vec2 pivot, float degrees, glm::vec2 scale) {
  // With y down, counter-clockwise as seen takes +x towards -y.
  const float a = glm::radians(degrees);
  const float c = std::cos(a), s = std::sin(a);
  const glm::mat2 turn(glm::vec2(c, -s), glm::vec2(s, c));  // columns: images of x and y
  const glm::mat2 m = turn * glm::mat2(glm::vec2(scale.x, 0.0f), glm::vec2(0.0f, scale.y));
  // This offset keeps the pivot in place, since m * pivot + t gives pivot again.
  return {m, pivot - m * pivot};
}

float UiTransform::angle() const {
  // The x axis's image gives the angle: 90 degrees counter-clockwise sends it to (0, -1), which
  // reads as -90 clockwise.
  return glm::degrees(std::atan2(m[0].y, m[0].x));
}

ScreenRect placed_rect(const ScreenRect& rect, glm::vec2 pivot, const UiTransform& transform,
                       glm::vec2& pivot_out) {
  pivot_out = transform.apply(pivot);
  const float sx = glm::length(transform.m[0]), sy = glm::length(transform.m[1]);
  return {pivot_out.x - (pivot.x - rect.x) * sx, pivot_out.y - (pivot.y - rect.y) * sy, rect.w * sx,
          rect.h * sy};
}

}  // namespace lp
