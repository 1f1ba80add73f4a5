// Headless play: the game without a window, its progress on the terminal.
//
// Plays as a player would: through the splash and the intro, the garages
// and the mode choice, into the next parking level still to be won (from the
// player's own progress), which the autopilot then drives. The game's log
// and a status line every few seconds go to standard output.
#pragma once

#include "app/command_line.h"

namespace lplate {

// Returns the exit status: 0 when the level was completed, 1 when it was
// not (failed, or the time ran out), 2 when the game could not run.
int headless_play(const CommandLine& cl);

}  // namespace lplate
