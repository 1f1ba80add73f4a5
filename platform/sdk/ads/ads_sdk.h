// The simulated mobile-ads SDK in a World: the service MobileAds and the
// System that raises its answers and events once a frame (frame_step, and
// covered_step while a full-screen ad or the background covers the game:
// real time goes on and the SDK keeps answering). The SDK covers and
// uncovers the game (World::set_covered) as full-screen ads and the app
// state come and go.
//
// Settings, read at install and changeable while the game runs:
//   ads.init            ok or fail: how initialisation ends (ok)
//   ads.latency         seconds of real time a load or initialisation takes (0.5)
//   ads.fill.FORMAT     on or off, FORMAT banner, interstitial, rewarded,
//                       rewardedinterstitial or appopen: whether loads fill (on)
//   ads.showfail        on or off: every show fails while on (off)
//   ads.paid            "MICROS CURRENCY" each impression earns, or off (1000 USD)
//   ads.rewardtime      seconds of real time a rewarded ad takes to earn its reward (5)
#pragma once

#include <map>
#include <string>
#include <string_view>

namespace lp {

class Log;
class MobileAds;
class World;

// Call once, before the first scene is loaded. A bad setting is one error
// line and keeps the default.
void install_ads_sdk(World& world, const std::map<std::string, std::string>& settings);

bool is_ads_setting(std::string_view key);
// A bad value is one error line and changes nothing.
void apply_ads_setting(MobileAds& ads, std::string_view key, std::string_view value, Log& log);
void apply_ads_setting(World& world, std::string_view key, std::string_view value);

}  // namespace lp
