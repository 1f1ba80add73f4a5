// The simulated consent SDK's settings, read at install and changeable while the game runs
// (the automation's `consent` commands), declared once (platform/engine/setting.h).
#pragma once

#include <span>

#include "platform/engine/setting.h"

namespace lp {

inline constexpr Setting kConsentStatus{
    "consent.status", "word", "notrequired", "unknown, required, notrequired, obtained",
    "at install the status of a player who has not run the game before (a status kept from an "
    "earlier run wins); while the game runs, the status the player holds from now on"};
inline constexpr Setting kConsentUpdate{"consent.update", "word", "ok", "ok, error",
                                        "how consent information updates end"};
inline constexpr Setting kConsentForm{
    "consent.form", "word", "accept", "accept, dismiss, error, withdraw, ask",
    "what the player does with the next form; ask leaves it on screen for the player"};
inline constexpr Setting kConsentLatency{"consent.latency", "seconds", "0.5", "0 or more",
                                         "real seconds an answer takes"};

// Every setting above, in the order --help lists them.
std::span<const Setting> consent_settings();

}  // namespace lp
