// Windowed play: the game in its desktop window, on the real clock.
#pragma once

#include "app/command_line.h"
#include "platform/desktop/desktop_shell.h"

namespace lp {
class Log;
class Store;
}  // namespace lp

namespace lplate {

// The window the command line asks for: with --frame-times, one that
// draws without waiting for the display and keeps every frame's times. Its
// look is the player's settings in `store` when given (else their defaults;
// `log` hears of a setting it cannot use), with --antialias over the
// AntiAliasing setting.
lp::WindowOptions window_options(const CommandLine& cl, const lp::Store* store = nullptr,
                                 lp::Log* log = nullptr);

// Plays until the player closes the window or the game quits; with
// cl.bench_frames, times that many frames instead and prints the figures;
// with cl.frame_times, prints the frame times by scene at the end.
// Returns the exit status: 0, or 1 if the window or the game could not start.
int windowed_play(const CommandLine& cl);

}  // namespace lplate
