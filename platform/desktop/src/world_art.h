// The pictures the 3D view lays on its faces beside the stripe patterns,
// drawn by code (noise and shapes): "cloud", a soft white cloud on
// transparent; "shadow", a white patch whose alpha falls off smoothly to its
// edges (tinted dark, the blob shadows); "glow", a round light fading out
// from its middle (a lit lamp's halo); "windows", two floors of a wall's
// windows a repeat. Nothing for any other name.
#pragma once

#include <optional>
#include <string_view>

#include "platform/desktop/src/sprite_art.h"

namespace lp {

std::optional<SpriteArt> make_world_art(std::string_view name);

// Smooth value noise in 0..1, repeating every `period` units on both axes
// (a whole number), so that a picture drawn from it tiles without a seam.
float tiling_noise(float x, float y, int period);

}  // namespace lp
