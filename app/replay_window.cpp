#include "app/replay_window.h"

#include <chrono>
#include <iostream>

#include "app/playback_session.h"
#include "app/replay_run.h"
#include "app/windowed_play.h"
#include "platform/desktop/desktop_shell.h"

namespace lplate {

int replay_windowed(const CommandLine& cl) {
  lp::Replay run;
  if (const int code = read_replay(cl.replay, run, std::cout); code != 0) return code;
  // The level alone says nothing worth a line (its analytics are off on purpose); --verbose
  // shows its log.
  lp::Log log;
  if (cl.verbose) log.add_sink(lp::stderr_sink(lp::LogLevel::kInfo));
  PlaybackSession* playback = nullptr;
  const lp::SessionFactory inner = [&](const lp::SessionConfig&, lp::Log& session_log) {
    auto session = std::make_unique<PlaybackSession>(run, session_log);
    playback = session.get();
    return std::unique_ptr<lp::GameSession>(std::move(session));
  };
  lp::WindowOptions window = window_options(cl);
  window.title = "lplate replay";
  const auto session = lp::windowed_session_factory(inner, window)(lp::SessionConfig{}, log);
  if (playback == nullptr || session.get() == playback) return 1;  // no window opened
  if (!playback->error().empty()) {
    std::cout << "replay: " << cl.replay << ": " << playback->error() << std::endl;
    return 2;
  }
  if (cl.pause_at >= 0.0) playback->pause_at(cl.pause_at);
  using Clock = std::chrono::steady_clock;
  auto last = Clock::now();
  while (session->running() && !session->quit_requested()) {
    const auto now = Clock::now();
    const double dt =
        std::min(std::chrono::duration<double>(now - last).count(), lp::kMaxFrameSeconds);
    last = now;
    session->frame(lp::to_ticks(dt));
    if (!cl.screenshot.empty() && playback->paused()) {
      session->frame(0);  // draws the paused picture with its bar
      if (!session->save_screenshot(cl.screenshot)) return 1;
      break;
    }
  }
  // A run that went otherwise than recorded says so, as --headless does.
  if (const auto& at = playback->player().diverged()) {
    std::cout << "replay: mode " << run.header.mode + 1 << " level " << run.header.level
              << " diverged at second " << at->second << " (frame " << at->frame + 1 << ")"
              << std::endl;
    return 3;
  }
  return 0;
}

}  // namespace lplate
