/*
 * Reads what a fatal volume stands for, falling back to fixed defaults so that callers get a
 * usable reason and rule id.
 */
#include "levels/traffic/hazard.h"

#include "levels/traffic/rule_kind.h"
#include "platform/engine/field_codec.h"
#include "platform/engine/object.h"

namespace lplate {

void Hazard::describe(lp::ClassBuilder<Hazard>& c) {
  c.field("reason", &Hazard::reason);
  // A rule id no rule has is refused with the scene, naming it.
  c.field("rule", &Hazard::rule, [](const Hazard& h, const lp::FieldSource& src) {
    if (!h.rule.empty() && !rule_by_id(h.rule)) src.fail("the id of a rule (rule_kind.h)");
  });
}

std::string Hazard::reason_of(const lp::Object& volume) {
  // An empty reason counts like a missing Hazard: both give "Crashed", so the fail panel's line is
  // not left blank.
  const auto* h = volume.get_component<Hazard>();
  return h && !h->reason.empty() ? h->reason : std::string(kUnnamed);
}

std::string Hazard::rule_of(const lp::Object& volume) {
  const auto* h = volume.get_component<Hazard>();
  return h && !h->rule.empty() ? h->rule : "hit";
}

}  // namespace lplate
