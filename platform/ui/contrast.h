// Contrast of colours as players with low vision need it, by the usual web
// accessibility measure: the relative luminance of an sRGB colour, and the
// ratio (L1 + 0.05) / (L2 + 0.05) of the lighter to the darker, from 1 (the
// same) to 21 (black on white).
#pragma once

#include "platform/ui/ui_codecs.h"

namespace lp {

// Text reads at 4.5:1 or better; an icon or a HUD shape is made out at 3:1.
inline constexpr float kTextContrast = 4.5f;
inline constexpr float kIconContrast = 3.0f;

// 0 (black) to 1 (white); alpha plays no part.
float relative_luminance(const Color& c);
// 1 to 21, the same either way round.
float contrast_ratio(const Color& a, const Color& b);
// `over` drawn on an opaque `under` with its alpha, as the screen blends it: the colour seen,
// opaque.
Color blend_over(const Color& over, const Color& under);

}  // namespace lp
