// GameWithPlayback: the game as the window, the runner and the headless player drive it,
// which for a while may be a recorded level played back in its place.
//
// The game asks through its ReplayDesk (core/replay_desk.h): the level panels' Replay for the
// run that just ended, the level map for a level's best run. At the next frame the game stands
// still where it is - its world, its scene, its panel, its store and SDKs untouched, running
// no frame - with every class-wide reference and value of its classes set aside
// (lp::Registry::set_aside), and a PlaybackSession (Use::kInGame) plays the run in its place:
// a world of its own, on a scratch store, with no ads and no analytics, recording nothing.
// Once the run has ended and stood a moment, or the player leaves it (the back key), the
// playback goes, the game's class-wide state comes back, and the game runs on from the frame
// it stood at: the player is back on the panel or the map they left.
#pragma once

#include <memory>
#include <optional>

#include "app/lplate_session.h"
#include "app/playback_session.h"
#include "platform/engine/game_session.h"
#include "platform/replay/replay.h"

namespace lplate {

class GameWithPlayback final : public lp::GameSession {
 public:
  // `game` is the game's session; the desk goes into its world.
  GameWithPlayback(std::unique_ptr<LplateSession> game, lp::Log& log);
  ~GameWithPlayback() override;

  // The playback in the game's place, nullptr while the game runs.
  PlaybackSession* playback() { return playback_.get(); }

  lp::World& world() override;
  void frame(lp::Ticks real_dt) override;
  bool running() const override;
  bool quit_requested() const override { return game_->quit_requested(); }
  // Settings are the game's, a playback's SDKs being its own.
  void apply_setting(const std::string& key, const std::string& value) override {
    game_->apply_setting(key, value);
  }
  lp::ObjectRef alias(const std::string& name) override;
  bool back() override;
  bool key(const std::string& name) override;
  void app_event(lp::AppEvent event) override;

 private:
  class Desk;
  bool ask(lp::Replay run, const std::string& what);
  void begin();
  void end();

  std::unique_ptr<LplateSession> game_;
  lp::Log& log_;
  std::optional<lp::Replay> asked_;  // a run asked for, played from the next frame
  // While a playback runs: the game's class-wide state, set aside, and the playback's log.
  std::optional<lp::Registry::SetAside> aside_;
  std::unique_ptr<lp::Log> playback_log_;
  std::unique_ptr<PlaybackSession> playback_;
};

}  // namespace lplate
