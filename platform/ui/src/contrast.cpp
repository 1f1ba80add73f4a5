/*
 * Luminance is a weighted sum of channels turned to linear light, and the contrast ratio is built
 * on two such sums; blending mixes the stored channels as they are.
 */
#include "platform/ui/contrast.h"

#include <algorithm>
#include <cmath>

namespace lp {

namespace {

// An sRGB channel (0..1) as linear light.
float linear(float channel) {
  const float c = std::clamp(channel, 0.0f, 1.0f);
  return c <= 0.03928f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}

}  // namespace

float relative_luminance(const Color& c) {
  return 0.2126f * linear(c.r) + 0.7152f * linear(c.g) + 0.0722f * linear(c.b);
}

float contrast_ratio(const Color& a, const Color& b) {
  const float la = relative_luminance(a), lb = relative_luminance(b);
  // The 0.05 keeps the divisor above zero: black on black gives 0.05 / 0.05 = 1.
  return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

Color blend_over(const Color& over, const Color& under) {
  const float a = std::clamp(over.a, 0.0f, 1.0f);
  auto mix = [a](float top, float bottom) { return top * a + bottom * (1.0f - a); };
  return {mix(over.r, under.r), mix(over.g, under.g), mix(over.b, under.b), 1.0f};
}

}  // namespace lp
