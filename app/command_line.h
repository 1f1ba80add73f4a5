// The lplate command line. CLI11 stays in command_line.cpp (slow to compile).
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace lplate {

struct CommandLine {
  bool headless = false;
  std::string script;        // --script FILE ("-" reads standard input)
  std::string data_dir;      // --data-dir DIR; empty: the default for the mode
  bool verbose = false;      // --verbose: echo every log line to stderr
  int bench_frames = 0;      // --bench-frames N: time N frames in a window, print the figures
  bool frame_times = false;  // --frame-times: print the window's frame times by scene at the end
  bool fullscreen = false;   // --fullscreen: open the window full screen (F11 toggles it)
  bool bindings = false;     // --bindings: print the key bindings, one line per action
  std::vector<std::string> bind;  // --bind ACTION=KEY, each in order
};

// Parses argv; on --help or an error prints what CLI11 prints and returns
// the exit status in `exit_code` with no value.
std::optional<CommandLine> parse_command_line(int argc, char** argv, int& exit_code);

}  // namespace lplate
