#include "platform/desktop/src/video_start.h"

#include <SDL.h>
#include <stdlib.h>

namespace lp {

bool start_video(std::string& error) {
  if (SDL_WasInit(SDL_INIT_VIDEO)) return true;
  setenv("LP_NUM_THREADS", std::to_string(kSoftwareRasterThreads).c_str(), 0);
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = SDL_GetError();
    return false;
  }
  return true;
}

}  // namespace lp
