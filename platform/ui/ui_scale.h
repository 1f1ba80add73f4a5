// UiScale: how much larger than designed the player wants texts and the HUD
// (1.0, as designed, up to 1.5), and what the UI keeps clear of. One per
// World, as a service (the game sets the scale from its settings, the app what
// to keep clear of; Rect::placement() reads both):
//
//   world().service<lp::UiScale>().scale = 1.25f;
//
// The UI is designed for the 1280x720 reference screen. Larger than designed, an element's
// size and its distance from the side of its parent it lies on (an edge, or the middle)
// grow by the scale, texts with them, so that corner and edge controls stay at their
// corners and edges. Each element then keeps what held of it as designed: inside its
// parent and on the screen, clear of each sibling and kept-clear area (a banner) it was
// clear of. Where growing would break one of these, it grows only as far as they hold, and
// elements that meet as designed (a counter's text on its bar) grow as one. On a screen
// narrower than designed (a 4:3 tablet) elements shrink below their designed size as far
// as they must, to half at most. As designed on the reference screen nothing changes.
#pragma once

#include <functional>
#include <vector>

#include "platform/ui/rect.h"

namespace lp {

struct UiScale {
  static constexpr float kLargest = 1.5f;
  static constexpr float kSmallest = 0.5f;  // how far a group may shrink to fit a screen

  float scale = 1.0f;
  // The areas the UI keeps clear of on a screen of that size (reference pixels, the same
  // areas in the same order whatever the screen): the banners on screen.
  std::function<std::vector<ScreenRect>(const ScreenRect& screen)> keep_clear;
};

}  // namespace lp
