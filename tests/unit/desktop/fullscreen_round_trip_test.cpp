// The window's saved place in a real window on an X server (the window test
// label runs this under Xvfb, 1280x720, no window manager): the window opens
// at its saved place fitted to the display, after fullscreen and back it is
// at that place again, however large the saved one was, and the place it
// leaves for the next run is the fitted one.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "platform/desktop/src/window.h"
#include "platform/desktop/src/window_place.h"
#include "tests/unit/desktop/desktop_fixture.h"

namespace lp::test {
namespace {

// The window system answers in its own time: events are taken until `done`
// holds, for at most two seconds.
bool settles(const std::function<bool()>& done) {
  const Uint32 start = SDL_GetTicks();
  while (SDL_GetTicks() - start < 2000) {
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    if (done()) return true;
    SDL_Delay(10);
  }
  return done();
}

WindowPlace place_of(const Window& window) {
  WindowPlace p;
  window.place(p.x, p.y, p.width, p.height);
  return p;
}

TEST(FullscreenRoundTrip, TheWindowComesBackToItsFittedPlace) {
  struct Case {
    const char* what;
    WindowPlace saved, opens;
  };
  const Case cases[] = {
      {"the largest a file holds", {0, 0, 16384, 16384}, {0, 0, 1280, 720}},
      {"wider than the display", {-3000, 200, 16384, 400}, {0, 200, 1280, 400}},
      {"taller, and off its foot", {300, 600, 700, 2000}, {300, 0, 700, 720}},
      {"a small one aside", {100, 60, 900, 500}, {100, 60, 900, 500}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WindowOptions options;
    options.width = c.saved.width;
    options.height = c.saved.height;
    options.position = std::make_pair(c.saved.x, c.saved.y);
    std::string error;
    const auto window = Window::open(options, error);
    ASSERT_TRUE(window) << error;
    EXPECT_TRUE(settles([&] { return place_of(*window) == c.opens; }))
        << format_window_place(place_of(*window));
    window->toggle_fullscreen();
    EXPECT_TRUE(settles([&] { return window->fullscreen(); }));
    window->toggle_fullscreen();
    EXPECT_TRUE(settles([&] { return !window->fullscreen() && place_of(*window) == c.opens; }))
        << format_window_place(place_of(*window));
  }
}

// A game that asks the window to close after its first frame, as a player would.
class ClosingSession final : public GameSession {
 public:
  explicit ClosingSession(World& world) : world_(world) {}
  World& world() override { return world_; }
  void frame(Ticks real_dt) override {
    world_.step_frame(real_dt);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
  }
  bool running() const override { return true; }
  bool quit_requested() const override { return false; }
  void apply_setting(const std::string&, const std::string&) override {}
  ObjectRef alias(const std::string&) override { return {}; }

 private:
  World& world_;
};

TEST(FullscreenRoundTrip, TheFittedPlaceIsWhatIsKeptForTheNextRun) {
  const auto dir = std::filesystem::temp_directory_path() /
                   ("lplate-window-keep-test-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  WindowOptions options;
  options.place_file = dir / kWindowPlaceFile;
  std::string error;
  ASSERT_TRUE(write_window_place(options.place_file, {0, 0, 16384, 16384}, error)) << error;
  DesktopFixture f("[]");
  const SessionFactory game = [&](const SessionConfig&, Log&) -> std::unique_ptr<GameSession> {
    return std::make_unique<ClosingSession>(*f.world);
  };
  EXPECT_EQ(play_windowed(game, SessionConfig{}, f.log, options), 0);
  EXPECT_EQ(read_window_place(options.place_file), (WindowPlace{0, 0, 1280, 720}));
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace lp::test
