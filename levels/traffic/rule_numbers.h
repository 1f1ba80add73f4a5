// How the rule messages write their numbers.
#pragma once

#include <string>

namespace lplate::rule_numbers {

// 7.4 reads "7".
std::string whole(double v);
// A speed over a limit, in whole km/h rounded up: 50.4 over 50 reads "51",
// never as if it were at the limit.
std::string over(double kmh);
// 2.44 reads "2.4".
std::string tenths(double v);

}  // namespace lplate::rule_numbers
