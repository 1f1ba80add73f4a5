// The sky behind a perspective view with open sky (a Camera's `sky`): a
// dome round the eye, ring by ring from below the horizon to overhead, that
// shades from the horizon's colour to the zenith's, and soft clouds at fixed
// places in it, so that they stay put as the view turns.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <vector>

namespace lp {

struct SkyTriangle {
  glm::vec3 dir[3];  // unit directions from the eye, world space
  float haze[3];     // share of the horizon's colour: 1 at and below it, 0 overhead
  glm::vec2 uv[3]{};
  bool cloud = false;  // on the "cloud" pattern; else a piece of the dome
};

// The dome's pieces, then the clouds'.
std::vector<SkyTriangle> build_sky();

}  // namespace lp
