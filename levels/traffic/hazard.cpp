#include "levels/traffic/hazard.h"

#include "platform/engine/object.h"

namespace lplate {

void Hazard::describe(lp::ClassBuilder<Hazard>& c) {
  c.field("reason", &Hazard::reason);
  c.field("rule", &Hazard::rule);
}

std::string Hazard::reason_of(const lp::Object& volume) {
  const auto* h = volume.get_component<Hazard>();
  return h && !h->reason.empty() ? h->reason : std::string(kUnnamed);
}

std::string Hazard::rule_of(const lp::Object& volume) {
  const auto* h = volume.get_component<Hazard>();
  return h && !h->rule.empty() ? h->rule : "hit";
}

}  // namespace lplate
