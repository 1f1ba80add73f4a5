// RunContext: what the commands of a running script share - the game
// session, its settings, the log - and the frame loop's clock.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/engine/game_session.h"
#include "platform/engine/log.h"
#include "platform/headless/src/reference.h"

namespace lp {

class Store;

class RunContext {
 public:
  // `log` is the runner's: every session writes to it, so a restart keeps it.
  RunContext(const SessionFactory& factory, SessionConfig config, Log& log);
  RunContext(const RunContext&) = delete;
  RunContext& operator=(const RunContext&) = delete;
  ~RunContext();

  // --- the game
  bool started() const { return session_ != nullptr; }
  // Starts the game: scene 0 and its start steps. False when it cannot
  // start; stop_reason() then says why.
  bool start();
  // Ends the game as the platform closes it and starts it again with the
  // same data directory and settings.
  bool restart();
  GameSession& session() { return *session_; }
  World& world() { return session_->world(); }
  // Runs one frame of 1/60 s. False when no frame ran: the game has quit or
  // stopped.
  bool frame();
  // The game asked to quit; it runs no more frames (until a restart).
  bool quit() const { return quit_; }
  // Set when the game stopped by itself (a scene that failed to load): the
  // run cannot go on.
  const std::string& stop_reason() const { return stop_reason_; }

  // --- settings
  // The one way a device or SDK setting reaches the game ("device.ram",
  // "512"): before the start it goes into the session's config, so it holds
  // from the first frame; later through GameSession::apply_setting. Either
  // way a restart keeps it.
  void setting(const std::string& key, const std::string& value);
  const SessionConfig& config() const { return config_; }
  // A window draws one frame in `frames` (GameSession::draw_every); like a
  // setting it holds from the first frame when given before the start, and
  // through a restart.
  void draw_every(int frames);

  // --- what commands read
  Log& log() { return log_; }
  // The progress store of the running game, nullptr if it has none.
  Store* store();
  Resolved resolve(const Reference& ref) { return lp::resolve(ref, world(), *session_); }

  // --- what commands report beyond passed and failed
  // Where `contrast SCREEN` sends each line it surveys, and whether that element is below its
  // ratio; unset, the lines go nowhere.
  using ContrastSink = std::function<void(const std::string& line, bool below)>;
  void set_contrast_sink(ContrastSink sink) { contrast_sink_ = std::move(sink); }
  void report_contrast(const std::string& line, bool below) {
    if (contrast_sink_) contrast_sink_(line, below);
  }

 private:
  // After a frame or a start: notes a quit or the reason the game stopped.
  bool check_running();

  const SessionFactory& factory_;
  SessionConfig config_;
  Log& log_;
  std::unique_ptr<GameSession> session_;
  bool quit_ = false;
  std::string stop_reason_;
  int draw_every_ = 1;
  ContrastSink contrast_sink_;
};

}  // namespace lp
