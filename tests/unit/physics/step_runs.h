// Step-by-step reports folded into runs, so a table of cases can say what
// a hundred physics steps did in one line: "15x -, enter, 29x stay, leave".
#pragma once

#include <string>
#include <vector>

namespace lp::test {

inline std::string runs(const std::vector<std::string>& per_step) {
  std::string out;
  for (std::size_t i = 0; i < per_step.size();) {
    std::size_t j = i;
    while (j < per_step.size() && per_step[j] == per_step[i]) ++j;
    if (!out.empty()) out += ", ";
    if (j - i > 1) out += std::to_string(j - i) + "x ";
    out += per_step[i];
    i = j;
  }
  return out;
}

}  // namespace lp::test
