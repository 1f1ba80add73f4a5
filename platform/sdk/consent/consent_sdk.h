// The simulated consent SDK in a World: the service UserConsent, keeping
// its status in <data dir>/consent.txt, and the System that raises its
// answers once a frame (also while the game is covered).
// Its settings are declared in consent_settings.h.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

namespace lp {

class World;

// Call once, before the first scene is loaded. A bad setting is one error
// line and keeps the default.
void install_consent_sdk(World& world, const std::map<std::string, std::string>& settings,
                         const std::filesystem::path& data_dir);

bool is_consent_setting(std::string_view key);
// A bad value is one error line and changes nothing.
void apply_consent_setting(World& world, std::string_view key, std::string_view value);

}  // namespace lp
