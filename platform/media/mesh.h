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
//   profile   a solid drawn from the side: `profile` lists its stations from
//             -Z to +Z, each [z, bottom, top] as shares of size.z and size.y
//             (-0.5 .. 0.5); between stations the outline runs straight. It
//             is size.x wide, times the station's entry of `widths` where it
//             has one (a car's rounded corners seen from above), and narrower
//             at the top by the share `taper` (a car's sides leaning in).
//             Bonnet, windscreen, roof and boot are stations of one outline.
//             Its faces that look straight up (within about 14 degrees) show
//             `roofColor` where that is not transparent: a car's glasshouse
//             is glass with a painted roof.
//   kerb      kerb stones along Z, size.x thick, size.y high: upright sides and
//             a flat top meeting in bevels; where `bandColor` is not
//             transparent every other stone (a metre, one local unit, each)
//             is painted in it
//   bollard   a rounded post (Y axis), size.y high, size.x by size.z across:
//             a domed top, and a reflective band high on it in `bandColor`
//             (its colour where that is transparent)
// Planes and quads have one side, as game engines draw them.
//
// `texture` names a stripe pattern the shell draws over the top of a plane
// or box, or the front of a quad, repeating once per local unit along X
// ("arrows": chevrons pointing +X, for the arrow strips; "windows": two
// floors of a wall's windows, for a building's fronts); the horizontal
// texture offset of the object's material, where it has one, scrolls it.
// The ground's textures ("asphalt", "grass", "slabs" on a plane's or box's
// top; "paint", "dashes", "zebra" for painted lines) are the shell's own and
// repeat in world metres instead (platform/desktop/src/ground_art.h).
// Empty: plain colour.
//
// A `glow` mesh gives light of its own (a lit lamp): it shows its colour
// unshaded, with a soft halo round it. A mesh whose `shadow` is off casts
// none (a rim, a lamp: parts whose shape's shadow already lies under them).
#pragma once

#include <glm/vec3.hpp>
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/ui/ui_codecs.h"

namespace lp {

enum class MeshShape { kBox, kPlane, kQuad, kCylinder, kArrow, kProfile, kKerb, kBollard };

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
  std::vector<glm::vec3> profile;           // profile: [z, bottom, top] stations
  std::vector<float> widths;                // profile: each station's share of size.x
  float taper = 0.0f;                       // profile: share of the width lost at the top
  Color roofColor{0.0f, 0.0f, 0.0f, 0.0f};  // profile: its flat tops' colour
  Color bandColor{0.0f, 0.0f, 0.0f, 0.0f};  // kerb, bollard: the painted stones, the band
  bool glow = false;
  bool shadow = true;
};

}  // namespace lp
