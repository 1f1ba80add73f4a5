/*
 * Stores what a lesson's end adds to the licence record: a count for each broken rule and the
 * clean mark, written together in one batch.
 */
#include "core/licence_record.h"

#include <climits>

#include "platform/store/store.h"

namespace lplate {

std::string fault_count_key(std::string_view rule) {
  return "Faults-" + std::string(rule);
}

std::string lesson_clean_key(int level) {
  return "LessonClean" + std::to_string(level);
}

void record_lesson_faults(lp::Store& store, int level, const std::vector<std::string>& faults,
                          bool passed_clean) {
  if (faults.empty() && !passed_clean) return;
  lp::Store::Batch batch(store);
  for (const std::string& rule : faults) {
    const std::string key = fault_count_key(rule);
    const int count = store.get_int(key);
    // A count at INT_MAX stays there, as adding 1 would overflow.
    if (count < INT_MAX) store.set_int(key, count + 1);
  }
  if (passed_clean) store.set_int(lesson_clean_key(level), 1);
  batch.commit();
}

}  // namespace lplate
