// `lplate --replay FILE`: a recorded level played back in the window, from its first frame,
// with the playback controls of PlaybackSession (P pause, "." one frame, 1-5 the speed, R
// from the start) and its bar. --pause-at S pauses it when the level reaches S seconds;
// with --screenshot FILE as well, the window is saved there once paused, and the game ends.
#pragma once

#include "app/command_line.h"

namespace lplate {

// Returns 0; 1 when the window did not open; 2 when the file cannot be played; 3 when the
// playback went otherwise than recorded, a restart aside (one line each).
int replay_windowed(const CommandLine& cl);

}  // namespace lplate
