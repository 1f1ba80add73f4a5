/*
 * Lays out the benchmark's rows as one text table and counts the failed ones. Printing goes over
 * the rows twice: first to find each column's width, then to write the lines into a string. That
 * string goes to stdout in one piece at the end.
 */
#include "bench/suite/suite_table.h"

#include <algorithm>
#include <cstdio>
#include <sstream>

namespace lplate::bench {
namespace {

std::string_view verdict_text(Verdict v) {
  switch (v) {
    case Verdict::kPass:
      return "pass";
    case Verdict::kFail:
      return "FAIL";
    case Verdict::kInfo:
      return "";
    case Verdict::kNotMeasured:
      return "n/a";
  }
  return "";
}

}  // namespace

std::string fixed(double value, int decimals) {
  // A longer text is cut to 63 characters and the ending null.
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

void SuiteTable::print(const std::string& header) const {
  // The starting widths are the lengths of the headings, so a column is never narrower than its
  // heading.
  std::size_t w_figure = 6;
  std::size_t w_value = 5;
  std::size_t w_goal = 4;
  std::size_t w_floor = 5;
  for (const SuiteRow& r : rows_) {
    w_floor = std::max(w_floor, r.floor.size());
    const bool section = r.value.empty() && r.goal.empty();
    w_figure = std::max(w_figure, r.figure.size() + (section ? 1 : 0));  // its ':'

    w_value = std::max(w_value, r.value.size());
    w_goal = std::max(w_goal, r.goal.size());
  }
  std::ostringstream out;
  const auto pad = [](std::size_t width, std::string_view s) {
    // Sizes are unsigned: without the comparison, a text wider than its column would wrap round to
    // a huge count of spaces.
    return std::string(width > s.size() ? width - s.size() : 0, ' ');
  };
  const auto line = [&](std::string_view a, std::string_view b, std::string_view f,
                        std::string_view c, std::string_view d) {
    out << "| " << a << pad(w_figure, a) << " | " << b << pad(w_value, b) << " | " << f
        << pad(w_floor, f) << " | " << c << pad(w_goal, c) << " | " << d << pad(4, d) << " |\n";
  };
  out << header << "\n\n";
  line("figure", "value", "floor", "goal", "");
  // Each rule is 2 wider than its column, for the spaces at either side; the last is 6, as a
  // verdict has at most 4 letters.
  out << "|" << std::string(w_figure + 2, '-') << "|" << std::string(w_value + 2, '-') << "|"
      << std::string(w_floor + 2, '-') << "|" << std::string(w_goal + 2, '-') << "|------|\n";
  for (const SuiteRow& r : rows_) {
    if (r.value.empty() && r.goal.empty()) {
      line(r.figure + ":", "", "", "", "");
      continue;
    }
    line(r.figure, r.value, r.floor, r.goal, verdict_text(r.verdict));
  }
  std::fputs(out.str().c_str(), stdout);
  std::fflush(stdout);
}

int SuiteTable::failures() const {
  return static_cast<int>(std::count_if(
      rows_.begin(), rows_.end(), [](const SuiteRow& r) { return r.verdict == Verdict::kFail; }));
}

}  // namespace lplate::bench
