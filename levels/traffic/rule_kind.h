// RuleKind: one rule the traffic school judges, as declared: its id (as
// results.jsonl names it), the tag of the volumes it is checked on, the
// sign the rule card shows beside its message, the class of a fault against
// it, and the instructor's hints. Each kind is declared with its check and
// its messages in its own file pair (left_turn_rule.h, ...); rule_book.h
// holds the table of all of them, which the lookups here read.
#pragma once

#include <string_view>
#include <vector>

#include "levels/shared/level_result.h"
#include "platform/engine/object_ref.h"

namespace lp {
class FieldSource;
}

namespace lplate {

struct RuleKind {
  std::string_view id;    // "stop-line"
  std::string_view tag;   // of its volumes; empty for a rule judged all along (speed)
  std::string_view sign;  // sprite of its sign on the rule card; empty: none
  Severity fault;         // the class of a fault against it
  // The instructor's line before the car reaches the rule, and the one for a
  // player who has broken it twice, which names the limit.
  std::string_view hint = {};
  std::string_view hint_with_limit = {};
};

// The kind checked on volumes of `tag`; none for a tag no rule uses.
const RuleKind* rule_for_tag(std::string_view tag);
// The kind of that id; none for an id no rule has.
const RuleKind* rule_by_id(std::string_view id);

// The rule card's signs as a scene binds them (GamePlayController.Signals):
// each an Image showing the sign of a rule kind, and every kind's sign among
// them. Anything else refuses the scene at load, through `src`, naming it.
void check_rule_signs(const std::vector<lp::ObjectRef>& signs, const lp::FieldSource& src);

}  // namespace lplate
