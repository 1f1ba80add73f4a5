#include "app/command_line.h"

#include <CLI/CLI.hpp>

namespace lplate {

std::optional<CommandLine> parse_command_line(int argc, char** argv, int& exit_code) {
  CommandLine cl;
  CLI::App app{"lplate: a driving-school game"};
  app.add_flag("--headless", cl.headless, "Run without a window");
  app.add_option("--script", cl.script, "Run an automation script (- reads standard input)");
  app.add_option("--replay", cl.replay,
                 "Play a recorded level back (replays/ beside the progress store); with "
                 "--headless re-simulate it and print its outcome");
  app.add_option("--pause-at", cl.pause_at,
                 "With --replay in a window: pause when the level reaches these seconds")
      ->check(CLI::NonNegativeNumber);
  app.add_option("--screenshot", cl.screenshot,
                 "With --replay and --pause-at: save the paused window as a PNG file and end");
  app.add_option("--data-dir", cl.data_dir, "Where the progress store lives");
  app.add_flag("--verbose", cl.verbose, "Echo every log line to the terminal");
  app.add_option("--bench-frames", cl.bench_frames,
                 "Draw this many frames in a window as fast as possible and print frame times")
      ->check(CLI::PositiveNumber);
  app.add_flag("--frame-times", cl.frame_times,
               "In a window, draw without waiting for the display and print frame times by scene "
               "when the game or the script ends");
  app.add_flag("--fullscreen", cl.fullscreen, "Open the window full screen (F11 toggles it)");
  app.get_option("--replay")->excludes("--script");
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    exit_code = app.exit(e);
    return std::nullopt;
  }
  return cl;
}

}  // namespace lplate
