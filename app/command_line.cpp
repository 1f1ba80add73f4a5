#include "app/command_line.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cstdio>
#include <limits>

namespace lplate {

namespace {

// A path option given an empty or blank name, as an unset variable in a shell line gives it,
// would mean what leaving the option out means: no --script plays the player's own game, no
// --data-dir uses the player's own progress. Says so in one line instead.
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
  const CLI::Option* data_dir =
      app.add_option("--data-dir", cl.data_dir, "Where the progress store lives");
  app.add_flag("--verbose", cl.verbose, "Echo every log line to the terminal");
  app.add_option("--bench-frames", cl.bench_frames,
                 "Draw this many frames in a window as fast as possible and print frame times")
      ->check(CLI::Range(1, std::numeric_limits<int>::max()));
  app.add_flag("--frame-times", cl.frame_times,
               "In a window, draw without waiting for the display and print frame times by scene "
               "when the game or the script ends");
  app.add_flag("--fullscreen", cl.fullscreen, "Open the window full screen (F11 toggles it)");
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
      !names_a_path(*data_dir, cl.data_dir, "a directory")) {
    exit_code = 2;
    return std::nullopt;
  }
  return cl;
}

}  // namespace lplate
