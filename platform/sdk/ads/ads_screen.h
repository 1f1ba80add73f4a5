// AdsScreen: what the simulated ads SDK has on the screen right now, as
// plain data that a shell draws (MobileAds::screen()) and the automation
// checks. It is a copy: reading it changes nothing.
//
// Drawing order, bottom to top: the game, its UI, the banners, the
// full-screen ad, the consent form (platform/sdk/consent).
#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/sdk/ads/ad_types.h"
#include "platform/ui/rect.h"

namespace lp {

struct BannerOnScreen {
  int slot = 0;  // the app's number for the view (its banner slot)
  AdPosition position = AdPosition::kBottom;
  AdSize size;  // as created; AdSize::resolved gives the drawn size
  std::string ad_unit_id;
  bool collapsible = false;  // requested with the "collapsible" extra
};

struct FullScreenOnScreen {
  AdKind kind = AdKind::kInterstitial;
  std::string ad_unit_id;
  int number = 0;             // the SDK's serial number of this ad, from 1
  bool close_control = true;  // the player may close it (a rewarded ad closed early earns nothing)
  double reward_seconds_left = 0.0;  // rewarded formats: watching left before the reward
  bool reward_earned = false;
};

// A device's screen in density-independent pixels, landscape.
struct ScreenDp {
  int width = 1280;
  int height = 720;
};
inline constexpr ScreenDp kTabletScreen{1280, 720};        // 16:9, a dp per reference pixel
inline constexpr ScreenDp kSquareTabletScreen{1024, 768};  // 4:3, 1536x2048 px at 1.5 px a dp
inline constexpr ScreenDp kPhoneScreen{851, 393};          // 19.5:9, 1080x2340 px at 2.75 px a dp

// A rectangle in dp, from the screen's top-left corner.
struct DpRect {
  float x = 0, y = 0, w = 0, h = 0;
};

// Where the SDK puts a banner on `screen`: its drawn size at its position,
// flush with the screen's edges (centred across or along them).
DpRect banner_frame(const BannerOnScreen& banner, ScreenDp screen);

struct AdsScreen {
  std::vector<BannerOnScreen> banners;  // in the order the views were created
  std::optional<FullScreenOnScreen> full_screen;
  bool app_in_background = false;  // nothing of the app is visible then
};

// A device the game is laid out for. Its UI keeps the 720 reference pixels of height
// and takes the width the screen's shape gives, while banners, sized in dp, keep theirs.
struct ScreenModel {
  const char* name;  // "1280x720", "4:3", "19.5:9"
  ScreenDp dp;
  float reference_per_dp() const { return kReferenceHeight / static_cast<float>(dp.height); }
  // The screen in the UI's reference pixels: 1280x720, 960x720, 1560x720.
  ScreenRect reference() const;
};

// The 1280x720 tablet (a dp per reference pixel), a 4:3 tablet and a 19.5:9 phone, the
// tablet first.
std::span<const ScreenModel> screen_models();

// The banners of `ads` on a screen that size (reference pixels), in the order of
// ads.banners: laid out for the model of that width, else for a dp per reference pixel.
std::vector<ScreenRect> banner_rects(const AdsScreen& ads, const ScreenRect& screen);

}  // namespace lp
