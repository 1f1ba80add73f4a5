/*
 * Turns banners described in dp into rectangles for drawing. banner_frame places one banner in dp
 * from its resolved size and its position; banner_rects picks the dp screen and scale that fit the
 * caller's rectangle, then maps each frame into the caller's coordinates, origin included. Nothing
 * is kept between calls.
 */
#include "platform/sdk/ads/ads_screen.h"

namespace lp {

namespace {

constexpr ScreenModel kScreens[] = {
    {"1280x720", kTabletScreen},
    {"4:3", kSquareTabletScreen},
    {"19.5:9", kPhoneScreen},
};

}  // namespace

ScreenRect ScreenModel::reference() const {
  const float k = reference_per_dp();
  return {0, 0, static_cast<float>(dp.width) * k, kReferenceHeight};
}

std::span<const ScreenModel> screen_models() {
  return kScreens;
}

std::vector<ScreenRect> banner_rects(const AdsScreen& ads, const ScreenRect& screen) {
  ScreenDp dp{static_cast<int>(screen.w), static_cast<int>(screen.h)};
  float k = 1.0f;
  for (const ScreenModel& model : kScreens) {
    // The match is exact on both sides: the 4:3 model gives 1024 * 720 / 768 = 960, so a 960x720
    // screen is laid out as 1024x768 dp. Without a match k stays 1 and the size itself serves as
    // dp, fractions cut off.
    if (model.reference().w == screen.w && screen.h == kReferenceHeight) {
      dp = model.dp;
      k = model.reference_per_dp();
    }
  }
  std::vector<ScreenRect> out;
  for (const BannerOnScreen& banner : ads.banners) {
    const DpRect f = banner_frame(banner, dp);
    out.push_back({screen.x + f.x * k, screen.y + f.y * k, f.w * k, f.h * k});
  }
  return out;
}

DpRect banner_frame(const BannerOnScreen& banner, ScreenDp screen) {
  const AdSize size = banner.size.resolved(screen.width, screen.height);
  const float w = static_cast<float>(size.width);
  const float h = static_cast<float>(size.height);
  const float sw = static_cast<float>(screen.width), sh = static_cast<float>(screen.height);
  const float left = 0.0f, centre = (sw - w) / 2, right = sw - w;
  const float top = 0.0f, middle = (sh - h) / 2, bottom = sh - h;
  switch (banner.position) {
    case AdPosition::kTop:
      return {centre, top, w, h};
    case AdPosition::kBottom:
      return {centre, bottom, w, h};
    case AdPosition::kTopLeft:
      return {left, top, w, h};
    case AdPosition::kTopRight:
      return {right, top, w, h};
    case AdPosition::kBottomLeft:
      return {left, bottom, w, h};
    case AdPosition::kBottomRight:
      return {right, bottom, w, h};
    case AdPosition::kCenter:
      return {centre, middle, w, h};
  }
  // A position the switch does not name is placed as kBottom.
  return {centre, bottom, w, h};
}

}  // namespace lp
