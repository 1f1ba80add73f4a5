// The lplate command line. CLI11 stays in command_line.cpp (slow to compile).
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace lplate {

struct CommandLine {
  bool headless = false;
  std::string script;         // --script FILE ("-" reads standard input)
  std::string replay;         // --replay FILE: play a recorded level back
  double pause_at = -1.0;     // --pause-at S: a window's playback pauses at S s of the level
  std::string screenshot;     // --screenshot FILE: saved once the playback paused there
  std::string data_dir;       // --data-dir DIR; empty: the default for the mode
  bool verbose = false;       // --verbose: echo every log line to stderr
  int bench_frames = 0;       // --bench-frames N: time N frames in a window, print the figures
  bool frame_times = false;   // --frame-times: print the window's frame times by scene at the end
  bool ground_grain = false;  // --ground-grain: draw the ground's textures; else the setting's
  bool fullscreen = false;    // --fullscreen: open the window full screen (F11 toggles it)
  int antialias = -1;         // --antialias N: the views smoothed (lp::Smoothing); -1 the setting's
  bool bindings = false;      // --bindings: print the key bindings, one line per action
  std::vector<std::string> bind;  // --bind ACTION=KEY, each in order
  bool contrast_report = false;   // --contrast-report: every screen's contrast, headless
};

// Parses argv. On --help prints the help and returns no value with
// `exit_code` 0; on an error (an empty or blank --script or --data-dir among
// them) prints one line and returns no value with `exit_code` 2.
std::optional<CommandLine> parse_command_line(int argc, char** argv, int& exit_code);

}  // namespace lplate
