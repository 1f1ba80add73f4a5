// Window: the game's SDL window and renderer.
//
// Opening the first window starts SDL's video (and only that: sound comes
// with the audio output, game controllers with driving input). Video stays
// up until the process ends, and a restarted game opens a fresh window on
// it: stopping it would unload the X11 and GL libraries, after which the
// memory they keep could no longer be told from leaks of the game's own.
#pragma once

#include <SDL.h>

#include <memory>
#include <string>

#include "platform/desktop/desktop_shell.h"
#include "platform/desktop/src/sdl_handles.h"
#include "platform/desktop/src/window_place.h"

namespace lp {

// With SDL's video started: false, with `why` set, when it runs on a driver
// that draws into memory (offscreen, dummy), which SDL falls back on where
// no display answers; such a window is seen by no one and gets no input.
// True there too when SDL_VIDEODRIVER asked for that driver.
bool video_on_display(std::string& why);

class Window {
 public:
  // nullptr, with `error` set, when there is no display (video_on_display)
  // or SDL refuses.
  static std::unique_ptr<Window> open(const WindowOptions& options, std::string& error);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  SDL_Window* sdl() const { return window_.get(); }
  SDL_Renderer* renderer() const { return renderer_.get(); }
  // Full screen at the desktop's own resolution, or back at the size and place the window had
  // before (its opening place, when it opened full screen).
  void toggle_fullscreen();
  bool fullscreen() const;
  // Its top-left corner on the desktop and its size, screen points.
  void place(int& x, int& y, int& w, int& h) const;
  // The drawable size in pixels, and window coordinates (mouse events) to pixels.
  void output_size(int& w, int& h) const;
  float pixels_per_point() const;
  // The display's refresh rate in Hz (60 when unknown).
  int refresh_rate() const;
  bool vsync() const { return vsync_; }

 private:
  Window() = default;
  WindowHandle window_;
  RendererHandle renderer_;
  bool vsync_ = false;
  WindowPlace windowed_;  // where leaving full screen puts it
};

}  // namespace lp
