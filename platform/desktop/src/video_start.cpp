/*
 * Starts SDL's video between temporary changes to the process environment; a call that finds video
 * running returns at once and changes nothing.
 */
#include "platform/desktop/src/video_start.h"

#include <SDL.h>
#include <sched.h>
#include <stdlib.h>

#include <algorithm>
#include <optional>

#include "platform/desktop/src/gl_driver_preload.h"

namespace lp {

bool start_video(std::string& error) {
  if (SDL_WasInit(SDL_INIT_VIDEO)) return true;
  cpu_set_t cpus;
  const int allowed = sched_getaffinity(0, sizeof cpus, &cpus) == 0 ? CPU_COUNT(&cpus) : 1;
  // If the affinity cannot be read, one thread is used; 40 allowed cores give 16.
  const int threads = std::clamp(allowed, 1, kSoftwareRasterThreads);
  setenv("LP_NUM_THREADS", std::to_string(threads).c_str(), 0);
  const char* compose = getenv("XCOMPOSEFILE");
  // Copied, because the setenv below may invalidate the pointer from getenv.
  const std::optional<std::string> players =
      compose ? std::optional<std::string>(compose) : std::nullopt;
  setenv("XCOMPOSEFILE", "/dev/null", 1);
  bool started = false;
  {
    // Between the settings above and the one below: the environment is not changed meanwhile.
    const GlDriverPreload driver;
    started = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
  }
  // A variable that was unset is removed again, not left empty.
  if (players) {
    setenv("XCOMPOSEFILE", players->c_str(), 1);
  } else {
    unsetenv("XCOMPOSEFILE");
  }
  if (!started) error = SDL_GetError();
  return started;
}

}  // namespace lp
