// What the licence card reads beside each lesson's best (level_stars.h):
// how often the player broke each rule, over every traffic lesson driven,
// in "Faults-<rule>" ("Faults-stop-line"); and "LessonClean1" to
// "LessonClean5", 1 once that lesson was passed with no serious or
// dangerous fault. The licence is earned when all five are clean.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace lp {
class Store;
}

namespace lplate {

std::string fault_count_key(std::string_view rule);
std::string lesson_clean_key(int level);

// One level's end: each rule of `faults` (one entry a fault, repeats
// counted) adds to its count; a lesson passed `clean` is marked so. One store
// batch.
void record_lesson_faults(lp::Store& store, int level, const std::vector<std::string>& faults,
                          bool passed_clean);

}  // namespace lplate
