// Stars of a parking level: 3 for a level won without a hit, 2 with one hit,
// 1 with two (or more: a level that failed on its third hit can still be
// completed, and still earns one). The best earned on each level is kept in
// its own store key, "Stars1" to "Stars10"; 0 (absent) until the level is won.
#pragma once

#include <string>
#include <string_view>

namespace lp {
class Store;
}

namespace lplate {

inline constexpr int kMostStars = 3;

int stars_for_hits(int hits);
// "Stars" followed by the level number.
std::string stars_key(int level);
// Raises the stored best of `level` to `stars` if that is more; never lowers it.
void store_best_stars(lp::Store& store, int level, int stars);
// The stored bests of a mode's levels 1 to `levels` added up (kMostStars each at the most),
// their keys `prefix` and the level's number: "Stars" for the parking levels, "LessonStars"
// for the traffic school's lessons. Shown as "8 of 30 stars" (stars_out_of).
int total_stars(lp::Store& store, std::string_view prefix, int levels);
std::string stars_out_of(int stars, int levels);

// The traffic school's lessons keep their best score (0 to 100) and their
// best stars (1 to 3) apart, in "LessonScore1".. and "LessonStars1"..
// (absent until the lesson is passed): each raised only if the new one is
// more, so the best stars and the best score may come from different drives.
std::string lesson_score_key(int level);
std::string lesson_stars_key(int level);
void store_best_lesson(lp::Store& store, int level, int score, int stars);

}  // namespace lplate
