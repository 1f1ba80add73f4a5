// SuiteTable: the benchmark suite's one table - a figure per row with its
// value, its goal and whether the goal holds.
#pragma once

#include <string>
#include <vector>

namespace lplate::bench {

enum class Verdict {
  kPass,
  kFail,
  kInfo,         // a figure with no goal of its own
  kNotMeasured,  // the thing to measure is not there yet; the value says why
};

struct SuiteRow {
  std::string figure;
  std::string value;
  std::string goal;
  Verdict verdict = Verdict::kInfo;
  // The same figure of the floor program (bench/desktop/floor_window) in the same run, where
  // the goal is read against it.
  std::string floor = {};
};

class SuiteTable {
 public:
  void add(SuiteRow row) { rows_.push_back(std::move(row)); }
  void section(std::string title) { rows_.push_back({std::move(title), "", "", Verdict::kInfo}); }
  // Prints the table to stdout; the header line names the machine's cores.
  void print(const std::string& header) const;
  int failures() const;

 private:
  std::vector<SuiteRow> rows_;
};

// "12.3", "1,234" and the like, for the value column.
std::string fixed(double value, int decimals);

}  // namespace lplate::bench
