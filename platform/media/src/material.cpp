/*
 * Registers Material's single field, the offset, under its data name.
 */
#include "platform/media/material.h"

namespace lp {

void Material::describe(ClassBuilder<Material>& c) {
  c.field("offset", &Material::offset);
}

}  // namespace lp
