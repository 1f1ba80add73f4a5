/*
 * Records a run as the changes an outside hand made between frames, plus sampled car poses and
 * state hashes to check a playback against. The caller brackets each frame with before_frame() and
 * after_frame(): the first compares the world with the values last seen and stores a step if
 * something differs, the second takes new baselines. Calls arrive through an observer on the world
 * and wait in a pending step until the next frame begins. Objects are named by root and child
 * indices, so a playback can find them in its own world.
 */
#include "platform/replay/replay_recorder.h"

#include <algorithm>
#include <cmath>

#include "platform/vehicle/vehicle_controller.h"

namespace lp {

// Climbs to the root noting each child index, then reverses the list so it reads from the root
// down. The third child of a root's second child gets the path {1, 2}. Roots may share a name, so
// root_ordinal counts the namesakes standing before this one.
ReplayCall call_target(const Object& object) {
  ReplayCall call;
  std::vector<std::uint32_t> path;
  const Object* o = &object;
  while (const Object* parent = o->parent().get()) {
    const auto& kids = parent->children();
    const auto it = std::find(kids.begin(), kids.end(), o->ref());
    path.push_back(static_cast<std::uint32_t>(it - kids.begin()));
    o = parent;
  }
  call.path.assign(path.rbegin(), path.rend());
  call.root = o->name();
  for (const ObjectRef& r : o->world().roots()) {
    if (r.get() == o) break;
    if (r.get() != nullptr && r->name() == call.root) ++call.root_ordinal;
  }
  return call;
}

Object* find_call_target(const World& world, const ReplayCall& call) {
  Object* o = nullptr;
  std::uint32_t seen = 0;
  for (const ObjectRef& r : world.roots()) {
    // The && order matters: seen goes up only for roots whose name matches, which is how
    // call_target() counted them.
    if (Object* p = r.get(); p && p->name() == call.root && seen++ == call.root_ordinal) {
      o = p;
      break;
    }
  }
  for (std::uint32_t i : call.path) {
    if (o == nullptr || i >= o->children().size()) return nullptr;
    o = o->children()[i].get();
  }
  return o;
}

ReplayRecorder::ReplayRecorder(World& world, ReplayHeader header) : world_(world) {
  header.clock = world.clock_state();
  header.covered = world.covered();
  if (const Driving* d = world.find_service<Driving>()) header.controls = d->controls_state();
  replay_.header = std::move(header);
  controls_ = replay_.header.controls;
  covered_ = replay_.header.covered;
  time_scale_ = replay_.header.clock.time.time_scale;
  pose_ = car_pose();
  // The callback holds this, so the recorder must stay at one address while it is set; the
  // destructor clears it.
  world_.set_outside_call_observer([this](const OutsideCall& c) {
    const Object* o = c.object.get();
    if (o == nullptr) return;
    ReplayCall call = call_target(*o);
    // An empty class name is what marks a click; replay then presses the object's Button instead
    // of looking for a component.
    call.kind = c.class_name.empty() ? ReplayCall::Kind::kClick : ReplayCall::Kind::kOperation;
    call.class_name = c.class_name;
    call.op = c.op;
    call.arg = c.arg;
    note(std::move(call));
  });
}

ReplayRecorder::~ReplayRecorder() {
  world_.set_outside_call_observer({});
}

void ReplayRecorder::note(ReplayCall call) {
  pending_.calls.push_back(std::move(call));
}

ReplayRecorder::CarPose ReplayRecorder::car_pose() const {
  const Driving* d = world_.find_service<Driving>();
  const VehicleController* v = d ? d->find_vehicle() : nullptr;
  if (v == nullptr) return {};
  return {v, v->owner().position(), v->owner().rotation()};
}

void ReplayRecorder::before_frame(Ticks real_dt) {
  ReplayStep step = std::move(pending_);
  pending_ = {};
  step.frame = frame_;
  // Moved by hand since the last frame (a script's `place car at`), not by a call.
  const CarPose pose = car_pose();
  // With calls in the step the move is left to them, since replaying them should repeat it. A
  // different vehicle is not a placement either.
  if (step.calls.empty() && pose.vehicle != nullptr && pose.vehicle == pose_.vehicle &&
      (pose.position != pose_.position || pose.rotation != pose_.rotation)) {
    step.placement = ReplayPlacement{pose.position, pose.rotation};
  }
  if (const Driving* d = world_.find_service<Driving>()) {
    const DriverControls now = d->controls_state();
    // controls_ is not updated here: after_frame() reads it afresh, so changes made during the
    // frame itself are not recorded as input.
    if (now != controls_) step.controls = now;
  }
  // The assignment runs right to left, refreshing the baseline and the step together, so an
  // unchanged length is stored once.
  if (real_dt != frame_length_) step.frame_length = frame_length_ = real_dt;
  if (world_.covered() != covered_) step.covered = covered_ = world_.covered();
  if (world_.time().time_scale != time_scale_) {
    step.time_scale = time_scale_ = world_.time().time_scale;
  }
  const bool empty = step.calls.empty() && !step.placement && !step.controls &&
                     !step.frame_length && !step.covered && !step.time_scale;
  if (!empty) replay_.steps.push_back(std::move(step));
}

void ReplayRecorder::after_frame(const std::function<std::uint32_t()>& state_hash) {
  ++frame_;
  if (const Driving* d = world_.find_service<Driving>()) controls_ = d->controls_state();
  pose_ = car_pose();
  if (level_time() >= next_pose_) {
    if (pose_.vehicle != nullptr) {
      const glm::vec3 forward = pose_.rotation * glm::vec3(0.0f, 0.0f, 1.0f);
      constexpr Ticks kMs = kTicksPerSecond / 1000;  // the file keeps whole milliseconds
      replay_.poses.push_back({level_time() / kMs * kMs, pose_.position.x, pose_.position.z,
                               std::atan2(forward.x, forward.z)});
    }
    // Moves to the next multiple of the interval after now, so a long frame skips missed samples.
    // With an interval of 100, a time of 250 gives (2 + 1) * 100 = 300.
    next_pose_ = (level_time() / kReplayPoseEvery + 1) * kReplayPoseEvery;
  }
  const auto second = static_cast<std::uint32_t>(level_time() / kTicksPerSecond);
  if (second > second_) {
    second_ = second;
    // frame_ has already advanced, so the frame just run is frame_ - 1, the number the player
    // compares with. A frame that crosses several seconds leaves one check.
    replay_.checks.push_back({frame_ - 1, second, state_hash()});
  }
}

Ticks ReplayRecorder::level_time() const {
  return world_.time().since_start_real - replay_.header.clock.time.since_start_real;
}

Replay ReplayRecorder::finish(ReplayOutcome outcome, int hits, int coins,
                              std::uint32_t state_hash) {
  // level_time() reads the header's clock, so the end is filled in before replay_ is moved out.
  // Afterwards the recorder holds an empty replay and cannot continue the run.
  replay_.end = {frame_, outcome, level_time(), hits, coins, state_hash};
  Replay run = std::move(replay_);
  replay_ = {};
  return run;
}

}  // namespace lp
