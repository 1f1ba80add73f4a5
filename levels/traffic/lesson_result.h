// LessonResult: the complete panel's account of the drive - its stars, its
// score with the faults by class, and a short list of the faults as the
// player read them (the first kListed, then how many more) - filled from
// the rule checks' record each time the panel shows.
//
// Scene file (inside the complete panel):
//   { "type": "LessonResult", "Stars": "Canvas/CompletePanel/Content/Stars",
//     "Score": "Canvas/CompletePanel/Content/Score",
//     "Faults": "Canvas/CompletePanel/Content/Faults" }
#pragma once

#include <string>
#include <vector>

#include "core/star_row.h"
#include "levels/shared/level_result.h"
#include "platform/engine/component.h"
#include "platform/ui/widgets.h"

namespace lplate {

class LessonResult : public lp::Component {
 public:
  static constexpr std::string_view kClassName = "LessonResult";
  static void describe(lp::ClassBuilder<LessonResult>& c);

  lp::Ref<StarRow> Stars;
  lp::Ref<lp::Text> Score;   // "Score 81: 1 serious, 1 minor"
  lp::Ref<lp::Text> Faults;  // one fault a line

  static constexpr std::size_t kListed = 3;

  // The texts of a lesson with these checks.
  static std::string score_line(const std::vector<RuleCheck>& checks);
  static std::string fault_list(const std::vector<RuleCheck>& checks);

  void on_enable() override;
};

}  // namespace lplate
