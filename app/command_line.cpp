#include "app/command_line.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cstdio>
#include <limits>

#include "app/setting_groups.h"

namespace lplate {

namespace {

// A path option given an empty or blank name, as an unset variable in a shell line gives it,
// would mean what leaving the option out means: no --script plays the player's own game, no
// --data-dir uses the player's own progress, no --replay plays the game itself. Says so in one
// line instead.
bool names_a_path(const CLI::Option& option, const std::string& value, const char* needs) {
  if (option.count() == 0) return true;
  const bool blank = std::all_of(value.begin(), value.end(), [](char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
  });
  if (!blank) return true;
  std::fprintf(stderr, "lplate: %s needs %s, not %s name\n", option.get_name().c_str(), needs,
               value.empty() ? "an empty" : "a blank");
  return false;
}

}  // namespace

std::optional<CommandLine> parse_command_line(int argc, char** argv, int& exit_code) {
  CommandLine cl;
  CLI::App app{"lplate: a driving-school game"};
  app.add_flag("--headless", cl.headless, "Run without a window");
  const CLI::Option* script =
      app.add_option("--script", cl.script, "Run an automation script (- reads standard input)");
  const CLI::Option* replay =
      app.add_option("--replay", cl.replay,
                     "Play a recorded level back (replays/ beside the progress store); with "
                     "--headless re-simulate it and print its outcome");
  app.add_option("--pause-at", cl.pause_at,
                 "With --replay in a window: pause when the level reaches these seconds")
      ->check(CLI::NonNegativeNumber);
  app.add_option("--screenshot", cl.screenshot,
                 "With --replay and --pause-at: save the paused window as a PNG file and end");
  const CLI::Option* data_dir =
      app.add_option("--data-dir", cl.data_dir, "Where the progress store lives");
  app.add_flag("--verbose", cl.verbose, "Echo every log line to the terminal");
  app.add_option("--bench-frames", cl.bench_frames,
                 "Draw this many frames in a window as fast as possible and print frame times")
      ->check(CLI::Range(1, std::numeric_limits<int>::max()));
  app.add_flag(
      "--ground-grain", cl.ground_grain,
      "Draw the grain of the asphalt, grass and pavement slabs (more frame time), whatever "
      "the LookGrain setting says");
  app.add_flag("--frame-times", cl.frame_times,
               "In a window, draw without waiting for the display and print frame times by scene "
               "when the game or the script ends");
  app.add_flag("--fullscreen", cl.fullscreen, "Open the window full screen (F11 toggles it)");
  app.add_option("--antialias", cl.antialias,
                 "Smooth the edges of no 3D view (0), the garages' (1) or every one (2), whatever "
                 "the AntiAliasing setting says")
      ->check(CLI::Range(0, 2));
  app.get_option("--replay")->excludes("--script");
  app.add_flag("--bindings", cl.bindings,
               "Print the key bindings, one line per action: ACTION KEY [BUTTON]");
  app.add_option("--bind", cl.bind,
                 "Bind a key to an action, ACTION=KEY (SDL's key names: Up, \"Left Shift\", W)")
      ->allow_extra_args(false);
  app.add_flag("--contrast-report", cl.contrast_report,
               "Play every screen and panel headless and print the contrast of each text and "
               "icon against what lies behind it, SCREEN ELEMENT text|icon RATIO, then "
               "contrast: N elements, M below; exit 1 when one is below (4.5:1 for a text, 3:1 "
               "for an icon)")
      ->excludes("--script")
      ->excludes("--replay");
  app.footer(all_settings_help());
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // --help prints and ends well; any other refusal is one line and exit status 2, as for a
    // script that cannot be read (a value left out, --script= among them).
    if (e.get_exit_code() == static_cast<int>(CLI::ExitCodes::Success)) {
      exit_code = app.exit(e);
    } else {
      std::fprintf(stderr, "lplate: %s\n", e.what());
      exit_code = 2;
    }
    return std::nullopt;
  }
  if (!names_a_path(*script, cl.script, "a script file (- reads standard input)") ||
      !names_a_path(*replay, cl.replay, "a replay file") ||
      !names_a_path(*data_dir, cl.data_dir, "a directory")) {
    exit_code = 2;
    return std::nullopt;
  }
  return cl;
}

}  // namespace lplate
