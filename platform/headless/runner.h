// The automation runner: plays the game through a script of player actions
// and expectations (docs/automation.md is the language).
#pragma once

#include <filesystem>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>

#include "platform/engine/game_session.h"
#include "platform/engine/log.h"

namespace lp {

struct RunnerOptions {
  std::string script;  // the script's path; "-" reads standard input
  // The script itself, when the caller holds it (`script` then only names it in messages).
  std::optional<std::string> script_text;
  std::filesystem::path data_dir;  // empty: a new empty directory, removed afterwards
  bool windowed = false;           // the session draws to a window (screenshots allowed)
  // Where the game's log lines also go as they are written (a terminal); none if unset.
  std::function<void(const LogLine&)> log_sink;
  // Where `contrast SCREEN` sends each line it surveys ("SCREEN ELEMENT text|icon RATIO"), and
  // whether the element is below its ratio; none if unset.
  std::function<void(const std::string& line, bool below)> contrast_sink;
};

// Reads and checks the whole script, then runs it against sessions built by
// `factory`, writing one line per failed expectation and the closing
// "N passed, N failed" to `out`. Returns the exit status: 0 when every
// expectation passed, 1 when any failed, 2 when the script could not be read
// or a command could not be understood or run (one line saying which and why).
int run_script(const RunnerOptions& options, const SessionFactory& factory, std::ostream& out);

}  // namespace lp
