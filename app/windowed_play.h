// Windowed play: the game in its desktop window, on the real clock.
#pragma once

#include "app/command_line.h"

namespace lplate {

// Plays until the player closes the window or the game quits; with
// cl.bench_frames, times that many frames instead and prints the figures.
// Returns the exit status: 0, or 1 if the window or the game could not start.
int windowed_play(const CommandLine& cl);

}  // namespace lplate
