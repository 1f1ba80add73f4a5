// The desktop shell: the game in an SDL2 window.
//
// A windowed session wraps the game's own session: each frame it takes the
// window's input (mouse as touch; keys and game controllers through the
// game's InputMap, platform/input/input_map.h: driving, full screen, the
// pause action as the back key), steps the game, draws it - the 3D view
// from the active camera, then the UI scaled from the 1280x720 reference screen and letterboxed to
// 16:9, then the simulated SDKs' banners, full-screen ads and consent form - and presents it. Being
// minimised or hidden sends the app to the background; losing the focus to another window does not,
// and the game hears of each (GameSession::app_event). The automation runner drives such a session
// with frames of exactly 1/60 s; play_windowed drives it on the real clock.
#pragma once

#include <filesystem>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "platform/desktop/frame_stats.h"
#include "platform/engine/game_session.h"

namespace lp {

// The file, beside the progress store, that keeps the window's place between runs.
inline constexpr const char* kWindowPlaceFile = "window.txt";

struct WindowOptions {
  int width = 1280;  // window size in screen points
  int height = 720;
  // Where its top-left corner goes on the desktop; centred when unset. When set, the place is
  // fitted to the display it opens on (src/window_place.h: fit_window_place).
  std::optional<std::pair<int, int>> position;
  std::string title = "lplate";
  bool fullscreen = false;
  // When set, play_windowed opens the window where this file (src/window_place.h) says the
  // player left it, and writes its place there as it ends (not while full screen).
  std::filesystem::path place_file;
  // Wait for the display's refresh on each present. Off for benchmarks.
  bool vsync = true;
  // When set, every frame's times are added here (by scene).
  std::shared_ptr<FrameStats> frame_stats;
  // Draw the grain of the asphalt, the grass and the pavement's slabs (ground textures:
  // about 1 to 2 ms more a frame of the 3D view's building, and more fill time).
  bool ground_grain = false;
};

// Whether a window can open here where a player sees it: SDL's video starts
// on a display (not on its offscreen or dummy driver, unless SDL_VIDEODRIVER
// names it). False with `why` set otherwise. When true, SDL's video is left
// running for the window, on the same connection to the display.
bool desktop_available(std::string& why);

// Sessions of `inner` shown in a window. Where the window cannot open, the
// inner session is returned as it is, after one error line in the log.
SessionFactory windowed_session_factory(SessionFactory inner, WindowOptions options);

// Plays the game in a window until the player closes it or the game quits.
// Frames follow the display (vsync); each passes the real time since the
// last one, a stall counting as at most kMaxFrameSeconds. Returns 0, or 1
// when the window did not open or the game could not run.
inline constexpr double kMaxFrameSeconds = 0.1;
int play_windowed(const SessionFactory& inner, const SessionConfig& config, Log& log,
                  const WindowOptions& options);

// Runs `frames` frames of exactly 1/60 s in a window as fast as they draw,
// and writes the figures to `out`: time to the first drawn frame, frame
// times (median, 99th percentile) in each scene, peak resident memory.
int bench_windowed(const SessionFactory& inner, const SessionConfig& config, Log& log,
                   WindowOptions options, int frames, std::ostream& out);

}  // namespace lp
