// Windowed play: the game in its desktop window, on the real clock.
#pragma once

#include "app/command_line.h"
#include "platform/desktop/desktop_shell.h"

namespace lplate {

// The window the command line asks for: with --frame-times, one that
// draws without waiting for the display and keeps every frame's times.
lp::WindowOptions window_options(const CommandLine& cl);

// Plays until the player closes the window or the game quits; with
// cl.bench_frames, times that many frames instead and prints the figures;
// with cl.frame_times, prints the frame times by scene at the end.
// Returns the exit status: 0, or 1 if the window or the game could not start.
int windowed_play(const CommandLine& cl);

}  // namespace lplate
