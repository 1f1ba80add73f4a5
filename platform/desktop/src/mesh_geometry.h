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
  bool band = false;  // shows the Mesh's bandColor (a kerb's painted stones, a bollard's band)
};

// Cylinders are drawn with this many sides near the camera; 24 reads as round at the
// sizes the game uses.
inline constexpr int kCylinderSides = 24;

// How a shape is built for one view.
struct ShapeDetail {
  // Leaves out the face build_stripe_faces covers.
  bool without_stripe_face = false;
  // Flat faces in one piece instead of cut into a grid: for faces the painter orders by
  // height (the ground layer), where the pieces' depths play no part, and for shapes too
  // small on screen for an order among their pieces to show.
  bool whole_faces = false;
  int cylinder_sides = kCylinderSides;  // at least 3 (cylinders, bollards)
  // A kerb is built in stones of a local unit, every other one a band stone (its Mesh has
  // a bandColor); else in pieces as a box's faces are.
  bool painted_kerb = false;
};

void build_shape(MeshShape shape, const glm::vec3& size, std::vector<MeshTriangle>& out,
                 const ShapeDetail& detail = {});

// A profile mesh's triangles (see platform/media/mesh.h): `stations` [z, bottom,
// top] as shares of size.z and size.y, `widths` each station's share of size.x
// (1 where it has none), `taper` the share of the width lost at the top. Fewer
// than two stations build nothing.
void build_profile(const std::vector<glm::vec3>& stations, const std::vector<float>& widths,
                   float taper, const glm::vec3& size, std::vector<MeshTriangle>& out);

// The sides a cylinder that shows `pixels` across needs to read as round: 24 from about
// 48 pixels, 12 from 12, 8 below (a far tree's trunk is a few pixels wide).
int cylinder_sides_for(float pixels);

// The faces a stripe pattern is laid on (the top of a plane or box, the
// front of a quad), cut where the pattern repeats: u runs 0..1 across each
// repeat (one per local unit along X, shifted by `offset` repeats), v 0..1
// from the face's -Z (or -Y) edge to the other. False, adding nothing, for
// shapes without such a face (cylinder, arrow).
bool build_stripe_faces(MeshShape shape, const glm::vec3& size, float offset,
                        std::vector<MeshTriangle>& out);

// The top of a plane or box cut into tiles for a ground texture (ground_art.h):
// from its -X, -Z corner a tile every `period.x` local units along X and
// `period.y` along Z (at most kMaxTiles a side: a longer side's tiles grow),
// (u, v) running 0..1 over each whole tile, u along X and v along Z, or the
// other way round with `u_along_z`. False, adding nothing, for other shapes.
inline constexpr int kMaxTiles = 64;
bool build_ground_tiles(MeshShape shape, const glm::vec3& size, glm::vec2 period, bool u_along_z,
                        std::vector<MeshTriangle>& out);

}  // namespace lp
