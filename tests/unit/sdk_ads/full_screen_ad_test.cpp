/*
 * Covers the life of a full-screen ad: load, show, reward, close and destroy, with the refusals
 * along the way. show() and close_full_screen() change the cover over the game at once, while
 * events such as opened and impression wait for the next step, so tests call step() before reading
 * them. Rewards run on a timer that starts with the show and counts foreground time. The load()
 * helper moves the clock by half a second, which matters to a test that loads while another ad is
 * up.
 */
#include "platform/sdk/ads/full_screen_ad.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/unit/sdk_ads/sdk_fixture.h"

namespace lp {
namespace {

class FullScreenAdTest : public SdkTest {
 protected:
  // The SDK must be started first, since loads made before that fail. Payments are switched off so
  // that an impression adds a single event to the list.
  void SetUp() override {
    start_sdk();
    ads_.simulation().paid_per_impression.reset();
  }
  // Loads one ad of `kind` and wires its callbacks to events_.
  std::shared_ptr<FullScreenAd> load(AdKind kind) {
    std::shared_ptr<FullScreenAd> got;
    // The callback writes to a local variable by reference, so the answer has to arrive before
    // this function returns; the advance below covers the load latency.
    ads_.load(kind, "unit-" + std::string(ad_kind_name(kind)), {},
              [&got](std::shared_ptr<FullScreenAd> ad, const AdError*) { got = std::move(ad); });
    advance(0.5);
    EXPECT_NE(got, nullptr);
    // An ASSERT cannot be used in a function that returns a value, so the failed check is followed
    // by a plain return before got is dereferenced.
    if (!got) return got;
    got->on_opened = [this] { events_.push_back("opened"); };
    got->on_impression = [this] { events_.push_back("impression"); };
    got->on_closed = [this] { events_.push_back("closed"); };
    got->on_clicked = [this] { events_.push_back("clicked"); };
    got->on_paid = [this](const AdValue& v) {
      events_.push_back("paid " + std::to_string(v.value_micros));
    };
    got->on_failed_to_show = [this](const AdError& e) { events_.push_back("failed " + e.message); };
    return got;
  }
  std::vector<std::string> events_;
};

TEST_F(FullScreenAdTest, AShownAdCoversTheGameUntilThePlayerClosesIt) {
  auto ad = load(AdKind::kInterstitial);
  ASSERT_TRUE(ad->can_show());
  ad->show();
  // The cover is up before any step, so the game is hidden from the moment of the call.
  EXPECT_TRUE(covered_);
  EXPECT_FALSE(ad->can_show());
  ASSERT_TRUE(ads_.screen().full_screen.has_value());
  EXPECT_EQ(ads_.screen().full_screen->kind, AdKind::kInterstitial);
  step();
  EXPECT_EQ(events_, (std::vector<std::string>{"opened", "impression"}));
  advance(60);
  EXPECT_TRUE(covered_);  // it stays until closed
  EXPECT_TRUE(ads_.close_full_screen());
  EXPECT_FALSE(covered_);
  EXPECT_EQ(events_.back(), "closed");  // at once, before any other code of the app runs
  EXPECT_FALSE(ads_.close_full_screen());
}

TEST_F(FullScreenAdTest, ShowsThatCannotHappenFailWithTheirReason) {
  auto shown = load(AdKind::kInterstitial);
  auto other = load(AdKind::kAppOpen);
  shown->show();
  other->show();  // another is up
  ads_.close_full_screen();
  shown->show();  // shown before
  ads_.set_app_state(AppState::kBackground);
  // Loading still works in the background; it is the show that is refused.
  auto third = load(AdKind::kRewarded);
  third->show([](const Reward&) {});
  ads_.set_app_state(AppState::kForeground);
  ads_.simulation().show_fail = true;
  auto fourth = load(AdKind::kRewardedInterstitial);
  fourth->show([](const Reward&) {});
  step();
  // The first ad also leaves opened, impression and closed events in the list, so the failures are
  // picked out before their order is compared.
  std::vector<std::string> failed;
  for (const auto& e : events_) {
    if (e.starts_with("failed ")) failed.push_back(e);
  }
  EXPECT_EQ(failed, (std::vector<std::string>{"failed Another full-screen ad is showing.",
                                              "failed The ad has already been shown.",
                                              "failed The app is not in the foreground.",
                                              "failed The ad could not be shown."}));
  // The first ad was closed, the app is back in front, and the refused shows put up no cover of
  // their own.
  EXPECT_FALSE(covered_);
}

TEST_F(FullScreenAdTest, TheRewardComesOnceWhenTheTimerRunsOutOrThePlayerEarnsItEarly) {
  int rewards = 0;
  auto ad = load(AdKind::kRewarded);
  ad->show([&](const Reward& r) {
    EXPECT_EQ(r.type, "coins");
    ++rewards;
  });
  advance(4.9);
  EXPECT_EQ(rewards, 0);
  // The simulated reward takes 5 s from the show, so 4.9 s leaves 0.1 s. The comparison allows for
  // rounding in the floating-point seconds.
  EXPECT_NEAR(ads_.screen().full_screen->reward_seconds_left, 0.1, 1e-9);
  advance(0.1);
  // Gives a reward raised during the last advance a further step in which to be delivered.
  step();
  EXPECT_EQ(rewards, 1);
  // The timer has already paid out, so an early reward is refused and the count stays at 1.
  EXPECT_FALSE(ads_.earn_reward());
  advance(10);
  EXPECT_EQ(rewards, 1);
  ads_.close_full_screen();

  auto early = load(AdKind::kRewardedInterstitial);
  early->show([&](const Reward&) { ++rewards; });
  EXPECT_TRUE(ads_.earn_reward());
  // No step lies between, so earn_reward() has run the callback before returning.
  EXPECT_EQ(rewards, 2);
  EXPECT_TRUE(ads_.screen().full_screen->reward_earned);
}

TEST_F(FullScreenAdTest, TheRewardTimerStandsStillWhileTheAppIsInTheBackground) {
  int rewards = 0;
  auto ad = load(AdKind::kRewarded);
  ad->show([&](const Reward&) { ++rewards; });
  advance(2);
  ads_.set_app_state(AppState::kBackground);
  advance(30);
  EXPECT_EQ(rewards, 0);
  // 5 s less the 2 s in front leaves 3 s; the 30 s in the background take nothing off. Another 2.9
  // s and then 0.1 s use up the rest.
  EXPECT_NEAR(ads_.screen().full_screen->reward_seconds_left, 3.0, 1e-9);
  ads_.set_app_state(AppState::kForeground);
  advance(2.9);
  EXPECT_EQ(rewards, 0);
  advance(0.1);
  step();
  EXPECT_EQ(rewards, 1);
}

TEST_F(FullScreenAdTest, ClosingARewardedAdEarlyEarnsNothing) {
  int rewards = 0;
  auto ad = load(AdKind::kRewarded);
  ad->show([&](const Reward&) { ++rewards; });
  advance(1);
  ads_.close_full_screen();
  // Well past the 4 s that were left, so a timer still running after the close would show up here.
  advance(10);
  EXPECT_EQ(rewards, 0);
  EXPECT_EQ(events_.back(), "closed");
}

TEST_F(FullScreenAdTest, DestroyingTheAdInItsOwnClosedCallbackIsSafe) {
  auto ad = load(AdKind::kInterstitial);
  std::shared_ptr<FullScreenAd> holder = ad;
  // Leaves holder as the test's only reference, so the reset inside the callback counts as the
  // last one.
  ad.reset();
  holder->on_closed = [&holder, this] {
    holder->destroy();
    holder.reset();  // the last reference goes while its callback runs
    // This still uses the captured fixture pointer after the reset, so the callback object must
    // stay alive until it returns, even though the ad that owns it was let go.
    events_.push_back("closed and dropped");
  };
  holder->show();
  step();
  ads_.close_full_screen();
  step();
  EXPECT_EQ(events_.back(), "closed and dropped");
}

TEST_F(FullScreenAdTest, ADestroyedAdLeavesTheScreenAndRaisesNothingMore) {
  auto ad = load(AdKind::kAppOpen);
  ad->show();
  ad->destroy();
  EXPECT_FALSE(covered_);
  step();
  EXPECT_TRUE(events_.empty());  // not even the opened callback already under way
  EXPECT_FALSE(ad->can_show());
}

TEST_F(FullScreenAdTest, PaidReportsAndTapsGoToTheAdOnScreen) {
  auto ad = load(AdKind::kInterstitial);
  ad->show();
  step();
  // Drops the opened and impression events from the show.
  events_.clear();
  EXPECT_TRUE(ads_.report_paid({"USD", 1234, AdValue::Precision::kPrecise}));
  EXPECT_TRUE(ads_.tap());
  step();
  // A tap on a full-screen ad raises clicked alone, unlike a banner, which also reports opened and
  // closed.
  EXPECT_EQ(events_, (std::vector<std::string>{"paid 1234", "clicked"}));
}

}  // namespace
}  // namespace lp
