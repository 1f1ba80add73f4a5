/*
 * Turns mesh shapes into names and back for scene files and values, and describes the mesh's
 * fields.
 */
#include "platform/media/mesh.h"

#include <array>
#include <utility>

namespace lp {

namespace {
// The 8 must match the rows: a larger number would add rows with a null name, which
// parse_mesh_shape() would then compare. The order is free, since both lookups search.
constexpr std::array<std::pair<MeshShape, const char*>, 8> kShapeNames = {{
    {MeshShape::kBox, "box"},
    {MeshShape::kPlane, "plane"},
    {MeshShape::kQuad, "quad"},
    {MeshShape::kCylinder, "cylinder"},
    {MeshShape::kArrow, "arrow"},
    {MeshShape::kProfile, "profile"},
    {MeshShape::kKerb, "kerb"},
    {MeshShape::kBollard, "bollard"},
}};
}  // namespace

const char* mesh_shape_name(MeshShape shape) {
  for (const auto& [s, name] : kShapeNames) {
    if (s == shape) return name;
  }
  return "?";
}

// An unknown name leaves `shape` untouched, so a refused value does not alter the field.
bool parse_mesh_shape(std::string_view name, MeshShape& shape) {
  for (const auto& [s, n] : kShapeNames) {
    if (name == n) {
      shape = s;
      return true;
    }
  }
  return false;
}

void FieldCodec<MeshShape>::read(MeshShape& f, const FieldSource& s) {
  if (!parse_mesh_shape(s.as_string(), f))
    s.fail("one of box, plane, quad, cylinder, arrow, profile, kerb, bollard");
}

void FieldCodec<MeshShape>::set(MeshShape& f, const Value& v) {
  const std::string* name = v.as<std::string>();
  if (!name || !parse_mesh_shape(*name, f)) wrong_kind("a mesh shape", v);
}

void Mesh::describe(ClassBuilder<Mesh>& c) {
  c.field("shape", &Mesh::shape);
  c.field("size", &Mesh::size);
  c.field("color", &Mesh::color);
  c.field("texture", &Mesh::texture);
  c.field("profile", &Mesh::profile);
  c.field("widths", &Mesh::widths);
  c.field("taper", &Mesh::taper);
  c.field("roofColor", &Mesh::roofColor);
  c.field("bandColor", &Mesh::bandColor);
  c.field("glow", &Mesh::glow);
  c.field("shadow", &Mesh::shadow);
}

}  // namespace lp
