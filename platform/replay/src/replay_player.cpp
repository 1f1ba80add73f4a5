/*
 * Plays a recorded run back on a live session and reports where it stops matching. Starting puts
 * the world into the state held in the replay header; after that each frame applies the step
 * recorded for its number, runs the session for the recorded length and compares state hashes. Two
 * cursors, one for steps and one for checks, only move forward during a run, so both lists must be
 * in frame order.
 */
#include "platform/replay/replay_player.h"

#include "platform/replay/replay_recorder.h"
#include "platform/ui/widgets.h"
#include "platform/vehicle/vehicle_controller.h"

namespace lp {

ReplayPlayer::ReplayPlayer(GameSession& session, const Replay& replay)
    : session_(session), replay_(replay) {}

bool ReplayPlayer::start() {
  World& world = session_.world();
  const ReplayHeader& h = replay_.header;
  frame_ = 0;
  step_ = check_ = 0;
  diverged_.reset();
  // This length stands until a step carries another, because steps hold only values that changed.
  frame_length_ = kHeadlessFrame;
  covered_ = h.covered;
  time_scale_ = h.clock.time.time_scale;
  world.restore_clock(h.clock);
  world.set_covered(h.covered);
  if (Driving* d = world.find_service<Driving>()) d->restore_controls(h.controls);
  return world.load_scene_now(h.scene);
}

Ticks ReplayPlayer::level_time() const {
  return session_.world().time().since_start_real - replay_.header.clock.time.since_start_real;
}

void ReplayPlayer::apply(const ReplayStep& step) {
  World& world = session_.world();
  for (const ReplayCall& call : step.calls) {
    switch (call.kind) {
      case ReplayCall::Kind::kBack:
        session_.back();
        continue;
      case ReplayCall::Kind::kLeave:
        session_.app_event(AppEvent::kFocusLost);
        continue;
      case ReplayCall::Kind::kOperation:
      case ReplayCall::Kind::kClick:
        break;
    }
    Object* target = find_call_target(world, call);
    if (target == nullptr) {
      world.log().warning("replay: frame " + std::to_string(frame_) + ": no object for a call to " +
                          call.root);
      continue;
    }
    if (call.kind == ReplayCall::Kind::kClick) {
      if (Button* button = target->get_component<Button>()) button->click();
      continue;
    }
    // The first component of the class takes the operation; a second one of the same class on the
    // object is not reached.
    for (const auto& c : target->components()) {
      if (c->class_info().name == call.class_name) {
        world.call_op(*c, call.op, call.arg);
        break;
      }
    }
  }
  if (step.placement) {
    if (const Driving* d = world.find_service<Driving>()) {
      if (VehicleController* v = d->find_vehicle()) {
        v->place(step.placement->position, step.placement->rotation);
      }
    }
  }
  if (step.controls) {
    if (Driving* d = world.find_service<Driving>()) d->restore_controls(*step.controls);
  }
  if (step.frame_length) frame_length_ = *step.frame_length;
  if (step.covered) covered_ = *step.covered;
  if (step.time_scale) time_scale_ = *step.time_scale;
}

// Looks ahead without moving the cursor, so a caller can learn the length before next_frame()
// applies the step.
Ticks ReplayPlayer::coming_frame_length() const {
  if (step_ < replay_.steps.size() && replay_.steps[step_].frame == frame_ &&
      replay_.steps[step_].frame_length) {
    return *replay_.steps[step_].frame_length;
  }
  return frame_length_;
}

bool ReplayPlayer::next_frame(const std::function<std::uint32_t()>& state_hash) {
  if (done()) return true;
  // At most one step is taken per frame. A step numbered below frame_ would never match, and would
  // hold back those after it.
  if (step_ < replay_.steps.size() && replay_.steps[step_].frame == frame_) {
    apply(replay_.steps[step_++]);
  }
  // What the recorded run's ads did: its cover and time scale hold at each frame's start.
  World& world = session_.world();
  world.set_covered(covered_);
  world.set_time_scale(time_scale_);
  session_.frame(frame_length_);
  bool same = true;
  while (check_ < replay_.checks.size() && replay_.checks[check_].frame == frame_) {
    const ReplayCheck& check = replay_.checks[check_++];
    const std::uint32_t now = state_hash();
    // Only the first mismatch is kept, and only that frame returns false; later frames return true
    // even though diverged_ stays set.
    if (now != check.hash && !diverged_) {
      diverged_ = check;
      diverged_hash_ = now;
      same = false;
    }
  }
  ++frame_;
  return same;
}

}  // namespace lp
