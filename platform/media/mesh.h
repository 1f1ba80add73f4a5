// Mesh: a primitive shape an object shows in the 3D view, and its colour.
//
// Shapes are centred on the object and measured in local units before the
// object's scale:
//   box       size.x by size.y by size.z
//   plane     a horizontal floor, size.x by size.z, seen from above (+Y)
//   quad      an upright card, size.x by size.y, seen from -Z (its front
//             faces a camera that looks along +Z)
//   cylinder  upright (Y axis), size.y high, size.x by size.z across
//   arrow     a flat arrow pointing +Z, size.x wide, size.z long, size.y thick
// Planes and quads have one side, as game engines draw them.
//
// `texture` names a stripe pattern the shell draws over the top of a plane
// or box, or the front of a quad, repeating once per local unit along X
// ("arrows": chevrons pointing +X, for the arrow strips); the horizontal
// texture offset of the object's material, where it has one, scrolls it.
// Empty: plain colour.
#pragma once

#include <glm/vec3.hpp>
#include <string>

#include "platform/engine/component.h"
#include "platform/ui/ui_codecs.h"

namespace lp {

enum class MeshShape { kBox, kPlane, kQuad, kCylinder, kArrow };

// The shape's name in scene files ("box", ...), and back; false for a name
// that is not a shape.
const char* mesh_shape_name(MeshShape shape);
bool parse_mesh_shape(std::string_view name, MeshShape& shape);

template <>
struct FieldCodec<MeshShape> {
  static void read(MeshShape& f, const FieldSource& s);
  static Value get(MeshShape f) { return std::string(mesh_shape_name(f)); }
  static void set(MeshShape& f, const Value& v);
};

class Mesh : public Component {
 public:
  static constexpr std::string_view kClassName = "Mesh";
  static void describe(ClassBuilder<Mesh>& c);

  MeshShape shape = MeshShape::kBox;
  glm::vec3 size{1.0f, 1.0f, 1.0f};
  Color color{0.8f, 0.8f, 0.8f, 1.0f};
  std::string texture;
};

}  // namespace lp
