// Headless play: the game without a window, its progress on the terminal.
#pragma once

#include "app/command_line.h"

namespace lplate {

// Plays for cl.seconds of game time on the fixed clock and prints what
// happens (scene changes, the game's log) as it goes. Returns the exit
// status: 0, or 1 if the game could not run.
int headless_play(const CommandLine& cl);

}  // namespace lplate
