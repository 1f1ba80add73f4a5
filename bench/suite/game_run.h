// GameRun: one run of the real game headless - a fresh data directory, the
// session with every class and service the app has, frames of 1/60 s.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "app/lplate_session.h"
#include "platform/engine/log.h"
#include "tests/support/scratch_dir.h"

namespace lplate::bench {

class GameRun {
 public:
  // `settings` as a script gives them before the game starts.
  explicit GameRun(std::map<std::string, std::string> settings = {});

  LplateSession& session() { return *session_; }
  lp::World& world() { return session_->world(); }
  // Runs frames until `done` holds or `max_seconds` of game time went by;
  // returns the frames run.
  long frames_until(const std::function<bool()>& done, double max_seconds);
  // From the splash to the first frame of the main menu; false if it never came.
  bool reach_menu();

 private:
  lp::test::ScratchDir dir_{"lp_suite_game"};
  lp::Log log_;
  std::unique_ptr<LplateSession> session_;
};

}  // namespace lplate::bench
