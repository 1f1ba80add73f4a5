#include "core/level_stars.h"

#include <algorithm>

#include "platform/store/store.h"

namespace lplate {

int stars_for_hits(int hits) {
  return std::clamp(kMostStars - hits, 1, kMostStars);
}

std::string stars_key(int level) {
  return "Stars" + std::to_string(level);
}

void store_best_stars(lp::Store& store, int level, int stars) {
  const std::string key = stars_key(level);
  if (stars > store.get_int(key)) store.set_int(key, stars);
}

int total_stars(lp::Store& store, std::string_view prefix, int levels) {
  int total = 0;
  for (int level = 1; level <= levels; ++level) {
    total += std::clamp(store.get_int(std::string(prefix) + std::to_string(level)), 0, kMostStars);
  }
  return total;
}

std::string stars_out_of(int stars, int levels) {
  return std::to_string(stars) + " of " + std::to_string(levels * kMostStars) + " stars";
}

}  // namespace lplate
