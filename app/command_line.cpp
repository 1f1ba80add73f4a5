#include "app/command_line.h"

#include <CLI/CLI.hpp>

#include "core/player_settings.h"

namespace lplate {

std::optional<CommandLine> parse_command_line(int argc, char** argv, int& exit_code) {
  CommandLine cl;
  CLI::App app{"lplate: a driving-school game"};
  app.add_flag("--headless", cl.headless, "Run without a window");
  app.add_option("--script", cl.script, "Run an automation script (- reads standard input)");
  app.add_option("--data-dir", cl.data_dir, "Where the progress store lives");
  app.add_flag("--verbose", cl.verbose, "Echo every log line to the terminal");
  app.add_option("--bench-frames", cl.bench_frames,
                 "Draw this many frames in a window as fast as possible and print frame times")
      ->check(CLI::PositiveNumber);
  app.add_flag("--frame-times", cl.frame_times,
               "In a window, draw without waiting for the display and print frame times by scene "
               "when the game or the script ends");
  app.add_flag("--fullscreen", cl.fullscreen, "Open the window full screen (F11 toggles it)");
  app.add_flag("--bindings", cl.bindings,
               "Print the key bindings, one line per action: ACTION KEY [BUTTON]");
  app.add_option("--bind", cl.bind,
                 "Bind a key to an action, ACTION=KEY (SDL's key names: Up, \"Left Shift\", W)")
      ->allow_extra_args(false);
  app.footer("Settings, kept in the progress store and changed in the game's Settings:\n" +
             settings_help());
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    exit_code = app.exit(e);
    return std::nullopt;
  }
  return cl;
}

}  // namespace lplate
