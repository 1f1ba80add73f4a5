// The window's place kept between runs: what a file must hold to be taken, a round trip, and
// the fit to the display it opens on.
#include "platform/desktop/src/window_place.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "tests/unit/desktop/desktop_fixture.h"

namespace lp::test {
namespace {

TEST(WindowPlace, OnlyFourWholeNumbersInRangeAreTaken) {
  const std::pair<const char*, std::optional<WindowPlace>> cases[] = {
      {"100 50 1280 720\n", WindowPlace{100, 50, 1280, 720}},
      {"-1800 0 320 180000", std::nullopt},                  // taller than any screen
      {"-1800 0 640 360", WindowPlace{-1800, 0, 640, 360}},  // on a display to the left
      {"0 0 200 720", std::nullopt},                         // smaller than the window may be
      {"0 0 1280", std::nullopt},
      {"0 0 1280 720 9", std::nullopt},
      {"0 0 1280.5 720", std::nullopt},
      {"x 0 1280 720", std::nullopt},
      {"999999999999 0 1280 720", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& [text, place] : cases) EXPECT_EQ(parse_window_place(text), place) << text;
}

// A saved place fitted to the display it opens on. Three displays side by side: the main one
// with a panel along its foot, one to its right, one to its left with a panel along its top.
TEST(WindowPlace, ASavedPlaceIsFittedToTheDisplayThatHoldsMostOfIt) {
  const std::vector<DisplayArea> desk = {
      {{0, 0, 1920, 1080}, {0, 0, 1920, 1050}},
      {{1920, 0, 1280, 1024}, {1920, 0, 1280, 1024}},
      {{-1280, 0, 1280, 720}, {-1280, 27, 1280, 693}},
  };
  const std::vector<DisplayArea> tiny = {{{0, 0, 600, 320}, {0, 0, 600, 320}}};
  struct Case {
    const char* what;
    const std::vector<DisplayArea>& displays;
    WindowPlace saved, opens;
  };
  const Case cases[] = {
      {"as the largest file allows", desk, {0, 0, 16384, 16384}, {0, 0, 1920, 1050}},
      {"larger than the display it starts on",
       desk,
       {-5000, -5000, 16384, 16384},
       {0, 0, 1920, 1050}},
      {"already fits", desk, {100, 50, 1280, 720}, {100, 50, 1280, 720}},
      {"smaller than the least", desk, {100, 100, 400, 320}, {100, 100, 640, 360}},
      {"on the display to the right", desk, {2000, 50, 1600, 900}, {1920, 50, 1280, 900}},
      {"mostly on the right one", desk, {1500, 100, 1280, 720}, {1920, 100, 1280, 720}},
      {"partly under the panel", desk, {100, 800, 1280, 720}, {100, 330, 1280, 720}},
      {"under the left one's top panel", desk, {-1280, 0, 1280, 720}, {-1280, 27, 1280, 693}},
      {"off every display", desk, {50000, 50000, 1280, 720}, {320, 165, 1280, 720}},
      {"only a sliver on one", desk, {100, 1070, 1280, 720}, {320, 165, 1280, 720}},
      {"a display smaller than the least", tiny, {0, 0, 1280, 720}, {0, 0, 600, 320}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(fit_window_place(c.saved, c.displays), c.opens) << c.what;
  }
}

TEST(WindowPlace, WrittenThenReadBackAndAMissingFileIsNone) {
  const auto dir = std::filesystem::temp_directory_path() /
                   ("lplate-window-place-test-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  const auto file = dir / "window.txt";
  EXPECT_EQ(read_window_place(file), std::nullopt);
  std::string error;
  ASSERT_TRUE(write_window_place(file, {12, 34, 900, 600}, error)) << error;
  EXPECT_EQ(read_window_place(file), (WindowPlace{12, 34, 900, 600}));
  std::ofstream(file) << std::string(1000, '1');
  EXPECT_EQ(read_window_place(file), std::nullopt);
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace lp::test
