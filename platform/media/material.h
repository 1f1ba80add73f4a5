// Material: the object's own copy of its mesh's material, as far as the game
// changes it - the offset of the main texture, which scrolls a striped
// texture (the guide-arrow strips) across the mesh. The offset is measured in
// texture repeats; the desktop shell shifts the Mesh's `texture` stripes by
// offset.x along the mesh's X and ignores the fractional wrap-around.
//
// Scene file:  { "type": "Material", "offset": [0, 0, 0] }
#pragma once

#include <glm/vec3.hpp>

#include "platform/engine/component.h"

namespace lp {

class Material : public Component {
 public:
  static constexpr std::string_view kClassName = "Material";
  static void describe(ClassBuilder<Material>& c);

  // x: horizontal, y: vertical offset of the main texture; z is unused (0).
  glm::vec3 offset{0.0f};

  void set_texture_offset(float horizontal, float vertical) {
    offset = {horizontal, vertical, 0.0f};
  }
  float horizontal_offset() const { return offset.x; }
  float vertical_offset() const { return offset.y; }
};

}  // namespace lp
