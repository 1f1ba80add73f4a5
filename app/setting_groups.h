// Every setting the game and its platform declare (lp::Setting), in the groups
// `lplate --help` lists them in: the player's, kept in the progress store, then
// the device's and each simulated SDK's, which a run is given as it starts.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/setting.h"

namespace lplate {

struct SettingGroup {
  std::string_view title;
  std::span<const lp::Setting> settings;
};

std::vector<SettingGroup> setting_groups();

// Each group's title, then its settings' lines (lp::settings_help), the keys in one column.
std::string all_settings_help();

}  // namespace lplate
