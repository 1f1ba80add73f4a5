#include "app/setting_groups.h"

#include <gtest/gtest.h>

#include <charconv>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace lplate {
namespace {

std::vector<std::string_view> items(std::string_view allowed) {
  std::vector<std::string_view> out;
  for (std::size_t at = 0; at <= allowed.size();) {
    const std::size_t comma = std::min(allowed.find(", ", at), allowed.size());
    out.push_back(allowed.substr(at, comma - at));
    at = comma + 2;
  }
  return out;
}

bool number(std::string_view text, double& v) {
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  return ec == std::errc() && ptr == text.data() + text.size();
}

// Whether `value` is one of `allowed`: a list of items, each a value ("on"), a value with
// its meaning ("0 typical"), a range ("0.0 to 1.0") or a bound ("0 or more").
bool allows(std::string_view allowed, std::string_view value) {
  double v = 0.0;
  const bool numeric = number(value, v);
  for (std::string_view item : items(allowed)) {
    if (item.substr(0, item.find(' ')) == value) return true;
    if (!numeric) continue;
    double lo = 0.0, hi = 0.0;
    if (const auto to = item.find(" to "); to != std::string_view::npos) {
      if (number(item.substr(0, to), lo) && number(item.substr(to + 4), hi) && v >= lo && v <= hi)
        return true;
    } else if (item.ends_with(" or more")) {
      if (number(item.substr(0, item.size() - 8), lo) && v >= lo) return true;
    }
  }
  return false;
}

TEST(SettingGroups, EveryKeyIsDeclaredOnceWithAHelpLine) {
  std::set<std::string_view> keys;
  for (const SettingGroup& g : setting_groups()) {
    EXPECT_FALSE(g.settings.empty()) << g.title;
    for (const lp::Setting& s : g.settings) {
      EXPECT_TRUE(keys.insert(s.key).second) << s.key << " is declared twice";
      EXPECT_FALSE(s.type.empty() || s.default_value.empty() || s.allowed.empty() || s.help.empty())
          << s.key;
      EXPECT_NE(all_settings_help().find("  " + std::string(s.key) + " "), std::string::npos)
          << s.key << " is not in --help";
    }
  }
  EXPECT_TRUE(keys.contains("voluemvalue"));  // the stored keys as players' stores hold them
  EXPECT_TRUE(keys.contains("Sfxvalue"));
}

// A default outside its values would be a setting no player or script could write back.
TEST(SettingGroups, EveryDefaultIsOneOfItsAllowedValues) {
  for (const SettingGroup& g : setting_groups()) {
    for (const lp::Setting& s : g.settings) {
      if (s.type == "text") continue;  // a form, described in words ("a local time ...")
      EXPECT_TRUE(allows(s.allowed, s.default_value))
          << s.key << ": default " << s.default_value << " not in " << s.allowed;
      if (s.type == "switch") {
        EXPECT_EQ(s.allowed, "on, off") << s.key;
      }
    }
  }
}

TEST(SettingGroups, AllowsReadsListsRangesAndBounds) {
  EXPECT_TRUE(allows("0 typical, 1 deuteranopia", "1"));
  EXPECT_FALSE(allows("0 typical, 1 deuteranopia", "2"));
  EXPECT_TRUE(allows("0.0 to 1.0", "0.5"));
  EXPECT_FALSE(allows("0.0 to 1.0", "1.5"));
  EXPECT_TRUE(allows("0 or more", "4096"));
  EXPECT_FALSE(allows("0 or more", "-1"));
  EXPECT_FALSE(allows("ok, fail", "okay"));
}

}  // namespace
}  // namespace lplate
