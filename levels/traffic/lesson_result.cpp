/*
 * Turns the car's recorded rule checks into the stars, score line and fault list of the result
 * panel. Enabling the panel reads the record afresh and overwrites all three widgets. The two text
 * builders are static and depend only on the checks passed in.
 */
#include "levels/traffic/lesson_result.h"

#include "levels/traffic/driving_player_controller.h"
#include "platform/engine/world.h"

namespace lplate {

void LessonResult::describe(lp::ClassBuilder<LessonResult>& c) {
  c.field("Stars", &LessonResult::Stars);
  c.field("Score", &LessonResult::Score);
  c.field("Faults", &LessonResult::Faults);
}

std::string LessonResult::score_line(const std::vector<RuleCheck>& checks) {
  std::string line = "Score " + std::to_string(score_of(checks));
  std::string counts;
  // Worst class first; a class without faults is left out.
  for (Severity s : {Severity::kDangerous, Severity::kSerious, Severity::kMinor}) {
    int n = 0;
    for (const RuleCheck& c : checks) n += !c.followed && c.severity == s;
    if (n == 0) continue;
    counts +=
        (counts.empty() ? "" : ", ") + std::to_string(n) + " " + std::string(severity_name(s));
  }
  return line + ": " + (counts.empty() ? "no faults" : counts);
}

std::string LessonResult::fault_list(const std::vector<RuleCheck>& checks) {
  std::string list;
  std::size_t faults = 0;
  for (const RuleCheck& c : checks) {
    if (c.followed) continue;
    // Counting goes on past the listed ones so that the rest can be told: five faults give three
    // lines and "and 2 more".
    if (++faults > kListed) continue;
    if (!list.empty()) list += "\n";
    list += c.message;
  }
  if (faults > kListed) list += "\nand " + std::to_string(faults - kListed) + " more";
  return list;
}

void LessonResult::on_enable() {
  const auto& car = DrivingPlayerController::Instance;
  // The record is read through `car` right after this, so raise_fault must not return.
  if (!car || !car->alive()) lp::raise_fault("no DrivingPlayerController");
  const std::vector<RuleCheck>& checks = car->checks();
  Stars->show(stars_for_score(score_of(checks)));
  Score->text = score_line(checks);
  Faults->text = fault_list(checks);
}

}  // namespace lplate
