// The ground's textures, made by code at first use (noise and patterns):
//   "asphalt"  grainy tarmac with lighter stones and darker patches, 8 m a repeat
//   "grass"    short blades, clumps and patches, 16 m a repeat
//   "slabs"    pavement slabs of 0.6 m in staggered rows with joints, 4.8 m a repeat
//   "paint"    a painted line, worn at its edges and here and there, 6 m a repeat
//   "dashes"   a dashed line: 3 m of worn paint, 3 m of gap
//   "zebra"    a crossing's bars: 0.5 m of worn paint a metre
// A surface (the first three) is grey-ish and opaque and repeats on both axes,
// in world metres, so that faces of any size show grain of one size; the
// Mesh's colour times the texture, scaled so that its mean is that colour,
// shows. A line is white with an alpha of the paint left: it repeats along
// the face's longer side and spans the shorter one whole.
//
// Each texture comes with its mip levels down to a single texel, each level
// the average of 2 x 2 texels of the one above (so every level tiles too),
// for the painter to pick by how many texels fall on a pixel.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "platform/desktop/src/sprite_art.h"

namespace lp {

struct GroundLook {
  float period = 1.0f;        // metres a repeat
  bool surface = true;        // repeats on both axes; else a line (see above)
  int width = 1, height = 1;  // level 0's texels: u (along a line), v (across it)
};

// What `texture` names, if it is one of the ground's.
std::optional<GroundLook> ground_look(std::string_view texture);

// Level 0 first, then each half the size of the one before, down to 1 x 1.
// Empty for a name that is not the ground's.
std::vector<SpriteArt> make_ground_art(std::string_view texture);

// The next mip level of `art` (power-of-two sides): each texel the mean of the 2 x 2 (or
// 2 x 1, once a side is 1) above it.
SpriteArt half_size(const SpriteArt& art);

}  // namespace lp
