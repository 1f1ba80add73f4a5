// SceneLight: how the 3D view is lit, the same for every scene: a sun high in
// the south-west sky, the sky's light from above and the ground's bounce from
// below (a hemisphere term, which is what turns the faces away from the sun
// apart), a faint fill from the other side, and haze that takes far things
// towards the sky's colour at the horizon.
#pragma once

#include <glm/vec3.hpp>

#include "platform/media/camera.h"  // sky_colors
#include "platform/ui/ui_codecs.h"

namespace lp {

// The direction the sunlight travels, world space (not unit): down at about
// 60 degrees, towards +X and +Z, so that a car seen from behind shows its lit
// back and top.
inline constexpr glm::vec3 kSunDirection{0.35f, -1.0f, 0.45f};

// The colour a face of `base` shows with unit normal `n` (world space): each
// of a box's six faces a shade of its own, the top the brightest, the
// bottom the darkest, none black.
Color lit_color(const Color& base, const glm::vec3& n);

// Haze from kHazeStart world units (view distance) on, rising smoothly to
// kHazeMost at kHazeFull: a house across the town half fades into the sky.
inline constexpr float kHazeStart = 35.0f;
inline constexpr float kHazeFull = 280.0f;
inline constexpr float kHazeMost = 0.8f;
// The share of the haze colour a point `distance` units away shows (0..kHazeMost).
float haze_at(float distance);

// `c` taken `share` (0..1) of the way to `haze`, its alpha kept.
Color hazed(const Color& c, const Color& haze, float share);

}  // namespace lp
