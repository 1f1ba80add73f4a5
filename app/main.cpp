// lplate: the desktop game, the headless player and the automation runner.
#include <cstdio>
#include <iostream>

#include "app/command_line.h"
#include "app/headless_play.h"
#include "app/lplate_session.h"
#include "platform/headless/runner.h"

int main(int argc, char** argv) {
  int exit_code = 0;
  auto cl = lplate::parse_command_line(argc, argv, exit_code);
  if (!cl) return exit_code;

  if (!cl->script.empty()) {
    lp::RunnerOptions options;
    options.script = cl->script;
    options.data_dir = cl->data_dir;
    options.windowed = !cl->headless;
    return lp::run_script(options, lplate::lplate_session_factory(), std::cout);
  }
  if (!cl->headless) {
    std::fprintf(stderr, "lplate: this build has no window yet; playing headless\n");
  }
  return lplate::headless_play(*cl);
}
