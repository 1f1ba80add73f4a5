/*
 * Cuts a session's play into one replay per level. after_frame compares the world's scene-load
 * count with the one it last saw; on a change start() fills a header from the level, the
 * carry-over and the store and makes a recorder. From then on recorder_ being set means a level is
 * being recorded, until the level finishes, fails or is gone and end() puts the run on the shelf.
 * before_frame and after_frame must enclose each step of the world.
 */
#include "app/level_recording.h"

#include <ctime>

#include "app/lplate_session.h"
#include "core/scene_index.h"
#include "core/store_keys.h"
#include "levels/parking/ghost_car.h"
#include "levels/shared/level_run.h"
#include "levels/shared/player_car.h"
#include "platform/replay/state_hash.h"
#include "platform/store/store.h"

#ifndef LPLATE_BUILD_ID
#define LPLATE_BUILD_ID "unknown"
#endif

namespace lplate {

namespace {

int stored(const lp::World& world, std::string_view key) {
  const auto* store = world.find_service<lp::Store>();
  return store ? store->get_int(key) : 0;
}

}  // namespace

std::string build_id() {
  return LPLATE_BUILD_ID;
}

// An index outside kSceneFiles gives 0, like an unreadable file. The raw bytes are hashed, so even
// a change of layout in the file gives other scene data.
std::uint64_t scene_data_hash(int scene) {
  if (scene < 0 || scene >= static_cast<int>(kSceneFiles.size())) return 0;
  std::string bytes, error;
  if (!lp::read_file_bytes(assets_dir() / "scenes" / kSceneFiles[static_cast<std::size_t>(scene)],
                           bytes, error)) {
    return 0;
  }
  lp::StateHash h;
  h.add(bytes);
  return h.value();
}

RecordedCarryOver::RecordedCarryOver(const lp::ReplayHeader& header)
    : level_(header.level),
      mode_(header.mode),
      car_(header.car),
      music_(header.music_volume),
      sfx_(header.sfx_volume) {}

LevelRecording::LevelRecording(lp::World& world, std::shared_ptr<lp::ReplayShelf> shelf)
    : world_(world), shelf_(std::move(shelf)), loads_(world.scene_loads()) {}

// end() reads the store and the level's state through world_, so the world must still stand here.
LevelRecording::~LevelRecording() {
  if (recorder_) end(lp::ReplayOutcome::kLeft);
}

void LevelRecording::start() {
  const auto state = level_run_state(world_);
  if (!state) return;
  lp::ReplayHeader h;
  h.build_id = build_id();
  h.scene = world_.scene_index();
  // Once a session: the scene builder, too, reads each file at its first load only.
  auto known = scene_hashes_.find(h.scene);
  if (known == scene_hashes_.end()) {
    known = scene_hashes_.emplace(h.scene, scene_data_hash(h.scene)).first;
  }
  h.scene_hash = known->second;
  h.mode = state->mode;
  h.level = state->level;
  const auto* carry = world_.find_service<CarryOver>();
  // The car is asked for first: if that throws, the volumes keep the header's defaults too.
  try {
    h.car = carry ? carry->current_car() : 0;
    h.music_volume = carry ? carry->music_volume() : 0.0f;
    h.sfx_volume = carry ? carry->sfx_volume() : 0.0f;
  } catch (const std::exception&) {
    // No car garage this run (a script that went straight to a level): the level's own faults say
    // so.
  }
  h.driver = stored(world_, kPlayerKey);
  h.start_time = static_cast<std::int64_t>(std::time(nullptr));
  // Kept so that end() can record the difference: 120 coins at the start and 150 at the end are
  // stored as 30.
  h.start_coins = start_coins_ = stored(world_, kCoinKey);
  hits_ = state->hits;
  // In a parking level, the best run so far drives beside the car.
  if (h.mode == 0) {
    if (const lp::Object* car = player_car().get()) {
      if (auto best = shelf_->best(h.mode, h.level)) {
        GhostCar::show(world_, *car, std::move(best->poses));
      }
    }
  }
  recorder_ = std::make_unique<lp::ReplayRecorder>(world_, std::move(h));
}

// Needs a recorder. A run that was left goes on the shelf but does not replace last_, so
// last_run() still gives the one finished or failed before it.
void LevelRecording::end(lp::ReplayOutcome outcome) {
  lp::Replay run = recorder_->finish(outcome, hits_, stored(world_, kCoinKey) - start_coins_,
                                     level_state_hash(world_));
  recorder_.reset();
  shelf_->save(run);
  if (outcome != lp::ReplayOutcome::kLeft) last_ = std::move(run);
}

void LevelRecording::before_frame(lp::Ticks real_dt) {
  if (recorder_) recorder_->before_frame(real_dt);
}

void LevelRecording::after_frame() {
  if (recorder_) {
    // A level left by a scene load is gone by now: its hits are those after the frame before.
    const auto state = world_.scene_loads() == loads_ ? level_run_state(world_) : std::nullopt;
    if (state) hits_ = state->hits;
    recorder_->after_frame([this] { return level_state_hash(world_); });
    // The old level is closed before start() below replaces recorder_, so a restart keeps both
    // runs. Finished is tested before failed and wins if both are set.
    if (!state) {
      end(lp::ReplayOutcome::kLeft);
    } else if (state->finished) {
      end(lp::ReplayOutcome::kFinished);
    } else if (state->failed) {
      end(lp::ReplayOutcome::kFailed);
    }
  }
  // A scene that is no level updates the count too, but start() then returns without a recorder.
  if (world_.scene_loads() != loads_) {
    loads_ = world_.scene_loads();
    start();
  }
}

void LevelRecording::note(lp::ReplayCall::Kind kind) {
  if (!recorder_) return;
  lp::ReplayCall call;
  call.kind = kind;
  recorder_->note(std::move(call));
}

}  // namespace lplate
