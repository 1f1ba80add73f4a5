// The window's events as the game and the ads SDK hear of them: minimised or
// hidden is the app in the background, which the SDK hears of; another
// window taking the focus is the game's alone, so its return brings no
// app-open ad. Through a windowed session on SDL's dummy video driver, the
// events pushed as the window system sends them, each row one frame's worth.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <vector>

#include "platform/desktop/src/windowed_session.h"
#include "platform/sdk/ads/ads_sdk.h"
#include "platform/sdk/ads/mobile_ads.h"
#include "tests/unit/desktop/desktop_fixture.h"

namespace lp::test {
namespace {

TEST(WindowEvents, MinimisedOrHiddenIsTheBackgroundALostFocusOnlyTheGames) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  setenv("SDL_RENDER_DRIVER", "software", 1);
  DesktopFixture f("[]");
  install_ads_sdk(*f.world, {});
  std::string error;
  auto window = Window::open(WindowOptions{}, error);
  if (!window) GTEST_SKIP() << "no offscreen window here: " << error;
  const Uint32 id = SDL_GetWindowID(window->sdl());
  auto inner = std::make_unique<WorldSession>(*f.world);
  WorldSession& game = *inner;
  WindowedSession session(std::move(inner), std::move(window), f.log);
  session.frame(kHeadlessFrame);  // the window's own events as it opens
  ASSERT_TRUE(game.app_events.empty());
  const MobileAds& ads = f.world->service<MobileAds>();

  using E = AppEvent;
  const AppState fg = AppState::kForeground, bg = AppState::kBackground;
  struct Row {
    const char* what;
    std::vector<SDL_WindowEventID> sent;
    std::vector<AppEvent> heard;
    AppState sdk;
  };
  const Row rows[] = {
      {"another window focused", {SDL_WINDOWEVENT_FOCUS_LOST}, {E::kFocusLost}, fg},
      {"focused again", {SDL_WINDOWEVENT_FOCUS_GAINED}, {E::kFocusGained}, fg},
      {"focus passed round and back",
       {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_GAINED},
       {},
       fg},
      {"minimised, the focus with it",
       {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_MINIMIZED},
       {E::kBackground},
       bg},
      {"restored and focused",
       {SDL_WINDOWEVENT_RESTORED, SDL_WINDOWEVENT_FOCUS_GAINED},
       {E::kForeground, E::kFocusGained},
       fg},
      {"focus lost first", {SDL_WINDOWEVENT_FOCUS_LOST}, {E::kFocusLost}, fg},
      {"then hidden", {SDL_WINDOWEVENT_HIDDEN}, {E::kBackground}, bg},
      {"focused while hidden", {SDL_WINDOWEVENT_FOCUS_GAINED}, {}, bg},
      {"shown, focused", {SDL_WINDOWEVENT_SHOWN}, {E::kForeground, E::kFocusGained}, fg},
      {"minimised, keeping the focus", {SDL_WINDOWEVENT_MINIMIZED}, {E::kBackground}, bg},
      {"maximised from the task bar",
       {SDL_WINDOWEVENT_MAXIMIZED},
       {E::kForeground, E::kFocusGained},
       fg},
      {"moved and resized", {SDL_WINDOWEVENT_MOVED, SDL_WINDOWEVENT_SIZE_CHANGED}, {}, fg},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    for (const SDL_WindowEventID event : row.sent) {
      SDL_Event e{};
      e.type = SDL_WINDOWEVENT;
      e.window.windowID = id;
      e.window.event = static_cast<Uint8>(event);
      ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    }
    game.app_events.clear();
    session.frame(kHeadlessFrame);
    EXPECT_EQ(game.app_events, row.heard);
    EXPECT_EQ(ads.app_state(), row.sdk);
  }
}

}  // namespace
}  // namespace lp::test
