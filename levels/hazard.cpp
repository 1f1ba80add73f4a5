/*
 * Resolves a volume's fail reason from its Hazard component; an empty reason counts as missing and
 * also gives kUnnamed.
 */
#include "levels/hazard.h"

#include "platform/engine/object.h"

namespace lplate {

void Hazard::describe(lp::ClassBuilder<Hazard>& c) {
  c.field("reason", &Hazard::reason);
}

std::string Hazard::reason_of(const lp::Object& volume) {
  const auto* h = volume.get_component<Hazard>();
  return h && !h->reason.empty() ? h->reason : std::string(kUnnamed);
}

}  // namespace lplate
