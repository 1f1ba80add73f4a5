/*
 * Finds the rectangle of a banner: the size is resolved against the screen first, then placed from
 * the top left corner with y growing downwards. A fixed 320 by 50 banner at kBottom on a 400 by
 * 800 screen gets left 40 and top 750.
 */
#include "platform/sdk/ads/ads_screen.h"

namespace lp {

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
  // Only a value that matches none of the cases gets here.
  return {centre, bottom, w, h};
}

}  // namespace lp
