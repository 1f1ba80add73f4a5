/*
 * Checks where the simulated ads are drawn and which of them takes a click. banner_rect places one
 * banner on the reference screen; layout_ads turns the whole ad state, plus an optional consent
 * form, into rectangles, and ads_click_at tests a point against them from the top layer down:
 * form, full-screen ad, banner, then the game.
 */
#include "platform/desktop/src/ads_layout.h"

#include <gtest/gtest.h>

namespace lp::test {
namespace {

BannerOnScreen banner(AdPosition position, AdSize size = AdSize::banner()) {
  BannerOnScreen b;
  b.position = position;
  b.size = size;
  return b;
}

TEST(AdsLayout, BannersSitAtTheirPositions) {
  // A 320x50 dp banner is 320x50 reference pixels.
  struct Case {
    AdPosition position;
    float x, y;
  };
  // On the 1280x720 reference screen a centred banner starts at (1280 - 320) / 2 = 480, and a
  // bottom one at 720 - 50 = 670.
  for (const Case& c :
       {Case{AdPosition::kTop, 480, 0}, Case{AdPosition::kBottom, 480, 670},
        Case{AdPosition::kTopLeft, 0, 0}, Case{AdPosition::kTopRight, 960, 0},
        Case{AdPosition::kBottomLeft, 0, 670}, Case{AdPosition::kBottomRight, 960, 670},
        Case{AdPosition::kCenter, 480, 335}}) {
    const ScreenRect r = banner_rect(banner(c.position));
    EXPECT_FLOAT_EQ(r.x, c.x) << ad_position_name(c.position);
    EXPECT_FLOAT_EQ(r.y, c.y) << ad_position_name(c.position);
    EXPECT_FLOAT_EQ(r.w, 320);
    EXPECT_FLOAT_EQ(r.h, 50);
  }
}

TEST(AdsLayout, AFullWidthAdaptiveBannerSpansTheScreen) {
  const ScreenRect r =
      banner_rect(banner(AdPosition::kBottom, AdSize::anchored_adaptive(AdSize::kFullWidth)));
  EXPECT_NEAR(r.w, kReferenceWidth, 1.0f);
  EXPECT_FLOAT_EQ(r.y + r.h, kReferenceHeight);
  EXPECT_FLOAT_EQ(r.h, 90 * kReferencePerDp) << "the tallest an anchored adaptive banner gets";
}

TEST(AdsLayout, ClicksGoToTheTopmostOfTheSdksScreens) {
  AdsScreen screen;
  screen.banners.push_back(banner(AdPosition::kBottom));
  // on_banner lies inside the bottom banner, which covers x 480 to 800 and y 670 to 720. top_right
  // lies on the full-screen ad's close control when there is one.
  const glm::vec2 on_banner{640, 700}, elsewhere{640, 300}, top_right{1230, 60};
  {
    const AdsLayout l = layout_ads(screen, std::nullopt);
    EXPECT_EQ(ads_click_at(l, on_banner), AdsClick::kBanner);
    EXPECT_EQ(ads_click_at(l, elsewhere), AdsClick::kNone) << "the game takes it";
  }
  screen.full_screen = FullScreenOnScreen{};
  {
    const AdsLayout l = layout_ads(screen, std::nullopt);
    ASSERT_TRUE(l.close);
    EXPECT_EQ(ads_click_at(l, top_right), AdsClick::kClose);
    EXPECT_EQ(ads_click_at(l, on_banner), AdsClick::kFullScreen) << "the ad covers the banner";
  }
  // With no close control the same point belongs to the ad itself, so the click is taken but
  // closes nothing.
  screen.full_screen->close_control = false;
  EXPECT_EQ(ads_click_at(layout_ads(screen, std::nullopt), top_right), AdsClick::kFullScreen);

  // The full-screen ad is still set here, so these clicks also show that the form lies above it.
  const AdsLayout form = layout_ads(screen, ConsentForm::kConsent);
  // Taking the centres from the layout itself keeps the test independent of where the buttons are
  // placed.
  const auto centre = [](const ScreenRect& r) { return glm::vec2{r.x + r.w / 2, r.y + r.h / 2}; };
  EXPECT_EQ(ads_click_at(form, centre(form.accept)), AdsClick::kAccept);
  EXPECT_EQ(ads_click_at(form, centre(form.dismiss)), AdsClick::kDismiss);
  EXPECT_EQ(ads_click_at(form, top_right), AdsClick::kBlocked) << "the form waits for an answer";
}

}  // namespace
}  // namespace lp::test
