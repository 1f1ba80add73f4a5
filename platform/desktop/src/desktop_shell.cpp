#include "platform/desktop/desktop_shell.h"

#include <sys/resource.h>

#include <algorithm>
#include <future>
#include <ostream>

#include "platform/desktop/src/frame_clock.h"
#include "platform/desktop/src/sprite_art.h"
#include "platform/desktop/src/sprite_cache.h"
#include "platform/desktop/src/video_start.h"
#include "platform/desktop/src/window.h"
#include "platform/desktop/src/window_place.h"
#include "platform/desktop/src/windowed_session.h"
#include "platform/engine/world.h"

namespace lp {

namespace {

// The game session, the UI font's lookup and its first scene's sprites are made on a worker thread
// while the window and its renderer open here: the renderer takes most of
// the start-up (loading and starting the GL driver, about 100 ms for a
// software one), the game a few ms, or tens of ms when its store's first
// write waits for a busy disk. Nothing here writes to the log meanwhile: it
// is the worker's until the game is made. Where the window does not open,
// `error` says why and `bare` gets the game made without one.
std::unique_ptr<WindowedSession> open_windowed(const SessionFactory& inner,
                                               const SessionConfig& config, Log& log,
                                               const WindowOptions& options, std::string& error,
                                               std::unique_ptr<GameSession>* bare = nullptr) {
  struct Made {
    std::unique_ptr<GameSession> game;
    UiFont font;
    std::vector<std::pair<std::string, SpriteArt>> art;
  };
  std::future<Made> made = std::async(std::launch::async, [&] {
    Made m;
    m.game = inner(config, log);
    m.font = find_ui_font();
    // The first scene's sprites, which its first picture shows: a few ms that the first
    // frame no longer spends.
    for (const std::string& name : sprite_names(m.game->world()))
      m.art.emplace_back(name, make_sprite_art(name));
    return m;
  });
  auto window = Window::open(options, error);
  Made m = made.get();
  if (!window) {
    if (bare) *bare = std::move(m.game);
    return nullptr;
  }
  return std::make_unique<WindowedSession>(std::move(m.game), std::move(window), log,
                                           std::move(m.font), options.frame_stats, options.look,
                                           std::move(m.art));
}

double ms_between(Uint64 a, Uint64 b) {
  return static_cast<double>(b - a) * 1000.0 / static_cast<double>(SDL_GetPerformanceFrequency());
}

}  // namespace

bool desktop_available(std::string& why) {
  auto set = [](const char* name) {
    const char* v = SDL_getenv(name);
    return v && *v;
  };
  // Asking SDL with no display at all only brings its drivers' complaints.
  if (!set("DISPLAY") && !set("WAYLAND_DISPLAY") && !set("SDL_VIDEODRIVER")) {
    why = "DISPLAY and WAYLAND_DISPLAY are not set";
    return false;
  }
  if (!start_video(why)) return false;
  if (!video_on_display(why)) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return false;
  }
  // Video stays up for the window (see window.h) on this connection to the
  // display. Closing it and opening another at once could meet an X server
  // that resets itself once its last client has left: the new connection
  // is refused, and SDL's video would come up on its offscreen driver.
  return true;
}

SessionFactory windowed_session_factory(SessionFactory inner, WindowOptions options) {
  return [inner = std::move(inner), options = std::move(options)](
             const SessionConfig& config, Log& log) -> std::unique_ptr<GameSession> {
    std::string error;
    std::unique_ptr<GameSession> bare;
    if (auto s = open_windowed(inner, config, log, options, error, &bare)) return s;
    log.error("window: " + error + "; the game runs without one");
    return bare;
  };
}

int play_windowed(const SessionFactory& inner, const SessionConfig& config, Log& log,
                  const WindowOptions& asked) {
  WindowOptions options = asked;
  if (!options.place_file.empty()) {
    if (const auto place = read_window_place(options.place_file)) {
      options.width = place->width;
      options.height = place->height;
      options.position = std::make_pair(place->x, place->y);
    }
  }
  std::string error;
  auto session = open_windowed(inner, config, log, options, error);
  if (!session) {
    log.error("window: " + error);
    return 1;
  }
  const Uint64 frequency = SDL_GetPerformanceFrequency();
  FrameClock clock(frequency, SDL_GetPerformanceCounter(), to_ticks(kMaxFrameSeconds));
  Uint64 frame_start = SDL_GetPerformanceCounter();
  while (session->running() && !session->quit_requested()) {
    session->frame(clock.tick(SDL_GetPerformanceCounter()));
    // With vsync the present above waited for the display, and nothing is
    // left to wait. Without it (or where a display only claims it, as a
    // virtual one may), when the game asks for fewer frames than the display
    // shows, or when the frame was still and not presented, wait out the
    // rest of the frame - or until input comes, which the next frame takes.
    const int target = session->world().time().target_frame_rate;
    const int refresh = session->window().refresh_rate();
    const int fps = target > 0 ? std::min(target, refresh) : refresh;
    const double left_ms = 1000.0 / fps - ms_between(frame_start, SDL_GetPerformanceCounter());
    if (left_ms >= 1.0) SDL_WaitEventTimeout(nullptr, static_cast<int>(left_ms));
    frame_start = SDL_GetPerformanceCounter();
  }
  const Window& window = session->window();
  if (!options.place_file.empty() && !window.fullscreen()) {
    WindowPlace place;
    window.place(place.x, place.y, place.width, place.height);
    if (!write_window_place(options.place_file, place, error)) {
      log.warning("window: its place is not kept for the next run (" + error + ")");
    }
  }
  return session->closed() || session->running() ? 0 : 1;
}

int bench_windowed(const SessionFactory& inner, const SessionConfig& config, Log& log,
                   WindowOptions options, int frames, std::ostream& out) {
  options.vsync = false;  // measure the work, not the display
  const Uint64 t0 = SDL_GetPerformanceCounter();
  std::string error;
  auto session = open_windowed(inner, config, log, options, error);
  if (!session) {
    log.error("window: " + error);
    return 1;
  }
  session->frame(kHeadlessFrame);
  const double first_ms = ms_between(t0, SDL_GetPerformanceCounter());
  FrameStats stats;
  for (int i = 1; i < frames && session->running(); ++i) {
    const int scene = session->world().scene_index();
    session->frame(kHeadlessFrame);
    stats.add(scene, session->last_frame());
  }
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  out << "first drawn frame: " << first_ms << " ms (window, game start, first frame)\n";
  stats.print(out);
  out << "peak RSS: " << static_cast<double>(usage.ru_maxrss) / 1024.0 << " MiB" << std::endl;
  return session->running() ? 0 : 1;
}

}  // namespace lp
