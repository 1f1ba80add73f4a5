/*
 * Lists the declared settings and reads and writes the switches among them.
 */
#include "core/player_settings.h"

#include <array>

#include "platform/store/store.h"

namespace lplate {

std::span<const PlayerSetting> player_settings() {
  // Static, so the span returned still points at live data after the call.
  static constexpr std::array kAll{kMusicVolume,   kSfxVolume,    kHoldFree,    kCaptions,
                                   kReducedMotion, kColourVision, kTextSize,    kAssistClock,
                                   kAssistHits,    kHintsOff,     kReplayGhost, kAntiAliasing,
                                   kLookSky,       kLookShadows,  kLookHalos,   kLookGrain};
  return kAll;
}

bool switch_on(const lp::Store& store, const PlayerSetting& setting) {
  // An absent key differs from a stored 0: ReplayGhost reads on until a 0 is stored.
  if (!store.has_key(setting.key)) return setting.default_value == "on";
  return store.get_int(setting.key) == 1;
}

void set_switch(lp::Store& store, const PlayerSetting& setting, bool on) {
  store.set_int(setting.key, on ? 1 : 0);
}

}  // namespace lplate
