/*
 * Gathers the setting tables of the player, the device and the simulated SDKs under titles, and
 * builds one help text from that same list, so a group added to it shows up in the help too.
 */
#include "app/setting_groups.h"

#include <algorithm>

#include "core/player_settings.h"
#include "platform/device/device_settings.h"
#include "platform/sdk/ads/ads_settings.h"
#include "platform/sdk/analytics/analytics_settings.h"
#include "platform/sdk/consent/consent_settings.h"

namespace lplate {

std::vector<SettingGroup> setting_groups() {
  return {
      {"Settings, kept in the progress store and changed in the game's Settings",
       player_settings()},
      {"The device's, which the automation's device commands set", lp::device_settings()},
      {"The simulated ads SDK's (automation: ads)", lp::ads_settings()},
      {"The simulated consent SDK's (automation: consent)", lp::consent_settings()},
      {"The simulated analytics SDKs' (automation: analytics)", lp::analytics_settings()},
  };
}

std::string all_settings_help() {
  const auto groups = setting_groups();
  // Taken over all the groups before any text is made: with longest keys of 9 and 14 in two
  // groups, both are laid out at 14.
  std::size_t width = 0;
  for (const SettingGroup& g : groups) {
    for (const lp::Setting& s : g.settings) width = std::max(width, s.key.size());
  }
  std::string out;
  for (const SettingGroup& g : groups) {
    if (!out.empty()) out += "\n";
    out += std::string(g.title) + ":\n" + lp::settings_help(g.settings, width);
  }
  return out;
}

}  // namespace lplate
