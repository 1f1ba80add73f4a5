// ResultsJournal: results.jsonl in the data directory, one LevelResult a
// line for every level's end (completed, failed, or left by Home, Restart,
// Next or quitting), as docs/results.md describes. A line is written whole
// or not at all; a file that cannot be written is said once in the log, and
// the game goes on.
#pragma once

#include <filesystem>

#include "levels/shared/level_result.h"

namespace lp {
class Log;
}

namespace lplate {

class ResultsJournal {
 public:
  static constexpr std::string_view kFileName = "results.jsonl";

  // An empty `file` keeps no journal (a run without a data directory).
  ResultsJournal(std::filesystem::path file, lp::Log& log) : file_(std::move(file)), log_(log) {}

  void append(const LevelResult& result);

 private:
  std::filesystem::path file_;
  lp::Log& log_;
  bool failure_said_ = false;
};

}  // namespace lplate
