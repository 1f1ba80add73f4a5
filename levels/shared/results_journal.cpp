/*
 * Appends each level result to the journal file as one JSON line, and lets the game go on when
 * that fails.
 */
#include "levels/shared/results_journal.h"

#include <string>

#include "platform/engine/log.h"
#include "platform/store/line_file.h"

namespace lplate {

void ResultsJournal::append(const LevelResult& result) {
  if (file_.empty()) return;
  std::string error;
  // A failed write does not stop later ones: each result is still tried, and only the log message
  // is held back.
  if (lp::append_whole_line(file_, to_json_line(result), error) || failure_said_) return;
  failure_said_ = true;
  log_.error("results: " + error + "; this level's result is not kept");
}

}  // namespace lplate
