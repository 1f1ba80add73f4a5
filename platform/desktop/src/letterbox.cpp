#include "platform/desktop/src/letterbox.h"

#include <algorithm>

namespace lp {

Letterbox Letterbox::fit(int output_width, int output_height) {
  Letterbox box;
  // A minimised window reports 0x0; keep a usable scale rather than divide by zero.
  const float ow = static_cast<float>(std::max(output_width, 1));
  const float oh = static_cast<float>(std::max(output_height, 1));
  box.scale = std::min(ow / kReferenceWidth, oh / kReferenceHeight);
  box.w = kReferenceWidth * box.scale;
  box.h = kReferenceHeight * box.scale;
  box.x = (ow - box.w) * 0.5f;
  box.y = (oh - box.h) * 0.5f;
  return box;
}

}  // namespace lp
