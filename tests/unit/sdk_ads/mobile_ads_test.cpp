/*
 * Exercises the SDK object itself: starting it, answering load requests, passing on app state
 * changes and keeping options. Calls that answer through a callback do so from a later step, once
 * the simulated latency has passed, and a load asked for during the start waits for the start to
 * finish. Covering the game is the exception and happens inside the call. The last test needs no
 * SDK and checks the parsing of ad names and the sizes worked out for a screen.
 */
#include "platform/sdk/ads/mobile_ads.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/sdk/ads/full_screen_ad.h"
#include "tests/unit/sdk_ads/sdk_fixture.h"

namespace lp {
namespace {

using MobileAdsTest = SdkTest;

TEST_F(MobileAdsTest, InitialisationAnswersOnceAfterTheLatency) {
  int ok = 0;
  ads_.initialize([&](const InitializationStatus* status) {
    // A failed ASSERT leaves just this lambda, so ok would stay 0 and the count below would fail
    // as well.
    ASSERT_NE(status, nullptr);
    EXPECT_FALSE(status->adapters.empty());
    ++ok;
  });
  advance(0.49);
  EXPECT_EQ(ok, 0);
  EXPECT_FALSE(ads_.initialized());
  // 0.49 s and 0.01 s together reach the 0.5 s latency, so the answer falls due exactly on this
  // step.
  advance(0.01);
  EXPECT_EQ(ok, 1);
  EXPECT_TRUE(ads_.initialized());
  advance(5);
  EXPECT_EQ(ok, 1);
}

TEST_F(MobileAdsTest, ASecondInitialiseWhileUnderWayJoinsTheFirstAndOneAfterAnswersNextStep) {
  std::vector<int> answers;
  ads_.initialize([&](const InitializationStatus*) { answers.push_back(1); });
  advance(0.25);
  ads_.initialize([&](const InitializationStatus*) { answers.push_back(2); });
  advance(0.25);
  // The second call was made at 0.25 s but is answered at 0.5 s with the first, in the order of
  // the calls; it starts no wait of its own.
  EXPECT_EQ(answers, (std::vector<int>{1, 2}));
  ads_.initialize([&](const InitializationStatus*) { answers.push_back(3); });
  // Once the SDK is started there is no latency left to wait for, so a step without any time is
  // enough.
  step();
  EXPECT_EQ(answers, (std::vector<int>{1, 2, 3}));
}

TEST_F(MobileAdsTest, AFailedStartAnswersWithoutStatusAndMayBeTriedAgain) {
  ads_.simulation().init_ok = false;
  bool got_null = false;
  // A null status is how a failed start is told apart from a good one; the callback is still
  // called.
  ads_.initialize([&](const InitializationStatus* s) { got_null = s == nullptr; });
  advance(0.5);
  EXPECT_TRUE(got_null);
  EXPECT_FALSE(ads_.initialized());

  // The failure is not remembered: a new call runs a whole start again, latency included.
  ads_.simulation().init_ok = true;
  bool got_status = false;
  ads_.initialize([&](const InitializationStatus* s) { got_status = s != nullptr; });
  advance(0.5);
  EXPECT_TRUE(got_status);
}

TEST_F(MobileAdsTest, LoadsFailWithAnInternalErrorBeforeTheStartAndWaitForOneUnderWay) {
  std::string early;
  // Nothing has been started or is under way, so the request is answered with an error and is not
  // kept for later.
  ads_.load(
      AdKind::kInterstitial, "unit", {},
      [&](std::shared_ptr<FullScreenAd>, const AdError* e) { early = e ? e->message : "filled"; });
  advance(0.5);
  EXPECT_EQ(early, "The ads SDK is not initialised.");

  // The latency now applies to both waits in turn: the start ends at 1 s, and the load then takes
  // its own second and answers at 2 s.
  ads_.simulation().latency = to_ticks(1.0);
  ads_.initialize([](const InitializationStatus*) {});
  std::string waited;
  ads_.load(
      AdKind::kInterstitial, "unit", {},
      [&](std::shared_ptr<FullScreenAd> ad, const AdError*) { waited = ad ? "filled" : "x"; });
  advance(1.0);  // initialised now; the load answers a latency later
  // Still empty means the callback has not run at all; a failed load would have left "x".
  EXPECT_EQ(waited, "");
  advance(1.0);
  EXPECT_EQ(waited, "filled");
}

TEST_F(MobileAdsTest, FillFollowsTheFormatsSettingAndCountsRequests) {
  start_sdk();
  ads_.simulation().fill[static_cast<std::size_t>(AdKind::kRewarded)] = false;
  std::vector<std::string> got;
  auto record = [&](std::shared_ptr<FullScreenAd> ad, const AdError* e) {
    got.push_back(ad ? std::string(ad_kind_name(ad->kind())) : e->description());
  };
  ads_.load(AdKind::kRewarded, "r", {}, record);
  ads_.load(AdKind::kAppOpen, "a", {}, record);
  // A blank unit ID passes through the same path and gets its error after the latency, in its
  // place behind the other two answers.
  ads_.load(AdKind::kAppOpen, "  ", {}, record);
  advance(0.5);
  EXPECT_EQ(
      got, (std::vector<std::string>{"Code: 3, Message: No fill., Domain: lplate.ads", "appopen",
                                     "Code: 1, Message: Invalid ad unit ID., Domain: lplate.ads"}));
  // Requests are counted whatever their outcome: the unfilled one counts here, and the one with
  // the blank ID is part of the 2 for app open.
  EXPECT_EQ(ads_.load_requests(AdKind::kRewarded), 1);
  EXPECT_EQ(ads_.load_requests(AdKind::kAppOpen), 2);
  EXPECT_EQ(ads_.load_requests(AdKind::kInterstitial), 0);
}

TEST_F(MobileAdsTest, AppStateChangesReachListenersOnTheNextStepAndCoverTheGame) {
  std::vector<AppState> heard;
  const auto token = ads_.add_app_state_listener([&](AppState s) { heard.push_back(s); });
  ads_.set_app_state(AppState::kBackground);
  // The cover reacts inside the call, but listeners hear of the change from the next step.
  EXPECT_TRUE(covered_);
  EXPECT_TRUE(heard.empty());
  step();
  ads_.set_app_state(AppState::kBackground);  // no change
  step();
  EXPECT_EQ(heard, (std::vector<AppState>{AppState::kBackground}));
  ads_.set_app_state(AppState::kForeground);
  EXPECT_FALSE(covered_);
  // The change to the foreground is already waiting at this point; removing the listener must keep
  // it from being delivered.
  ads_.remove_app_state_listener(token);
  step();
  EXPECT_EQ(heard.size(), 1u);  // removed before the change was raised
}

TEST_F(MobileAdsTest, ACallbackThatThrowsIsOneErrorLineAndTheOthersStillRun) {
  ads_.add_app_state_listener([](AppState) { throw std::runtime_error("boom"); });
  int after = 0;
  // Added after the one that throws, so it is reached only if the exception is caught for each
  // callback separately.
  ads_.add_app_state_listener([&](AppState) { ++after; });
  ads_.set_app_state(AppState::kBackground);
  step();
  EXPECT_EQ(after, 1);
  ASSERT_EQ(log_.lines().size(), 1u);
  EXPECT_EQ(log_.lines()[0].text, "ads: a main-thread callback ended: boom");
}

TEST_F(MobileAdsTest, KeepsTheAppsOptionsAndRequestConfiguration) {
  // Empty until the app sets one, so "never configured" can be told from a configuration with both
  // tags false.
  EXPECT_FALSE(ads_.request_configuration().has_value());
  ads_.set_ios_app_pause_on_background(true);
  ads_.set_raise_ad_events_on_main_thread(true);
  ads_.set_request_configuration({RequestTag::kFalse, RequestTag::kFalse});
  EXPECT_TRUE(ads_.ios_app_pause_on_background());
  EXPECT_TRUE(ads_.raise_ad_events_on_main_thread());
  ASSERT_TRUE(ads_.request_configuration().has_value());
  EXPECT_EQ(request_configuration_text(*ads_.request_configuration()),
            "child=false underage=false");
}

TEST(AdTypes, WordsReadBackAndAdaptiveSizesResolveForTheScreen) {
  // Goes through every kind by number, so a kind added without a matching word fails here.
  for (int k = 0; k < kAdKindCount; ++k) {
    const auto kind = static_cast<AdKind>(k);
    EXPECT_EQ(parse_ad_kind(ad_kind_name(kind)), kind);
  }
  // Matching is case-sensitive: kinds are written in lower case, positions with capitals.
  EXPECT_FALSE(parse_ad_kind("Banner").has_value());
  EXPECT_EQ(parse_ad_position("BottomLeft"), AdPosition::kBottomLeft);
  EXPECT_FALSE(parse_ad_position("bottom").has_value());

  // screen and height are the width and height of the screen; drawn is the ad size expected on it.
  struct Case {
    AdSize size;
    int screen;
    int height;
    AdSize drawn;
  };
  // The adaptive rows agree with width * 50 / 320, capped at 90 and at 15% of the screen height,
  // and never below 50. A width of 360 gives 56.25, so 56, and 500 gives 78. 1280 would give 200
  // and is cut to 90. On a screen 200 high, 15% is 30, which is raised to 50. An ad wider than the
  // screen is first narrowed to it.
  const Case cases[] = {
      {AdSize::banner(), 1280, 720, {320, 50, false}},
      {AdSize::anchored_adaptive(AdSize::kFullWidth), 1280, 720, {1280, 90, true}},
      {AdSize::anchored_adaptive(AdSize::kFullWidth), 360, AdSize::kAnyHeight, {360, 56, true}},
      {AdSize::anchored_adaptive(500), 1280, 720, {500, 78, true}},
      {AdSize::anchored_adaptive(500), 200, AdSize::kAnyHeight, {200, 50, true}},
      // A landscape phone: no taller than 15% of its 393 dp.
      {AdSize::anchored_adaptive(AdSize::kFullWidth), 851, 393, {851, 59, true}},
      {AdSize::anchored_adaptive(AdSize::kFullWidth), 851, 200, {851, 50, true}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.size.resolved(c.screen, c.height), c.drawn) << c.screen << "x" << c.height;
  }
}

}  // namespace
}  // namespace lp
