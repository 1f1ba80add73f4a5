#include "levels/traffic/rule_book.h"

#include <algorithm>
#include <cassert>

#include "levels/traffic/checkpoint_check.h"
#include "levels/traffic/finish_check.h"

namespace lplate {

RuleBook::RuleBook() {
  // The order the tags are tested in, as the courses rely on it: a hazard
  // first (it is never tested again after another check's wait), and the
  // finish before the double line and the checkpoints.
  checks_.push_back(std::make_unique<HazardRule>());
  checks_.push_back(std::make_unique<LeftTurnRule>());
  checks_.push_back(std::make_unique<StopLineRule>());
  checks_.push_back(std::make_unique<ZebraRule>());
  checks_.push_back(std::make_unique<FinishCheck>());
  checks_.push_back(std::make_unique<DoubleLineRule>());
  checks_.push_back(std::make_unique<CheckpointCheck>());
  checks_.push_back(std::make_unique<RedLightRule>());
  checks_.push_back(std::make_unique<SpeedLimitRule>());
  // Every kind declared has its check here, and one only.
  for ([[maybe_unused]] const RuleKind& kind : rule::kAll) {
    assert(std::count_if(checks_.begin(), checks_.end(), [&](const auto& c) {
             return c->kind() && c->kind()->id == kind.id;
           }) == 1);
  }
}

RuleBook::Found RuleBook::find(std::string_view tag, std::size_t from) const {
  if (!tag.empty()) {
    for (std::size_t i = from; i < checks_.size(); ++i) {
      if (checks_[i]->tag() == tag) return {checks_[i].get(), i};
    }
  }
  return {nullptr, checks_.size()};
}

}  // namespace lplate
