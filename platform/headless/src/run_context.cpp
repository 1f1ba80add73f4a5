/*
 * Keeps the one game session a script works on, and records how it ended: a quit flag, or a text
 * saying why it stopped. Starting a session and running a frame both finish in check_running(),
 * and once either state is set frame() runs nothing more. Settings and the drawing rate are stored
 * here as well as handed to a live session, so the next session begins with them.
 */
#include "platform/headless/src/run_context.h"

#include <exception>

#include "platform/store/store.h"

namespace lp {

RunContext::RunContext(const SessionFactory& factory, SessionConfig config, Log& log)
    : factory_(factory), config_(std::move(config)), log_(log) {}

RunContext::~RunContext() = default;

bool RunContext::start() {
  quit_ = false;
  try {
    session_ = factory_(config_, log_);
  } catch (const std::exception& e) {
    stop_reason_ = std::string("the game could not start: ") + e.what();
    return false;
  }
  if (!session_) {
    stop_reason_ = "the game could not start";
    return false;
  }
  session_->draw_every(draw_every_);
  return check_running();
}

bool RunContext::restart() {
  // The old session is destroyed before the factory makes its successor, so the two never share
  // the data directory.
  session_.reset();
  return start();
}

bool RunContext::frame() {
  if (!session_ || quit_ || !stop_reason_.empty()) return false;
  if (session_->quit_requested()) {  // asked for by a call between frames
    quit_ = true;
    return false;
  }
  session_->frame(kHeadlessFrame);
  return check_running();
}

// A requested quit wins over a stop. Otherwise the newest error line in the log is appended to the
// reason.
bool RunContext::check_running() {
  if (session_->running() && !session_->quit_requested()) return true;
  if (session_->quit_requested()) {
    quit_ = true;
    return false;
  }
  World& w = world();
  std::string last_error;
  const auto& lines = log_.lines();
  for (auto it = lines.rbegin(); it != lines.rend(); ++it) {
    if (it->level == LogLevel::kError) {
      last_error = it->text;
      break;
    }
  }
  stop_reason_ = w.scene_failed() ? "scene " + std::to_string(w.scene_index()) + " failed to load"
                                  : std::string("the game stopped");
  if (!last_error.empty()) stop_reason_ += ": " + last_error;
  return false;
}

void RunContext::setting(const std::string& key, const std::string& value) {
  config_.settings[key] = value;
  if (session_) session_->apply_setting(key, value);
}

void RunContext::draw_every(int frames) {
  draw_every_ = frames;
  if (session_) session_->draw_every(frames);
}

Store* RunContext::store() {
  return session_ ? world().find_service<Store>() : nullptr;
}

}  // namespace lp
