#include "platform/desktop/src/scene_light.h"

#include <algorithm>
#include <glm/common.hpp>
#include <glm/geometric.hpp>

namespace lp {

namespace {
// Light reaching a face, as a multiplier of its colour per channel: the sun,
// warm white; the sky above, a cool blue; the ground's bounce, a dull warm grey;
// a faint fill from the side opposite the sun, as from the bright sky there.
constexpr glm::vec3 kSun{0.60f, 0.57f, 0.51f};
constexpr glm::vec3 kSky{0.46f, 0.50f, 0.58f};
constexpr glm::vec3 kBounce{0.27f, 0.26f, 0.24f};
constexpr glm::vec3 kFill{0.12f, 0.12f, 0.13f};
constexpr glm::vec3 kFillFrom{0.8f, 0.25f, 0.3f};  // towards the fill's source
// Scales the sum so that an upward face shows its colour a little brighter than
// itself and a face turned from the sun about two thirds of it.
constexpr float kExposure = 1.12f;

glm::vec3 rgb(const Color& c) {
  return {c.r, c.g, c.b};
}
}  // namespace

Color lit_color(const Color& base, const glm::vec3& n) {
  const glm::vec3 to_sun = -glm::normalize(kSunDirection);
  const float up = 0.5f + 0.5f * n.y;  // 1 facing the sky, 0 facing the ground
  const glm::vec3 light = glm::mix(kBounce, kSky, up) + kSun * std::max(0.0f, glm::dot(n, to_sun)) +
                          kFill * std::max(0.0f, glm::dot(n, glm::normalize(kFillFrom)));
  const glm::vec3 c = glm::min(rgb(base) * light * kExposure, glm::vec3(1.0f));
  return {c.r, c.g, c.b, base.a};
}

float haze_at(float distance) {
  const float t = std::clamp((distance - kHazeStart) / (kHazeFull - kHazeStart), 0.0f, 1.0f);
  return kHazeMost * t * t * (3.0f - 2.0f * t);
}

Color hazed(const Color& c, const Color& haze, float share) {
  const glm::vec3 m = glm::mix(rgb(c), rgb(haze), share);
  return {m.r, m.g, m.b, c.a};
}

}  // namespace lp
