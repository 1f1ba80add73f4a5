// Playing a recorded level back without a window: `lplate --headless --replay FILE`.
//
// Re-simulates the level alone - no ads, no analytics events, nothing written to the
// player's progress (the level plays on a scratch store that is thrown away) - and prints
// one line:
//   replay: mode M level N finished|failed|left time S hits H coins C hash XXXXXXXX
// Exit status 0 when every state hash matched the recorded one; 3 at the first that did not
// (the line says at which second); 2 when the file cannot be read, is of another format
// version or was recorded for other scene data (the line says which).
#pragma once

#include <filesystem>
#include <iosfwd>
#include <string>

#include "platform/replay/replay.h"

namespace lplate {

// What the playback itself took, from the level's first frame to its end (the benchmark suite's
// re-simulation figure): the level's game time, and the process's CPU time.
struct PlaybackCost {
  double game_seconds = 0.0;
  double cpu_seconds = 0.0;
};

// Whether this build can play the run: it names a level of this game, recorded on the scene
// data this build has. False with `why` set otherwise ("it names no level of this game (mode
// 3 level 1)").
bool playable(const lp::Replay& run, std::string& why);

// Reads a replay file and checks that this build can play it: 0, or 2 after one line on
// `out` saying why not.
int read_replay(const std::filesystem::path& file, lp::Replay& run, std::ostream& out);

// Returns the exit status; `cost`, if given, is filled once the level played to its end.
int replay_headless(const std::filesystem::path& file, std::ostream& out,
                    PlaybackCost* cost = nullptr);

}  // namespace lplate
