#include "app/game_with_playback.h"

#include <string>

#include "app/replay_run.h"
#include "core/replay_desk.h"
#include "platform/replay/replay_shelf.h"

namespace lplate {

class GameWithPlayback::Desk final : public ReplayDesk {
 public:
  explicit Desk(GameWithPlayback& host) : host_(host) {}

  bool play_last_run() override {
    const lp::Replay* run = host_.game_->last_run();
    if (run == nullptr) {
      host_.log_.warning("Replay: no level run has ended in this game to play");
      return false;
    }
    return host_.ask(*run, "the run that just ended");
  }

  bool play_best_run(int mode, int level) override {
    const std::string what =
        "the best run of mode " + std::to_string(mode + 1) + " level " + std::to_string(level);
    const auto* shelf = host_.game_->world().find_service<lp::ReplayShelf>();
    auto best = shelf ? shelf->best(mode, level) : std::nullopt;
    if (!best) {
      host_.log_.warning("Replay: there is no " + what + " to play");
      return false;
    }
    return host_.ask(std::move(*best), what);
  }

  bool can_play(const lp::Replay& run) const override {
    std::string why;
    return playable(run, why);
  }

 private:
  GameWithPlayback& host_;
};

GameWithPlayback::GameWithPlayback(std::unique_ptr<LplateSession> game, lp::Log& log)
    : game_(std::move(game)), log_(log) {
  game_->world().add_service<ReplayDesk>(std::make_shared<Desk>(*this));
}

GameWithPlayback::~GameWithPlayback() {
  // The playback ends (clearing the class-wide references as a game run does) before the
  // game's come back and the game ends with them.
  playback_.reset();
  playback_log_.reset();
  aside_.reset();
  game_.reset();
}

bool GameWithPlayback::ask(lp::Replay run, const std::string& what) {
  std::string why;
  if (!playable(run, why)) {
    log_.warning("Replay: " + what + " cannot be played: " + why);
    return false;
  }
  log_.info("Replay: " + what);
  asked_ = std::move(run);
  return true;
}

void GameWithPlayback::begin() {
  lp::Replay run = std::move(*asked_);
  asked_.reset();
  aside_.emplace(game_->registry().set_aside());
  // The level's own lines (its analytics unavailable on purpose, its seat belt) are no news
  // of the game, as `lplate --replay` keeps them to itself.
  playback_log_ = std::make_unique<lp::Log>();
  playback_ = std::make_unique<PlaybackSession>(std::move(run), *playback_log_,
                                                PlaybackSession::Use::kInGame);
  if (!playback_->error().empty()) {
    log_.warning("Replay: " + playback_->error());
    end();
  }
}

void GameWithPlayback::end() {
  playback_.reset();
  playback_log_.reset();
  aside_.reset();
  log_.info("Replay: back to the game");
}

lp::World& GameWithPlayback::world() {
  return playback_ ? playback_->world() : game_->world();
}

void GameWithPlayback::frame(lp::Ticks real_dt) {
  // Asked for in a click of the frame before, or between frames: never from inside the
  // game's own frame, whose world must stand whole while the playback runs.
  if (asked_) begin();
  if (playback_) {
    playback_->frame(real_dt);
    if (playback_->over() || !playback_->running()) end();
    return;
  }
  game_->frame(real_dt);
}

bool GameWithPlayback::running() const {
  return game_->running();
}

lp::ObjectRef GameWithPlayback::alias(const std::string& name) {
  return playback_ ? playback_->alias(name) : game_->alias(name);
}

bool GameWithPlayback::back() {
  return playback_ ? playback_->back() : game_->back();
}

bool GameWithPlayback::key(const std::string& name) {
  return playback_ ? playback_->key(name) : game_->key(name);
}

void GameWithPlayback::app_event(lp::AppEvent event) {
  // The game hears of nothing while it stands still; a playback records nothing of it.
  if (!playback_) game_->app_event(event);
}

}  // namespace lplate
