/*
 * Turns text settings into the ads simulation's state and puts the SDK into a World.
 * install_ads_sdk builds MobileAds, runs the ads keys of the given map through apply_ads_setting,
 * then registers the service and the system made for it. Later changes can come through the World
 * overload, which finds that service and uses the same parser. Values are checked before they are
 * stored, so a refused one leaves the simulation as it was.
 */
#include "platform/sdk/ads/ads_sdk.h"

#include <charconv>
#include <cmath>
#include <memory>

#include "platform/engine/world.h"
#include "platform/sdk/ads/ads_settings.h"
#include "platform/sdk/ads/mobile_ads.h"
#include "platform/sdk/ads/src/ads_system.h"

namespace lp {

namespace {

// What every key of the SDK's begins with, and the fill settings' keys.
constexpr std::string_view kPrefix = "ads.";
constexpr std::string_view kFillPrefix = "ads.fill.";

// Backs ads_settings() and, through it, is_ads_setting(): a new setting needs an entry here as
// well as a branch in apply_ads_setting.
constexpr Setting kAll[] = {kAdsInit,    kAdsLatency, kAdsShowFail, kAdsPaid,    kAdsRewardTime,
                            kAdsFill[0], kAdsFill[1], kAdsFill[2],  kAdsFill[3], kAdsFill[4]};

std::optional<bool> on_off(std::string_view value) {
  if (value == "on") return true;
  if (value == "off") return false;
  return std::nullopt;
}

std::optional<double> seconds(std::string_view value) {
  double s = 0.0;
  auto [ptr, ec] = std::from_chars(value.data(), value.data() + value.size(), s);
  // The whole text must be a number, so "0.5s" is refused. from_chars also reads "inf" and "nan",
  // hence the finite check.
  if (ec != std::errc() || ptr != value.data() + value.size() || !std::isfinite(s) || s < 0.0) {
    return std::nullopt;
  }
  return s;
}

// "1500 USD": micro-units, then a three-letter currency code.
std::optional<AdValue> paid_value(std::string_view value) {
  // Only the first blank splits, so with two blanks before USD the currency keeps one, has four
  // characters and is refused.
  const auto blank = value.find(' ');
  if (blank == std::string_view::npos) return std::nullopt;
  const std::string_view micros = value.substr(0, blank);
  const std::string_view currency = value.substr(blank + 1);
  AdValue v;
  auto [ptr, ec] = std::from_chars(micros.data(), micros.data() + micros.size(), v.value_micros);
  if (ec != std::errc() || ptr != micros.data() + micros.size() || v.value_micros < 0) {
    return std::nullopt;
  }
  if (currency.size() != 3) return std::nullopt;
  for (char c : currency) {
    if (c < 'A' || c > 'Z') return std::nullopt;
  }
  v.currency_code = std::string(currency);
  v.precision = AdValue::Precision::kPrecise;
  return v;
}

void bad(Log& log, std::string_view key, std::string_view expected, std::string_view value) {
  log.error(std::string(key) + ": expected " + std::string(expected) + ", got \"" +
            std::string(value) + "\"");
}

}  // namespace

std::span<const Setting> ads_settings() {
  return kAll;
}

const Setting& ads_fill_setting(AdKind kind) {
  // The enum value is the index, so kAdsFill must keep AdKind's order.
  return kAdsFill[static_cast<std::size_t>(kind)];
}

bool is_ads_setting(std::string_view key) {
  // A key under the fill prefix counts even with an unknown format, so that apply_ads_setting gets
  // it and can log the valid format names.
  return find_setting(ads_settings(), key) || key.starts_with(kFillPrefix);
}

void apply_ads_setting(MobileAds& ads, std::string_view key, std::string_view value, Log& log) {
  AdsSimulation& sim = ads.simulation();
  if (key == kAdsInit.key) {
    if (value == "ok" || value == "fail") {
      sim.init_ok = value == "ok";
    } else {
      bad(log, key, "ok or fail", value);
    }
  } else if (key == kAdsLatency.key || key == kAdsRewardTime.key) {
    auto s = seconds(value);
    if (!s) return bad(log, key, "seconds (0 or more)", value);
    (key == kAdsLatency.key ? sim.latency : sim.reward_time) = to_ticks(*s);
  } else if (key == kAdsShowFail.key) {
    auto on = on_off(value);
    if (!on) return bad(log, key, "on or off", value);
    sim.show_fail = *on;
  } else if (key == kAdsPaid.key) {
    if (value == "off") {
      sim.paid_per_impression.reset();
      return;
    }
    auto v = paid_value(value);
    if (!v) return bad(log, key, "\"MICROS CURRENCY\" (1500 USD) or off", value);
    sim.paid_per_impression = *v;
  } else if (key.starts_with(kFillPrefix)) {
    // This branch has to come before the kPrefix one, since fill keys begin with that prefix too.
    auto kind = parse_ad_kind(key.substr(kFillPrefix.size()));
    if (!kind) {
      log.error(std::string(key) +
                ": no such format (banner, interstitial, rewarded, rewardedinterstitial, appopen)");
      return;
    }
    auto on = on_off(value);
    if (!on) return bad(log, key, "on or off", value);
    sim.fill[static_cast<std::size_t>(*kind)] = *on;
  } else if (key.starts_with(kPrefix)) {
    log.error(std::string(key) + ": not a setting of the ads SDK");
  }
}

void apply_ads_setting(World& world, std::string_view key, std::string_view value) {
  // Without the service the change is dropped with no message.
  if (auto* ads = world.find_service<MobileAds>()) apply_ads_setting(*ads, key, value, world.log());
}

void install_ads_sdk(World& world, const std::map<std::string, std::string>& settings) {
  // The clock and the cover listener hold the World by reference, so it must outlive their use.
  // Real time lets answers fall due while the game is covered.
  auto ads =
      std::make_shared<MobileAds>([&world] { return world.time().since_start_real; }, world.log());
  for (const auto& [key, value] : settings) {
    if (is_ads_setting(key)) apply_ads_setting(*ads, key, value, world.log());
  }
  ads->set_cover_listener([&world](bool covered) { world.set_covered(covered); });
  world.add_service(ads);
  world.add_system(std::make_unique<AdsSystem>(ads));
}

}  // namespace lp
