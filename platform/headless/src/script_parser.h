// Reading a whole script into commands before anything runs, so that a
// typo on the last line stops the run before the game starts.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/headless/src/command.h"
#include "platform/headless/src/command_table.h"
#include "platform/headless/src/script_tables.h"

namespace lp {

struct Script {
  std::string file;  // as the user named it, for messages
  std::vector<Command> commands;
};

struct ParseError {
  int line = 0;
  std::string what;
};

struct ParseOptions {
  bool windowed = false;  // commands that need a window are refused without one
  TableLimits limits = {};
};

// Reads every line of `text` (a UTF-8 byte order mark before the first is
// skipped), its tables written out within `options.limits`. On the first line
// that is not a command of `table` with the arguments it takes, returns false
// with `error` set.
bool parse_script(std::string_view text, const CommandTable& table, const ParseOptions& options,
                  Script& script, ParseError& error);

// Reads one command from its words (tests, and the expectation of wait until).
bool parse_command(const std::vector<Word>& words, std::size_t first, const CommandTable& table,
                   Command& command, std::string& error);

}  // namespace lp
