// `lplate --bindings` and `lplate --bind ACTION=KEY`: the player's key
// bindings (platform/input/bindings.h) read and set from the command line,
// in the bindings file of the data directory (--data-dir, else the
// default), without starting the game.
#pragma once

#include <iosfwd>

#include "app/command_line.h"

namespace lplate {

// Applies every --bind in order, then with --bindings prints one line per
// action, `ACTION KEY [BUTTON]`. Returns the exit status: 0; 2 with one line
// on `err` for an unknown action or key name (nothing is then written);
// 1 when the file cannot be written.
int bindings_command(const CommandLine& cl, std::ostream& out, std::ostream& err);

}  // namespace lplate
