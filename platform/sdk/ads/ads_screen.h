// AdsScreen: what the simulated ads SDK has on the screen right now, as
// plain data that a shell draws (MobileAds::screen()) and the automation
// checks. It is a copy: reading it changes nothing.
//
// Drawing order, bottom to top: the game, its UI, the banners, the
// full-screen ad, the consent form (platform/sdk/consent).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/sdk/ads/ad_types.h"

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

struct AdsScreen {
  std::vector<BannerOnScreen> banners;  // in the order the views were created
  std::optional<FullScreenOnScreen> full_screen;
  bool app_in_background = false;  // nothing of the app is visible then
};

}  // namespace lp
