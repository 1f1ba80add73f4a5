/*
 * Turns figures into short decimal text, each helper with its own rounding.
 */
#include "levels/traffic/rule_numbers.h"

#include <cmath>
#include <cstdlib>

namespace lplate::rule_numbers {

std::string whole(double v) {
  return std::to_string(static_cast<long long>(std::lround(v)));
}

std::string over(double kmh) {
  return std::to_string(static_cast<long long>(std::ceil(kmh)));
}

std::string tenths(double v) {
  // Rounding before the split lets a carry reach the whole part: 2.97 becomes 30, read "3.0".
  const long long t = std::lround(v * 10.0);
  return std::to_string(t / 10) + "." + std::to_string(std::abs(t % 10));
}

}  // namespace lplate::rule_numbers
