/*
 * Searches an object's live components for a class named "Material" and returns its first readable
 * offset, or 0 when the search finds none.
 */
#include "platform/desktop/src/texture_offset.h"

#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace lp {

float horizontal_texture_offset(const Object& object) {
  for (const auto& c : object.components()) {
    if (!c->alive() || c->class_info().name != "Material") continue;
    for (const char* name : {"offset", "offsetX"}) {
      // A missing field, or one of another type, falls through to the next name, then to the next
      // component.
      const FieldInfo* field = c->class_info().field(name);
      if (!field) continue;
      const Value v = field->get(*c);
      if (const auto* vec = v.as<glm::vec3>()) return vec->x;
      if (const float* f = v.as<float>()) return *f;
    }
  }
  return 0.0f;
}

}  // namespace lp
