// Letterbox: where the 16:9 game picture sits in a window of any shape.
//
// The picture is scaled uniformly from the 1280x720 reference screen to the
// largest size that fits, centred, with bars on the two other sides.
#pragma once

#include <glm/vec2.hpp>

#include "platform/ui/rect.h"

namespace lp {

struct Letterbox {
  float scale = 1.0f;  // output pixels per reference pixel
  float x = 0.0f;      // the picture's top-left corner in output pixels
  float y = 0.0f;
  float w = kReferenceWidth;  // the picture's size in output pixels
  float h = kReferenceHeight;

  static Letterbox fit(int output_width, int output_height);

  glm::vec2 to_output(glm::vec2 reference) const {
    return {x + reference.x * scale, y + reference.y * scale};
  }
  ScreenRect to_output(const ScreenRect& r) const {
    return {x + r.x * scale, y + r.y * scale, r.w * scale, r.h * scale};
  }
  glm::vec2 to_reference(glm::vec2 output) const {
    return {(output.x - x) / scale, (output.y - y) / scale};
  }
};

}  // namespace lp
