// The frame-time lines of --frame-times and --bench-frames.
#include "platform/desktop/frame_stats.h"

#include <gtest/gtest.h>

#include <sstream>

namespace lp {
namespace {

FrameTimes taking(double ms) {
  FrameTimes t;
  t.draw = ms;
  return t;
}

// The process's first frame opens the window and is left out of the longest;
// a stall later, as at a scene change, is named on its scene's line.
TEST(FrameStats, NamesEachScenesLongestFrameAfterTheProcesssFirst) {
  FrameStats stats;
  stats.add(0, taking(90.0));  // the window's first frame
  stats.add(0, taking(4.0));
  stats.add(0, taking(6.0));
  stats.add(1, taking(70.0));  // the menu's first frame, after the splash
  stats.add(1, taking(5.0));
  std::ostringstream out;
  stats.print(out);
  const std::string text = out.str();
  EXPECT_NE(text.find("scene 0: 3 frames, median 6 ms, p99 90 ms, longest 6 ms"), std::string::npos)
      << text;
  EXPECT_NE(text.find("scene 1: 2 frames, median 70 ms, p99 70 ms, longest 70 ms"),
            std::string::npos)
      << text;
}

}  // namespace
}  // namespace lp
