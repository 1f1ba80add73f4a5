// LicenceCard: the menu's licence card - each traffic lesson with its best
// score and stars, the rule the player breaks most, and "Licence earned"
// once all the lessons are passed with no serious or dangerous fault (from
// the store: level_stars.h, licence_record.h), filled each time it shows.
//
// Scene file (on the card's panel; one Scores and one Stars entry a lesson,
// FaultNames[i] the name the card gives rule FaultRules[i]):
//   { "type": "LicenceCard", "Scores": [...], "Stars": [...],
//     "MostFaults": "Canvas/LicencePanel/MostFaults",
//     "Earned": "Canvas/LicencePanel/Earned",
//     "FaultRules": ["stop-line", ...], "FaultNames": ["Stopping at the line", ...] }
#pragma once

#include <string>
#include <vector>

#include "core/star_row.h"
#include "platform/engine/component.h"
#include "platform/ui/widgets.h"

namespace lplate {

class LicenceCard : public lp::Component {
 public:
  static constexpr std::string_view kClassName = "LicenceCard";
  static void describe(lp::ClassBuilder<LicenceCard>& c);

  std::vector<lp::Ref<lp::Text>> Scores;  // "96", or "-" for a lesson not passed
  std::vector<lp::Ref<StarRow>> Stars;
  lp::Ref<lp::Text> MostFaults;  // "Most faults: Stopping at the line (3)"
  lp::ObjectRef Earned;          // the "Licence earned" stamp
  lp::Ref<lp::Text> Progress;    // what is left to earn it
  std::vector<std::string> FaultRules;
  std::vector<std::string> FaultNames;

  void on_enable() override;
};

}  // namespace lplate
