/*
 * Turns the SDKs' on-screen state into rectangles in reference pixels, and tells which of them a
 * point falls in. layout_ads keeps nothing between calls, so drawing and hit testing agree on
 * every control when both start from its result. ads_click_at tests from the top layer down and
 * stops at the first that applies.
 */
#include "platform/desktop/src/ads_layout.h"

namespace lp {

namespace {
constexpr float kCloseSize = 64.0f;    // reference pixels: a thumb-sized control
constexpr float kCloseMargin = 24.0f;  // from the screen's top-right corner
constexpr float kFormWidth = 760.0f, kFormHeight = 420.0f;
constexpr float kFormButtonWidth = 300.0f, kFormButtonHeight = 72.0f;
}  // namespace

ScreenRect banner_rect(const BannerOnScreen& banner) {
  const DpRect r = banner_frame(banner, kTabletScreen);
  return {r.x * kReferencePerDp, r.y * kReferencePerDp, r.w * kReferencePerDp,
          r.h * kReferencePerDp};
}

AdsLayout layout_ads(const AdsScreen& screen, std::optional<ConsentForm> form) {
  AdsLayout l;
  for (const BannerOnScreen& b : screen.banners) l.banners.push_back({b, banner_rect(b)});
  l.full_screen = screen.full_screen;
  l.full_screen_rect = {0, 0, kReferenceWidth, kReferenceHeight};
  // Without a close control the rectangle stays unset, and a press in that corner counts as a tap
  // on the ad.
  if (l.full_screen && l.full_screen->close_control) {
    l.close = ScreenRect{kReferenceWidth - kCloseMargin - kCloseSize, kCloseMargin, kCloseSize,
                         kCloseSize};
  }
  l.form = form;
  const float fx = (kReferenceWidth - kFormWidth) / 2, fy = (kReferenceHeight - kFormHeight) / 2;
  l.form_panel = {fx, fy, kFormWidth, kFormHeight};
  const float by = fy + kFormHeight - kFormButtonHeight - 36.0f;
  // The 160 pixels left beside the two buttons are split in three, about 53 at each side and
  // between them: accept starts at x 313, dismiss at 667.
  const float gap = kFormWidth - 2 * kFormButtonWidth;
  l.accept = {fx + gap / 3, by, kFormButtonWidth, kFormButtonHeight};
  l.dismiss = {fx + 2 * gap / 3 + kFormButtonWidth, by, kFormButtonWidth, kFormButtonHeight};
  return l;
}

AdsClick ads_click_at(const AdsLayout& l, glm::vec2 p) {
  if (l.form) {
    if (l.accept.contains(p.x, p.y)) return AdsClick::kAccept;
    if (l.dismiss.contains(p.x, p.y)) return AdsClick::kDismiss;
    return AdsClick::kBlocked;  // the form is modal
  }
  if (l.full_screen) {
    if (l.close && l.close->contains(p.x, p.y)) return AdsClick::kClose;
    return AdsClick::kFullScreen;
  }
  // Later views are drawn over earlier ones.
  for (auto it = l.banners.rbegin(); it != l.banners.rend(); ++it) {
    if (it->rect.contains(p.x, p.y)) return AdsClick::kBanner;
  }
  return AdsClick::kNone;
}

}  // namespace lp
