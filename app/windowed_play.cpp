#include "app/windowed_play.h"

#include <cstdio>
#include <iostream>

#include "app/lplate_session.h"
#include "platform/store/data_dir.h"

namespace lplate {

lp::WindowOptions window_options(const CommandLine& cl) {
  lp::WindowOptions window;
  window.fullscreen = cl.fullscreen;
  window.ground_grain = cl.ground_grain;
  if (cl.frame_times) {
    window.vsync = false;  // measure the work, not the display
    window.frame_stats = std::make_shared<lp::FrameStats>();
  }
  return window;
}

int windowed_play(const CommandLine& cl) {
  lp::Log log;
  // The window is the game's face; the terminal hears of warnings and
  // errors, or of everything with --verbose.
  log.add_sink(lp::stderr_sink(cl.verbose ? lp::LogLevel::kInfo : lp::LogLevel::kWarning));
  lp::SessionConfig config;
  config.data_dir =
      cl.data_dir.empty() ? lp::default_data_dir() : std::filesystem::path(cl.data_dir);
  // A player at a desktop means links open in the browser.
  config.settings["device.links"] = "open";
  // The player answers the consent form by hand, in the window.
  config.settings["consent.form"] = "ask";
  lp::WindowOptions window = window_options(cl);
  // The window opens where the player left it, remembered beside the progress.
  window.place_file = config.data_dir / lp::kWindowPlaceFile;
  if (cl.bench_frames > 0) {
    return lp::bench_windowed(lplate_session_factory(), config, log, window, cl.bench_frames,
                              std::cout);
  }
  const int status = lp::play_windowed(lplate_session_factory(), config, log, window);
  if (window.frame_stats) window.frame_stats->print(std::cout);
  return status;
}

}  // namespace lplate
