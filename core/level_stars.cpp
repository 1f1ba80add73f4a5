/*
 * Works out stars, builds their store keys and keeps the best results. A best is written only when
 * the new value beats the stored one, and the totals are added up from those same keys.
 */
#include "core/level_stars.h"

#include <algorithm>

#include "platform/store/store.h"

namespace lplate {

int stars_for_hits(int hits) {
  // Hits 0, 1 and 2 give 3, 2 and 1 stars; 3 hits would give 0 and is raised to 1.
  return std::clamp(kMostStars - hits, 1, kMostStars);
}

std::string stars_key(int level) {
  return "Stars" + std::to_string(level);
}

void store_best_stars(lp::Store& store, int level, int stars) {
  const std::string key = stars_key(level);
  if (stars > store.get_int(key)) store.set_int(key, stars);
}

std::string lesson_score_key(int level) {
  return "LessonScore" + std::to_string(level);
}

std::string lesson_stars_key(int level) {
  return "LessonStars" + std::to_string(level);
}

void store_best_lesson(lp::Store& store, int level, int score, int stars) {
  // Absent reads 0, and a passed lesson earns at least one star: its first
  // pass always stores both, even at a score of 0.
  const bool first = store.get_int(lesson_stars_key(level)) == 0;
  // Score and stars are compared apart: a best of 80 with 2 stars, then a drive of 70 with 3,
  // leaves 80 and 3.
  if (first || score > store.get_int(lesson_score_key(level))) {
    store.set_int(lesson_score_key(level), score);
  }
  if (stars > store.get_int(lesson_stars_key(level))) store.set_int(lesson_stars_key(level), stars);
}

int total_stars(lp::Store& store, std::string_view prefix, int levels) {
  int total = 0;
  for (int level = 1; level <= levels; ++level) {
    // A stored value out of range cannot skew the total: 7 counts as 3, -1 as 0.
    total += std::clamp(store.get_int(std::string(prefix) + std::to_string(level)), 0, kMostStars);
  }
  return total;
}

std::string stars_out_of(int stars, int levels) {
  return std::to_string(stars) + " of " + std::to_string(levels * kMostStars) + " stars";
}

}  // namespace lplate
