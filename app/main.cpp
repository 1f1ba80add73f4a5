// lplate: the desktop game, the headless player and the automation runner.
#include <malloc.h>

#include <cstdio>
#include <iostream>
#include <string>

#include "app/bindings_command.h"
#include "app/command_line.h"
#include "app/contrast_report.h"
#include "app/headless_play.h"
#include "app/lplate_session.h"
#include "app/replay_run.h"
#include "platform/headless/runner.h"

#ifdef LPLATE_DESKTOP
#include "app/replay_window.h"
#include "app/windowed_play.h"
#include "platform/desktop/desktop_shell.h"
#endif

namespace {

// Whether this run gets a window: asked for (no --headless), built in, and
// a display to open it on. Says in one line why not when it was asked for.
bool use_window(const lplate::CommandLine& cl) {
  if (cl.headless) return false;
#ifdef LPLATE_DESKTOP
  std::string why;
  if (lp::desktop_available(why)) return true;
  std::fprintf(stderr, "lplate: no display to open a window on (%s); running headless\n",
               why.c_str());
#else
  std::fprintf(stderr, "lplate: this build has no desktop shell; running headless\n");
#endif
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  // Blocks of 128 KiB and more (a scene file's text, a synthesised clip, the GL driver's buffers)
  // get mappings of their own, given back when freed, and the heap gives back free memory above
  // its top 128 KiB. These are glibc's first values; left to itself it raises both as such
  // blocks come and go, and a windowed level run then kept about 4 MB it had freed.
  mallopt(M_MMAP_THRESHOLD, 128 * 1024);
  mallopt(M_TRIM_THRESHOLD, 128 * 1024);
  int exit_code = 0;
  auto cl = lplate::parse_command_line(argc, argv, exit_code);
  if (!cl) return exit_code;
  if (cl->bindings || !cl->bind.empty()) return lplate::bindings_command(*cl, std::cout, std::cerr);
  if (cl->contrast_report) return lplate::contrast_report(std::cout, std::cerr);
  if (cl->bench_frames > 0 && (cl->headless || !cl->script.empty())) {
    std::fprintf(stderr,
                 "lplate: --bench-frames draws in a window: not with --headless or --script\n");
    return 2;
  }
  const bool windowed = use_window(*cl);
  if (!cl->replay.empty()) {
#ifdef LPLATE_DESKTOP
    if (windowed) return lplate::replay_windowed(*cl);
#endif
    return lplate::replay_headless(cl->replay, std::cout);
  }
  if (cl->frame_times && !windowed) {
    std::fprintf(stderr, "lplate: --frame-times needs a window\n");
    return 2;
  }

  if (!cl->script.empty()) {
    lp::RunnerOptions options;
    options.script = cl->script;
    options.data_dir = cl->data_dir;
    options.windowed = windowed;
    // Standard output is the script's results alone; the log goes to
    // standard error: warnings and errors (a store that cannot save), or
    // every line with --verbose.
    options.log_sink = lp::stderr_sink(cl->verbose ? lp::LogLevel::kInfo : lp::LogLevel::kWarning);
    lp::SessionFactory factory = lplate::lplate_session_factory();
#ifdef LPLATE_DESKTOP
    lp::WindowOptions window = lplate::window_options(*cl);
    if (windowed) factory = lp::windowed_session_factory(std::move(factory), window);
    const int status = lp::run_script(options, factory, std::cout);
    if (window.frame_stats) window.frame_stats->print(std::cout);
    return status;
#else
    return lp::run_script(options, factory, std::cout);
#endif
  }
#ifdef LPLATE_DESKTOP
  if (windowed) return lplate::windowed_play(*cl);
#endif
  if (cl->bench_frames > 0) {
    std::fprintf(stderr, "lplate: --bench-frames needs a window\n");
    return 2;
  }
  return lplate::headless_play(*cl);
}
