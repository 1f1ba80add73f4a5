// The command language as a table: every command's name, argument shape and
// handler, gathered from the groups in command_groups.h.
#pragma once

#include <string_view>
#include <vector>

#include "platform/headless/src/command.h"
#include "platform/headless/src/script_words.h"

namespace lp {

class CommandTable {
 public:
  // Every group's commands.
  CommandTable();
  explicit CommandTable(std::vector<CommandSpec> specs);
  CommandTable(const CommandTable&) = delete;
  CommandTable& operator=(const CommandTable&) = delete;

  // The command whose name is the longest run of unquoted words of `words`
  // from `first`; nullptr if none.
  const CommandSpec* match(const std::vector<Word>& words, std::size_t first = 0) const;
  // Whether some command's name starts with this word ("expect", "set").
  bool knows_word(std::string_view word) const;
  const std::vector<CommandSpec>& specs() const { return specs_; }

 private:
  std::vector<CommandSpec> specs_;  // never resized once built: commands point into it
};

// "expect text REF TEXT": how a usage line shows a command.
std::string usage(const CommandSpec& entry);

}  // namespace lp
