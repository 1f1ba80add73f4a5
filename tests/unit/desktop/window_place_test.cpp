// The window's place kept between runs: what a file must hold to be taken, and a round trip.
#include "platform/desktop/src/window_place.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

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
