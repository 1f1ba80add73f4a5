// A windowed session presents a frame only when it shows something new, or
// when asked to; a still screen is neither drawn nor presented. Drawn with
// SDL's dummy video driver and software renderer.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <string>

#include "platform/desktop/src/windowed_session.h"
#include "tests/unit/desktop/desktop_fixture.h"

namespace lp::test {
namespace {

TEST(PresentOnChange, StillFramesAreNotPresentedUntilSomethingShownChanges) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  setenv("SDL_RENDER_DRIVER", "software", 1);  // no GL driver, whose leaks are not ours
  DesktopFixture f(R"([{"name": "Canvas", "components": [
      {"type": "Rect", "anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]}],
    "children": [{"name": "Label", "components": [
      {"type": "Rect", "size": [300, 100]}, {"type": "Text", "text": "one"}]}]}])");
  std::string error;
  auto window = Window::open(WindowOptions{}, error);
  if (!window) GTEST_SKIP() << "no offscreen window here: " << error;
  WindowedSession session(std::make_unique<WorldSession>(*f.world), std::move(window), f.log);

  const auto presented = [&] {
    session.frame(kHeadlessFrame);
    return session.last_frame().presented;
  };
  EXPECT_TRUE(presented());  // the first frame
  EXPECT_FALSE(presented());
  EXPECT_FALSE(presented());

  struct Change {
    const char* what;
    std::function<void()> apply;
  };
  const Change changes[] = {
      {"text", [&] { f.get<Text>("Canvas/Label").text = "two"; }},
      {"colour", [&] { f.get<Text>("Canvas/Label").color.g = 0.5f; }},
      {"moved", [&] { f.get<Rect>("Canvas/Label").position.x += 10.0f; }},
      {"hidden", [&] { f.at("Canvas/Label").set_active(false); }},
      {"asked for", [&] { session.request_present(); }},
  };
  for (const Change& c : changes) {
    SCOPED_TRACE(c.what);
    c.apply();
    EXPECT_TRUE(presented());
    EXPECT_FALSE(presented());
  }
  // A screenshot draws what is there, and the next still frame needs no present.
  const std::string shot = ::testing::TempDir() + "present_on_change.png";
  EXPECT_TRUE(session.save_screenshot(shot));
  EXPECT_FALSE(presented());
}

// Drawing one frame in three: the two between are stepped but neither drawn
// nor presented, however much they change; a screenshot draws its own frame,
// and a frame asked for is drawn at once.
TEST(PresentOnChange, DrawEveryNPresentsOneFrameInN) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  setenv("SDL_RENDER_DRIVER", "software", 1);
  DesktopFixture f(R"([{"name": "Canvas", "components": [
      {"type": "Rect", "anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]}],
    "children": [{"name": "Label", "components": [
      {"type": "Rect", "size": [300, 100]}, {"type": "Text", "text": "0"}]}]}])");
  std::string error;
  auto window = Window::open(WindowOptions{}, error);
  if (!window) GTEST_SKIP() << "no offscreen window here: " << error;
  WindowedSession session(std::make_unique<WorldSession>(*f.world), std::move(window), f.log);
  int shown = 0;
  // Each frame shows a new count.
  const auto presented = [&] {
    f.get<Text>("Canvas/Label").text = std::to_string(++shown);
    session.frame(kHeadlessFrame);
    return session.last_frame().presented;
  };
  EXPECT_TRUE(presented());  // the first frame
  session.draw_every(3);
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    EXPECT_FALSE(presented());
    EXPECT_FALSE(presented());
    EXPECT_TRUE(presented());
  }
  EXPECT_FALSE(presented());
  EXPECT_TRUE(session.save_screenshot(::testing::TempDir() + "draw_every.png"));
  session.request_present();
  EXPECT_TRUE(presented());
  EXPECT_FALSE(presented());
  session.draw_every(1);
  EXPECT_TRUE(presented());
  EXPECT_TRUE(presented());
}

// The frame that loads a scene leaves the picture before on screen; the new scene's first
// picture follows once the art of its sprites is made on the worker (within kHoldSeconds).
TEST(PresentOnChange, ASceneLoadsFrameShowsTheSceneBeforeAndItsFirstPictureWaitsForItsArt) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  setenv("SDL_RENDER_DRIVER", "software", 1);
  const std::string scenes[] = {
      R"({"objects": [{"name": "Canvas", "components": [
        {"type": "Rect", "anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]},
        {"type": "Image", "sprite": "splash_background"}]}]})",
      R"({"objects": [{"name": "Canvas", "components": [
        {"type": "Rect", "anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]}],
      "children": [{"name": "Panel", "components": [
        {"type": "Rect", "size": [600, 400]}, {"type": "Image", "sprite": "popup_panel"}]},
       {"name": "Logo", "components": [
        {"type": "Rect", "size": [300, 300]}, {"type": "Image", "sprite": "logo"}]}]}]})"};
  DesktopFixture f("[]");
  f.world->set_scene_builder(
      [&](World& w, int index) { return load_scene_text(w, scenes[index], "test.json"); });
  ASSERT_TRUE(f.world->load_scene_now(0));
  std::string error;
  auto window = Window::open(WindowOptions{}, error);
  if (!window) GTEST_SKIP() << "no offscreen window here: " << error;
  WindowedSession session(std::make_unique<WorldSession>(*f.world), std::move(window), f.log);
  session.frame(kHeadlessFrame);
  ASSERT_TRUE(session.last_frame().presented);

  f.world->load_scene(1);  // after this frame, as a game asks for it
  session.frame(kHeadlessFrame);
  EXPECT_FALSE(session.last_frame().presented) << "the loading frame draws nothing";
  const auto give_up = std::chrono::steady_clock::now() +
                       std::chrono::duration<double>(WindowedSession::kHoldSeconds * 20);
  do {
    session.frame(kHeadlessFrame);
  } while (!session.last_frame().presented && std::chrono::steady_clock::now() < give_up);
  EXPECT_TRUE(session.last_frame().presented) << "the new scene's first picture";
  session.frame(kHeadlessFrame);
  EXPECT_FALSE(session.last_frame().presented) << "then still, as before";
}

}  // namespace
}  // namespace lp::test
