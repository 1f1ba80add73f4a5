// The soft shadow a solid shape standing on or near the ground casts: a dark
// patch with blurred edges, the shape's footprint widened a little and moved
// a little the way the sunlight travels. One blob for each box, cylinder and
// profile that casts one (a Mesh's `shadow`: a car's body but not its wheels
// and glass, whose shadows lie in the body's), so that where pieces stand
// together (a tree's trunk under its canopy) the shadow is deepest, as the
// light under them is least.
#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <optional>

#include "platform/media/mesh.h"

namespace lp {

// Shapes whose lowest point is this high above the ground or higher cast
// none (a lamp's head on its pole, a roof's eaves); below it a shadow
// fades with height. World units.
inline constexpr float kShadowReach = 3.5f;
// The darkness of the shadow right under a shape that stands on the ground.
inline constexpr float kShadowAlpha = 0.38f;
// Where the patches lie: just over the ground's paint.
inline constexpr float kShadowY = 0.03f;

struct BlobShadow {
  glm::vec3 corners[4];  // world space, at kShadowY, counter-clockwise seen from above
  float alpha = 0.0f;    // the darkness at its middle
};

// Nothing for shapes that cast none: flat ones (planes, quads, arrows), ones
// that lie in the ground layer (kerbs, paint), ones at or above kShadowReach, and
// ones too small to show one (lamps, badges: under kShadowLeast square units).
inline constexpr float kShadowLeast = 0.08f;
std::optional<BlobShadow> blob_shadow(MeshShape shape, const glm::vec3& size,
                                      const glm::vec3& position, const glm::quat& rotation,
                                      const glm::vec3& scale, float ground_layer_height);

}  // namespace lp
