/*
 * Feeds text settings to the simulated ads SDK and checks what they change in its simulation and
 * what they log. Each test gets a new SDK and log from the fixture, and calls within one test add
 * up on that same pair. A good value shows up in the simulation and leaves the log empty; a bad
 * one leaves one error line and the simulation as it was.
 */
#include "platform/sdk/ads/ads_sdk.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/engine/log.h"
#include "platform/sdk/ads/ads_settings.h"
#include "platform/sdk/ads/mobile_ads.h"

namespace lp {
namespace {

class AdsSettings : public testing::Test {
 protected:
  // The clock stands still at zero, as nothing here waits for an answer. log_ has to be declared
  // before ads_, because members are built in that order and ads_ takes the log in its
  // constructor.
  AdsSettings() : ads_([] { return Ticks{0}; }, log_) {}
  Log log_;
  MobileAds ads_;
};

TEST_F(AdsSettings, GoodValuesSteerTheSimulation) {
  apply_ads_setting(ads_, "ads.init", "fail", log_);
  apply_ads_setting(ads_, "ads.latency", "2", log_);
  apply_ads_setting(ads_, "ads.fill.rewardedinterstitial", "off", log_);
  apply_ads_setting(ads_, "ads.showfail", "on", log_);
  apply_ads_setting(ads_, "ads.paid", "2500 EUR", log_);
  apply_ads_setting(ads_, "ads.rewardtime", "0.25", log_);
  const AdsSimulation& sim = ads_.simulation();
  EXPECT_FALSE(sim.init_ok);
  EXPECT_EQ(sim.latency, 2 * kTicksPerSecond);
  EXPECT_FALSE(sim.fill[static_cast<std::size_t>(AdKind::kRewardedInterstitial)]);
  // "rewarded" is also the beginning of "rewardedinterstitial", so switching the longer one off
  // must leave the shorter one on.
  EXPECT_TRUE(sim.fill[static_cast<std::size_t>(AdKind::kRewarded)]);
  EXPECT_TRUE(sim.show_fail);
  ASSERT_TRUE(sim.paid_per_impression.has_value());
  // The number is already in micros and is not scaled: "2500 EUR" gives 2500, not 2500 million.
  EXPECT_EQ(sim.paid_per_impression->value_micros, 2500);
  EXPECT_EQ(sim.paid_per_impression->currency_code, "EUR");
  EXPECT_EQ(sim.reward_time, kTicksPerSecond / 4);
  apply_ads_setting(ads_, "ads.paid", "off", log_);
  EXPECT_FALSE(ads_.simulation().paid_per_impression.has_value());
  EXPECT_TRUE(log_.lines().empty());
}

// What --help says of each setting's default is what the simulation starts with.
TEST_F(AdsSettings, EachDeclaredDefaultIsTheSimulationsOwn) {
  // A copy, not a reference: the loop below writes to the same simulation, and a reference would
  // compare it with itself.
  const AdsSimulation fresh = ads_.simulation();
  for (const Setting& s : ads_settings()) apply_ads_setting(ads_, s.key, s.default_value, log_);
  const AdsSimulation& sim = ads_.simulation();
  EXPECT_TRUE(log_.lines().empty());
  EXPECT_EQ(sim.init_ok, fresh.init_ok);
  EXPECT_EQ(sim.latency, fresh.latency);
  EXPECT_EQ(sim.show_fail, fresh.show_fail);
  EXPECT_EQ(sim.reward_time, fresh.reward_time);
  EXPECT_EQ(sim.fill, fresh.fill);
  ASSERT_TRUE(sim.paid_per_impression && fresh.paid_per_impression);
  EXPECT_EQ(sim.paid_per_impression->value_micros, fresh.paid_per_impression->value_micros);
  EXPECT_EQ(sim.paid_per_impression->currency_code, fresh.paid_per_impression->currency_code);
  // One fill switch for each ad kind, plus the five other keys that the test above sets.
  EXPECT_EQ(ads_settings().size(), 5u + kAdKindCount);
}

TEST_F(AdsSettings, ABadValueIsOneErrorLineAndChangesNothing) {
  struct Case {
    const char* key;
    const char* value;
    const char* line;
  };
  // "nan" needs its own case because it compares false with everything, so a plain test for less
  // than zero would let it through.
  const Case cases[] = {
      {"ads.init", "maybe", "ads.init: expected ok or fail, got \"maybe\""},
      {"ads.latency", "-1", "ads.latency: expected seconds (0 or more), got \"-1\""},
      {"ads.latency", "nan", "ads.latency: expected seconds (0 or more), got \"nan\""},
      {"ads.fill.video", "on",
       "ads.fill.video: no such format (banner, interstitial, rewarded, rewardedinterstitial, "
       "appopen)"},
      {"ads.fill.banner", "yes", "ads.fill.banner: expected on or off, got \"yes\""},
      {"ads.paid", "12 usd",
       "ads.paid: expected \"MICROS CURRENCY\" (1500 USD) or off, got \"12 usd\""},
      {"ads.paid", "-5 USD",
       "ads.paid: expected \"MICROS CURRENCY\" (1500 USD) or off, got \"-5 USD\""},
  };
  for (const auto& c : cases) {
    // Without this the lines of earlier cases would add to the count of one.
    log_.clear();
    apply_ads_setting(ads_, c.key, c.value, log_);
    ASSERT_EQ(log_.lines().size(), 1u) << c.key << " " << c.value;
    EXPECT_EQ(log_.lines()[0].text, c.line);
  }
  // Compared once after the loop: the cases share one SDK, so a change made by one of them would
  // still show here.
  const AdsSimulation defaults;
  EXPECT_EQ(ads_.simulation().init_ok, defaults.init_ok);
  EXPECT_EQ(ads_.simulation().latency, defaults.latency);
  EXPECT_EQ(ads_.simulation().fill, defaults.fill);
  EXPECT_EQ(ads_.simulation().paid_per_impression->value_micros,
            defaults.paid_per_impression->value_micros);
}

TEST(AdsSettingKeys, KnowsItsOwnKeysOnly) {
  EXPECT_TRUE(is_ads_setting("ads.fill.appopen"));
  EXPECT_TRUE(is_ads_setting("ads.latency"));
  EXPECT_FALSE(is_ads_setting("analytics.latency"));
  EXPECT_FALSE(is_ads_setting("consent.status"));
}

}  // namespace
}  // namespace lp
