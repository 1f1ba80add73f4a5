// WindowPresence: the window's SDL events as the app's place before the
// player (AppEvent). Minimised or hidden is the background, as a phone's home
// button is: the SDKs hear of it. Losing the focus to another window, with
// the game still on screen, is only that: no trip to the background, so no
// app-open ad when the focus comes back.
//
// Taken once all of a frame's events are in, so that focus passed round and
// back at once (a window manager's shuffle) is no change, and a minimise
// that also takes the focus is one trip to the background.
#pragma once

#include <vector>

#include "platform/engine/game_session.h"

namespace lp {

class WindowPresence {
 public:
  // An SDL_WINDOWEVENT's `event` (SDL_WindowEventID); others change nothing.
  void on_window_event(int event);
  // What changed since the last call: a background or foreground first, then
  // a change of focus, which a window in the background has none of to tell.
  std::vector<AppEvent> settle();

 private:
  bool focused_ = true;
  bool minimised_ = false;
  bool hidden_ = false;
  bool told_background_ = false;
  bool told_focused_ = true;
};

}  // namespace lp
