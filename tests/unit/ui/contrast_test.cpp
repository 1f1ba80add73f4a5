#include "platform/ui/contrast.h"

#include <gtest/gtest.h>

namespace lp::test {
namespace {

Color hex(unsigned rgb, float a = 1.0f) {
  return {static_cast<float>((rgb >> 16) & 0xff) / 255.0f,
          static_cast<float>((rgb >> 8) & 0xff) / 255.0f, static_cast<float>(rgb & 0xff) / 255.0f,
          a};
}

// Pairs whose ratios the web accessibility guidelines' own examples and checkers give.
TEST(Contrast, KnownPairs) {
  struct Case {
    unsigned ink, face;
    float ratio;
  };
  const Case cases[] = {
      {0x000000, 0xffffff, 21.0f},  // the most there is
      {0xffffff, 0x000000, 21.0f},  // either way round
      {0x777777, 0xffffff, 4.48f},  // the grey just too light for text on white
      {0x767676, 0xffffff, 4.54f},  // the lightest grey that passes
      {0x949494, 0xffffff, 3.03f},  // an icon's grey just passing
      {0xff0000, 0xffffff, 4.0f},   // pure red on white
      {0x0000ff, 0xffffff, 8.59f},  // pure blue on white
      {0x336699, 0x336699, 1.0f},   // a colour on itself
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(contrast_ratio(hex(c.ink), hex(c.face)), c.ratio, 0.01f)
        << std::hex << c.ink << " on " << c.face;
  }
  EXPECT_NEAR(relative_luminance(hex(0xffffff)), 1.0f, 1e-6f);
  EXPECT_NEAR(relative_luminance(hex(0x000000)), 0.0f, 1e-6f);
  // Green weighs most, blue least.
  EXPECT_GT(relative_luminance(hex(0x00ff00)), relative_luminance(hex(0xff0000)));
  EXPECT_GT(relative_luminance(hex(0xff0000)), relative_luminance(hex(0x0000ff)));
}

TEST(Contrast, BlendsWithAlphaOverAnOpaqueFace) {
  const Color half_black = blend_over(hex(0x000000, 0.5f), hex(0xffffff));
  EXPECT_NEAR(half_black.r, 0.5f, 1e-6f);
  EXPECT_EQ(half_black.a, 1.0f);
  EXPECT_EQ(blend_over(hex(0x123456, 0.0f), hex(0xabcdef)), hex(0xabcdef));
  EXPECT_EQ(blend_over(hex(0x123456), hex(0xabcdef)), hex(0x123456));
  // A faint white text on white stays unreadable however bright the white is.
  EXPECT_NEAR(contrast_ratio(blend_over(hex(0xffffff, 0.3f), hex(0xffffff)), hex(0xffffff)), 1.0f,
              1e-6f);
}

}  // namespace
}  // namespace lp::test
