// The simulated ads SDK's settings, which a run is given before it starts and the
// automation's `ads` commands change as it runs, declared once (platform/engine/setting.h).
#pragma once

#include <span>

#include "platform/engine/setting.h"
#include "platform/sdk/ads/ad_types.h"

namespace lp {

inline constexpr Setting kAdsInit{"ads.init", "word", "ok", "ok, fail",
                                  "whether the SDK's start-up succeeds"};
inline constexpr Setting kAdsLatency{"ads.latency", "seconds", "0.5", "0 or more",
                                     "real seconds an ad's load takes to answer"};
inline constexpr Setting kAdsShowFail{"ads.showfail", "switch", "off", "on, off",
                                      "the next shows of full-screen ads fail"};
inline constexpr Setting kAdsPaid{"ads.paid", "text", "1000 USD", "\"MICROS CURRENCY\", off",
                                  "what each impression earns"};
inline constexpr Setting kAdsRewardTime{"ads.rewardtime", "seconds", "5", "0 or more",
                                        "real seconds a rewarded ad takes to earn its reward"};
// Whether loads of each format fill, in AdKind's order.
inline constexpr Setting kAdsFill[] = {
    {"ads.fill.banner", "switch", "on", "on, off", "banner loads fill"},
    {"ads.fill.interstitial", "switch", "on", "on, off", "interstitial loads fill"},
    {"ads.fill.rewarded", "switch", "on", "on, off", "rewarded loads fill"},
    {"ads.fill.rewardedinterstitial", "switch", "on", "on, off",
     "rewarded interstitial loads fill"},
    {"ads.fill.appopen", "switch", "on", "on, off", "app-open loads fill"},
};

const Setting& ads_fill_setting(AdKind kind);

// Every setting above, in the order --help lists them.
std::span<const Setting> ads_settings();

}  // namespace lp
