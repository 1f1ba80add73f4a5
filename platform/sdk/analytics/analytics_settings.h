// The simulated analytics SDKs' settings, read at install and changeable while the game
// runs (the automation's `analytics` commands), declared once (platform/engine/setting.h).
#pragma once

#include <span>

#include "platform/engine/setting.h"

namespace lp {

inline constexpr Setting kAnalyticsStatus{"analytics.status", "int", "0", "0 available, else not",
                                          "what the first SDK's dependency check yields"};
inline constexpr Setting kAnalyticsLatency{"analytics.latency", "seconds", "0.1", "0 or more",
                                           "real seconds both SDKs take to answer"};
inline constexpr Setting kAnalyticsTracking{
    "analytics.tracking", "word", "authorized", "notdetermined, restricted, denied, authorized",
    "the player's answer to the tracking question asked on iOS"};

// Every setting above, in the order --help lists them.
std::span<const Setting> analytics_settings();

}  // namespace lp
