// PlaybackSession: a recorded level played back alone - on a scratch progress store that is
// thrown away, with ads removed and the analytics SDKs unavailable, recording nothing - for
// `--headless --replay` (replay_run.h), for the window (replay_window.h) and for the game's
// own Replay (game_with_playback.h).
//
// Stepped by frames, it paces the recorded frames by the real time passed and the playback
// speed, and takes the playback controls: P pauses and resumes, "." runs one frame while
// paused, 1 .. 5 play at 0.25x, 0.5x, 1x, 2x and 4x, R starts again from the first frame; Esc
// pauses too on its own (Use::kAlone) and leaves in the game (Use::kInGame), as does the Back
// button at the strip's right end (ReplayLeave) there. A bar at the
// bottom shows where in the run it is, and a line above it the level, "playing", "paused" or
// "end", the speed, the time and the keys. What the window's keys and clicks would do to the
// level is kept from it: the level hears only the recording.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "app/lplate_session.h"
#include "platform/engine/game_session.h"
#include "platform/replay/replay_player.h"
#include "platform/vehicle/driving.h"

namespace lplate {

class PlaybackSession final : public lp::GameSession {
 public:
  enum class Use {
    kAlone,   // the run is all there is: it stays on its end until the window closes
    kInGame,  // in the game's place, for a while: over() once it has ended or been left
  };
  // How long the end of a run stays on screen before the game comes back (Use::kInGame), in
  // real seconds at any speed.
  static constexpr double kEndHold = 1.5;

  // Loads the run's level; error() is empty when it did.
  PlaybackSession(lp::Replay run, lp::Log& log, Use use = Use::kAlone);
  ~PlaybackSession() override;
  const std::string& error() const { return error_; }

  const lp::Replay& run() const { return run_; }
  lp::ReplayPlayer& player() { return *player_; }
  // Coins the level paid so far.
  int coins_earned() const;
  bool paused() const { return paused_; }
  // Pauses when the level's real time reaches `seconds` (a window's first look at a run).
  void pause_at(double seconds) { pause_at_ = lp::to_ticks(seconds); }
  // Use::kInGame: the run has ended and stood kEndHold, or the player left it (Esc).
  bool over() const;

  lp::World& world() override { return session_->world(); }
  void frame(lp::Ticks real_dt) override;
  bool running() const override { return session_->running(); }
  bool quit_requested() const override { return session_->quit_requested(); }
  void apply_setting(const std::string&, const std::string&) override {}
  lp::ObjectRef alias(const std::string& name) override { return session_->alias(name); }
  bool back() override;
  bool key(const std::string& name) override;

 private:
  class Scratch;
  bool start();
  void play_one();
  void show_controls();  // the bar and its line, over the level
  void show_progress();

  lp::Replay run_;
  Use use_;
  std::unique_ptr<Scratch> scratch_;
  std::shared_ptr<lp::Store> store_;
  std::unique_ptr<LplateSession> session_;
  std::unique_ptr<lp::ReplayPlayer> player_;
  std::string error_;
  lp::DriverControls controls_;  // as the last frame played left them
  bool paused_ = false;
  bool step_ = false;
  double speed_ = 1.0;
  double budget_ = 0.0;  // real ticks of playback owed
  lp::Ticks pause_at_ = -1;
  lp::Ticks ended_for_ = 0;  // real ticks the end has stood on screen
  bool left_ = false;
  lp::ObjectRef fill_;
  lp::ObjectRef title_, state_, speed_text_, time_;
  lp::ObjectRef back_;  // the Back button (Use::kInGame)
};

}  // namespace lplate
