// LplateSession: one run of the game - its classes, scenes, store and
// platform services - built for the headless runner, the headless player
// and the desktop shell alike.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>

#include "platform/engine/game_session.h"
#include "platform/engine/registry.h"
#include "platform/engine/world.h"

namespace lp {
class Store;
struct Replay;
}  // namespace lp

namespace lplate {

class LevelRecording;

// Where the scene files are: $LPLATE_ASSETS if set, else the assets folder
// beside the executable, else the installed one (../share/lplate/assets
// from the executable), else the source tree's.
std::filesystem::path assets_dir();

class LplateSession final : public lp::GameSession {
 public:
  // Opens the store in config.data_dir, unless `store` is one already open.
  // `more_classes` adds classes of a test's own to the game's, before the
  // first scene loads. Records every level played into replays/ in the data
  // directory unless `record` is false (a replay being played back).
  LplateSession(const lp::SessionConfig& config, lp::Log& log,
                std::shared_ptr<lp::Store> store = nullptr,
                const std::function<void(lp::Registry&)>& more_classes = {}, bool record = true);
  ~LplateSession() override;

  lp::World& world() override { return *world_; }
  void frame(lp::Ticks real_dt) override;
  bool running() const override;
  bool quit_requested() const override;
  void apply_setting(const std::string& key, const std::string& value) override;
  lp::ObjectRef alias(const std::string& name) override;
  bool back() override;
  // Leaving (the background, or the window's focus lost) pauses a running
  // level; coming back leaves it paused, for the player to resume.
  void app_event(lp::AppEvent event) override;

  const lp::Registry& registry() const { return registry_; }
  // The level run that ended last in this session, finished or failed; nullptr before one
  // has, or when the session records nothing.
  const lp::Replay* last_run() const;

 private:
  lp::Log& log_;
  lp::Registry registry_;
  std::shared_ptr<lp::Store> store_;
  std::unique_ptr<lp::World> world_;
  std::unique_ptr<LevelRecording> recording_;
};

// Sessions of the game, each able to play a recorded level back in its place
// (GameWithPlayback); with `store`, each plays on that open store instead of opening its own.
lp::SessionFactory lplate_session_factory(std::shared_ptr<lp::Store> store = nullptr);

}  // namespace lplate
