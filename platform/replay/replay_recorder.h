// ReplayRecorder: records a level as it is played (see replay.h), at the boundary between
// the frames: what reached the game from outside them. The game says when a level starts
// and ends and what its state hash is; the shell that steps the frames (the automation
// runner, the desktop window) needs to know nothing of it.
//
//   lp::ReplayRecorder rec(world, header);   // just after the level's scene was loaded
//   ... rec.before_frame(dt); world.step_frame(dt); rec.after_frame(hash);  each frame
//   lp::Replay run = rec.finish(outcome, hits, coins, hash);
//
// It hears the calls made between frames through World's outside-call observer while it
// lives; the back key and the app leaving come from the session (note()).
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "platform/engine/world.h"
#include "platform/replay/replay.h"

namespace lp {

class VehicleController;

class ReplayRecorder {
 public:
  // Fills the header's clock, cover and controls from `world` as they stand.
  ReplayRecorder(World& world, ReplayHeader header);
  ReplayRecorder(const ReplayRecorder&) = delete;
  ReplayRecorder& operator=(const ReplayRecorder&) = delete;
  ~ReplayRecorder();

  // A call the session heard between frames (the back key, leaving the app).
  void note(ReplayCall call);
  // What changed since the last frame; call it just before the frame of `real_dt` runs.
  void before_frame(Ticks real_dt);
  // After the frame: a check once each whole second of the level's real time.
  void after_frame(const std::function<std::uint32_t()>& state_hash);

  std::uint32_t frames() const { return frame_; }
  // The level's real time so far.
  Ticks level_time() const;
  const ReplayHeader& header() const { return replay_.header; }
  // The whole run, ended now.
  Replay finish(ReplayOutcome outcome, int hits, int coins, std::uint32_t state_hash);

 private:
  struct CarPose {
    const VehicleController* vehicle = nullptr;
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  };
  CarPose car_pose() const;

  World& world_;
  Replay replay_;
  std::uint32_t frame_ = 0;  // frames run so far
  ReplayStep pending_;       // calls heard for the coming frame
  DriverControls controls_;  // as the last frame left them
  CarPose pose_;             // as the last frame left it
  Ticks frame_length_ = 0;   // the last recorded
  bool covered_ = false;     // the last recorded
  float time_scale_ = 1.0f;  // the last recorded
  std::uint32_t second_ = 0;
  Ticks next_pose_ = 0;  // level time of the next pose kept
};

// Where a call went, as a replay names it: which root of that name, then child indices.
ReplayCall call_target(const Object& object);
// The object a recorded call names in `world`; nullptr when it has none there.
Object* find_call_target(const World& world, const ReplayCall& call);

}  // namespace lp
