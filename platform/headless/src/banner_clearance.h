// BannerClearance: whether the banners the ads SDK has on screen leave the
// game's own controls and texts free, on the three screens the game is laid
// out for: the 1280x720 reference screen of a tablet (a dp per reference
// pixel), a 4:3 tablet (1024x768 dp), whose UI keeps the reference height and
// narrows to 960x720, and a 19.5:9 phone (851x393 dp), whose UI widens to
// 1560x720 while its banners, sized in dp, grow 1.83 times.
//
// What counts, in drawing order: every control active in the hierarchy
// (button, slider, drive button, steering wheel; with the labels inside it)
// and every text that shows something. A panel's backdrop - a shown image,
// at least half opaque, over the whole screen - hides what was drawn before
// it, so a panel's screen is that panel; only a counter (a text showing a
// figure: " 1500", "0/3", "02:59") shows through it, as players read their
// coins and hits behind a result panel.
#pragma once

#include <string>
#include <vector>

#include "platform/sdk/ads/ads_screen.h"
#include "platform/ui/rect.h"

namespace lp {

class World;

struct UiElement {
  std::string path;
  ScreenRect rect;
  bool counter = false;  // a text showing a figure, which shows through a panel's backdrop
};

// The controls and shown texts a player sees on a screen of that size (reference pixels),
// as counted above: what lies under a panel's backdrop is left out. With `images`, every
// shown image at least half opaque counts too (a backdrop among them), for what they hide
// of the 3D scene.
std::vector<UiElement> ui_elements(const World& world, const ScreenRect& screen,
                                   bool images = false);

struct BannerOverlap {
  int slot = 0;
  std::string element;  // the object's path
  std::string screen;   // ScreenModel::name
};

std::vector<BannerOverlap> banner_overlaps(const World& world, const AdsScreen& ads);

}  // namespace lp
