// RuleBook: the declared table of the traffic school - every rule kind
// (rule::kAll, the rule card's order) and, one per kind and for the finish
// and checkpoints, the check that judges it (CourseCheck). A contact with a
// volume is handed to the check of the volume's tag; after that check's
// steps, the checks that come after it in the book are looked up again by
// the volume's tag then, so a volume retagged during a wait gets those
// rules too (a zebra retagged "Untagged" gets none). Each DrivingPlayer-
// Controller holds its own book: the checks keep what they watch per drive.
#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

#include "levels/traffic/course_check.h"
#include "levels/traffic/double_line_rule.h"
#include "levels/traffic/hazard_rule.h"
#include "levels/traffic/left_turn_rule.h"
#include "levels/traffic/red_light_rule.h"
#include "levels/traffic/speed_limit_rule.h"
#include "levels/traffic/stop_line_rule.h"
#include "levels/traffic/zebra_rule.h"

namespace lplate {

namespace rule {
inline constexpr std::array kAll{kLeftTurn,   kStopLine,   kRedLight, kZebra,
                                 kDoubleLine, kSpeedLimit, kHit};
}  // namespace rule

class RuleBook {
 public:
  RuleBook();

  // The first check at or after `from` for volumes of `tag`, and where it
  // stands; none (and size()) when no later check has that tag.
  struct Found {
    CourseCheck* check;
    std::size_t at;
  };
  Found find(std::string_view tag, std::size_t from) const;
  std::size_t size() const { return checks_.size(); }

  // Every check, for the ones judged all along.
  const std::vector<std::unique_ptr<CourseCheck>>& checks() const { return checks_; }

 private:
  std::vector<std::unique_ptr<CourseCheck>> checks_;  // in the order the tags are tested
};

}  // namespace lplate
