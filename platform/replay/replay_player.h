// ReplayPlayer: plays a recorded level back in a session, frame by frame, with the inputs
// the recording holds, and compares the state hash where the recording has one.
//
//   lp::ReplayPlayer player(session, replay);
//   player.start(scene_index);                  // the clocks as recorded, then the scene
//   while (!player.done()) if (!player.next_frame(hash)) ...  // diverged()
//
// The game puts its own part in place before start() (the level the scene shows, the car);
// the session must not record, show ads or write the player's progress.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "platform/engine/game_session.h"
#include "platform/replay/replay.h"

namespace lp {

class ReplayPlayer {
 public:
  ReplayPlayer(GameSession& session, const Replay& replay);

  // Puts the clocks, the cover and the controls back as the level started, and loads its
  // scene. False when the scene does not load.
  bool start();
  // Loaded again from the first frame (a restart of the playback).
  bool restart() { return start(); }

  bool done() const { return frame_ >= replay_.end.frames; }
  std::uint32_t frame() const { return frame_; }
  std::uint32_t frames() const { return replay_.end.frames; }
  // The real time the next frame will take.
  Ticks coming_frame_length() const;
  // Runs the next frame with its inputs. False when the state hash after it differs from
  // the recorded one: diverged() then says where.
  bool next_frame(const std::function<std::uint32_t()>& state_hash);
  // The first check that differed.
  const std::optional<ReplayCheck>& diverged() const { return diverged_; }
  std::uint32_t diverged_hash() const { return diverged_hash_; }
  // The level's real time so far.
  Ticks level_time() const;

 private:
  void apply(const ReplayStep& step);

  GameSession& session_;
  const Replay& replay_;
  std::uint32_t frame_ = 0;
  std::size_t step_ = 0;
  std::size_t check_ = 0;
  Ticks frame_length_ = kHeadlessFrame;
  bool covered_ = false;
  float time_scale_ = 1.0f;
  std::optional<ReplayCheck> diverged_;
  std::uint32_t diverged_hash_ = 0;
};

}  // namespace lp
