/*
 * Steps a headless session frame by frame, measuring time limits in frames of game time and not by
 * a clock.
 */
#include "bench/suite/game_run.h"

#include <utility>

#include "core/scene_index.h"

namespace lplate::bench {

GameRun::GameRun(std::map<std::string, std::string> settings) {
  log_.set_keep_limit(64);
  session_ = std::make_unique<LplateSession>(
      lp::SessionConfig{.data_dir = dir_.path(), .settings = std::move(settings)}, log_);
}

long GameRun::frames_until(const std::function<bool()>& done, double max_seconds) {
  // At 60 frames per second a limit of 5.0 s allows 300 frames; `done` is tested before each, so a
  // condition already true runs none.
  const auto limit = static_cast<long>(max_seconds * 60.0);
  long frames = 0;
  while (frames < limit && !done()) {
    session_->frame(lp::kHeadlessFrame);
    ++frames;
  }
  return frames;
}

bool GameRun::reach_menu() {
  frames_until([&] { return world().scene_index() == kMenuScene; }, 30.0);
  if (world().scene_index() != kMenuScene) return false;
  session_->frame(lp::kHeadlessFrame);
  return true;
}

}  // namespace lplate::bench
