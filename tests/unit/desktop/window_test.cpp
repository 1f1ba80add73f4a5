#include "platform/desktop/src/window.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "tests/unit/desktop/desktop_fixture.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace lp::test {
namespace {

// SDL's video start opens a D-Bus connection whose memory D-Bus keeps until
// the process ends; it is no leak of ours.
struct LeaksOfSystemLibraries {
#if defined(__SANITIZE_ADDRESS__)
  __lsan::ScopedDisabler off;
#endif
};

// Sets an environment variable (or clears it, for nullopt) for one test.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value) {
      setenv(name, value->c_str(), 1);
    } else {
      unsetenv(name);
    }
  }
  ~ScopedEnv() {
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  const char* name_;
  std::optional<std::string> old_;
};

// Where the display does not answer (no server there, or an X server in
// the middle of a reset), SDL's video still starts, on a driver that draws
// into memory: a window there would be played in by no one, every click of
// the player or of a test harness lost. The shell says so instead.
TEST(Window, DoesNotOpenWhereNoDisplayAnswers) {
  ASSERT_FALSE(SDL_WasInit(SDL_INIT_VIDEO));
  const ScopedEnv display("DISPLAY", ":65001");  // no X server listens there
  const ScopedEnv wayland("WAYLAND_DISPLAY", std::nullopt);
  const ScopedEnv driver("SDL_VIDEODRIVER", std::nullopt);
  const LeaksOfSystemLibraries dbus;

  std::string why;
  EXPECT_FALSE(desktop_available(why));
  EXPECT_FALSE(why.empty());
  std::string error;
  EXPECT_EQ(Window::open(WindowOptions{}, error), nullptr);
  EXPECT_FALSE(error.empty());
  // Neither leaves SDL's video running on the driver it refused.
  EXPECT_FALSE(SDL_WasInit(SDL_INIT_VIDEO));
}

// The game is made while the window opens; where the window does not open,
// that same game runs without one: it is not made a second time (its
// start-up would run twice on one store). Starting video leaves the
// player's compose file setting as it was, set or not.
TEST(Window, WithoutADisplayTheGameMadeMeanwhileRunsAsItIs) {
  const ScopedEnv display("DISPLAY", ":65001");  // no X server listens there
  const ScopedEnv wayland("WAYLAND_DISPLAY", std::nullopt);
  const ScopedEnv driver("SDL_VIDEODRIVER", std::nullopt);
  const LeaksOfSystemLibraries dbus;
  for (const std::optional<std::string>& compose :
       {std::optional<std::string>("/home/player/.XCompose"), std::optional<std::string>()}) {
    const ScopedEnv players("XCOMPOSEFILE", compose);
    DesktopFixture f("[]");
    int made = 0;
    GameSession* game = nullptr;
    const SessionFactory factory = windowed_session_factory(
        [&](const SessionConfig&, Log&) -> std::unique_ptr<GameSession> {
          ++made;
          auto s = std::make_unique<WorldSession>(*f.world);
          game = s.get();
          return s;
        },
        WindowOptions{});
    Log log;
    const std::unique_ptr<GameSession> session = factory(SessionConfig{}, log);
    EXPECT_EQ(made, 1);
    EXPECT_EQ(session.get(), game);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].text.rfind("window: ", 0), 0u) << log.lines()[0].text;
    const char* after = std::getenv("XCOMPOSEFILE");
    EXPECT_EQ(after ? std::optional<std::string>(after) : std::nullopt, compose);
    EXPECT_FALSE(SDL_WasInit(SDL_INIT_VIDEO));
  }
}

}  // namespace
}  // namespace lp::test
