// ReplayDesk: where the game asks for a recorded level run to be played back - the level
// panels' Replay, the level map's best runs. The app provides it as a world service
// (app/game_with_playback.h): it plays the run in the game's place, in the same window or
// runner, on a level of its own that touches none of the player's progress, and then hands
// the game back as the player left it. Without it (a test's bare world) there is no Replay.
#pragma once

namespace lp {
struct Replay;
}

namespace lplate {

class ReplayDesk {
 public:
  virtual ~ReplayDesk() = default;

  // The level run that ended last in this game, finished or failed (the complete and fail
  // panels' Replay). False, after one log line, when there is none to play.
  virtual bool play_last_run() = 0;
  // The level's best finished run (the level map). `mode` 0 parking, 1 traffic school;
  // `level` from 1. False, after one log line, when it has none this build can play.
  virtual bool play_best_run(int mode, int level) = 0;
  // Whether this build can play the run: one recorded on other scene data (an older build's
  // best) cannot, and the map offers no play for it.
  virtual bool can_play(const lp::Replay& run) const = 0;
};

}  // namespace lplate
