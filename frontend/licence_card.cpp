/*
 * Builds the licence card from the store each time it is enabled. One pass over the lessons fills
 * scores and stars and counts clean passes, which decide between the stamp and the progress line;
 * a second pass finds the most frequent fault.
 */
#include "frontend/licence_card.h"

#include "core/level_stars.h"
#include "core/licence_record.h"
#include "platform/engine/fault.h"
#include "platform/engine/world.h"
#include "platform/store/store.h"

namespace lplate {

void LicenceCard::describe(lp::ClassBuilder<LicenceCard>& c) {
  c.field("Scores", &LicenceCard::Scores);
  c.field("Stars", &LicenceCard::Stars);
  c.field("MostFaults", &LicenceCard::MostFaults);
  c.field("Earned", &LicenceCard::Earned);
  c.field("Progress", &LicenceCard::Progress);
  c.field("FaultRules", &LicenceCard::FaultRules);
  c.field("FaultNames", &LicenceCard::FaultNames);
}

void LicenceCard::on_enable() {
  const lp::Store& store = world().service<lp::Store>();
  // Scores sets the number of lessons, so Stars needs an entry for each of them.
  const int lessons = static_cast<int>(Scores.size());
  int clean = 0;
  for (int n = 1; n <= lessons; ++n) {
    const std::size_t i = static_cast<std::size_t>(n - 1);
    const int stars = store.get_int(lesson_stars_key(n));
    lp::at(Scores, i)->text = stars > 0 ? std::to_string(store.get_int(lesson_score_key(n))) : "-";
    lp::at(Stars, i)->show(stars);
    clean += store.get_int(lesson_clean_key(n)) == 1;
  }
  // Without the first test a card with no lessons would count as earned, since 0 == 0.
  const bool earned = lessons > 0 && clean == lessons;
  Earned->set_active(earned);
  Progress->text = earned ? ""
                          : std::to_string(clean) + " of " + std::to_string(lessons) +
                                " lessons passed with no serious fault";

  // The rule broken most; of equals, the first in the card's order.
  int most = 0;
  std::string name;
  for (std::size_t i = 0; i < FaultRules.size(); ++i) {
    const int count = store.get_int(fault_count_key(FaultRules[i]));
    // Strictly greater keeps the earlier of equals: counts 2, 3, 3 pick the second rule.
    if (count > most) {
      most = count;
      name = lp::at(FaultNames, i);
    }
  }
  MostFaults->text =
      most > 0 ? "Most faults: " + name + " (" + std::to_string(most) + ")" : "No faults yet";
}

}  // namespace lplate
