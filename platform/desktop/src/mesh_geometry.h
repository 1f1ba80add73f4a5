// The triangles of the primitive shapes (see platform/media/mesh.h), in
// the mesh's local space before the object's scale.
//
// Every triangle winds so that cross(b - a, c - a) points out of the shape,
// which gives its normal for lighting and back-face culling.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <vector>

#include "platform/media/mesh.h"

namespace lp {

struct MeshTriangle {
  glm::vec3 p[3];
  glm::vec2 uv[3]{};  // only for stripe faces
};

// Cylinders are drawn with this many sides; 24 reads as round at the sizes the game uses.
inline constexpr int kCylinderSides = 24;

// `without_stripe_face` leaves out the face build_stripe_faces covers.
void build_shape(MeshShape shape, const glm::vec3& size, std::vector<MeshTriangle>& out,
                 bool without_stripe_face = false);

// The faces a stripe pattern is laid on (the top of a plane or box, the
// front of a quad), cut where the pattern repeats: u runs 0..1 across each
// repeat (one per local unit along X, shifted by `offset` repeats), v 0..1
// from the face's -Z (or -Y) edge to the other. False, adding nothing, for
// shapes without such a face (cylinder, arrow).
bool build_stripe_faces(MeshShape shape, const glm::vec3& size, float offset,
                        std::vector<MeshTriangle>& out);

}  // namespace lp
