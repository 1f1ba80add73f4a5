/*
 * Window events only update flags; settle() then compares the state they add up to with what it
 * last reported and returns the differences.
 */
#include "platform/desktop/src/window_presence.h"

#include <SDL.h>

namespace lp {

void WindowPresence::on_window_event(int event) {
  switch (event) {
    case SDL_WINDOWEVENT_FOCUS_LOST:
      focused_ = false;
      break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      focused_ = true;
      break;
    case SDL_WINDOWEVENT_MINIMIZED:
      minimised_ = true;
      break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
      minimised_ = false;
      break;
    case SDL_WINDOWEVENT_HIDDEN:
      hidden_ = true;
      break;
    case SDL_WINDOWEVENT_SHOWN:
      hidden_ = false;
      // Showing the window also ends a minimise, so no separate restore event is needed.
      minimised_ = false;
      break;
    default:
      break;
  }
}

std::vector<AppEvent> WindowPresence::settle() {
  std::vector<AppEvent> events;
  const bool background = minimised_ || hidden_;
  if (background != told_background_) {
    told_background_ = background;
    events.push_back(background ? AppEvent::kBackground : AppEvent::kForeground);
  }
  const bool focused = focused_ && !background;
  if (focused != told_focused_) {
    // Recorded even when the background keeps it unsent. After a minimise that took the focus,
    // returning with it gives kForeground, then kFocusGained.
    told_focused_ = focused;
    if (!background) events.push_back(focused ? AppEvent::kFocusGained : AppEvent::kFocusLost);
  }
  return events;
}

}  // namespace lp
