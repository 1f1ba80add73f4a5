// The loading countdown shown before a full-screen ad: real seconds while
// the game's time stands still.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "recording_ad_manager.h"

namespace lplate::test {
namespace {

using Calls = std::vector<std::string>;
constexpr AdFormat kInter = AdFormat::kInterstitial;
constexpr AdFormat kRewarded = AdFormat::kRewarded;
constexpr AdFormat kRewardedInter = AdFormat::kRewardedInterstitial;

TEST(AdsControllerCountdown, CountsFiveToOneInRealSecondsWithTheTimeScaleAtZero) {
  AdsFixture f;
  f.boot();
  RecordingAdManager& m = f.manager();
  // Noted before the countdown starts, to be compared for exact equality once the five seconds are
  // over.
  const lp::Ticks game_time = f.world->time().since_start_scaled;

  f.facade().ShowInterstitialAd_Loading_Admob();
  EXPECT_TRUE(f.panel().active_self());
  EXPECT_TRUE(f.background().active_self());
  EXPECT_FLOAT_EQ(f.time_scale(), 0.0f);
  EXPECT_EQ(f.countdown_text(), "5");
  EXPECT_EQ(m.calls, (Calls{"RequestAndLoadInterstitialAd 0"}));  // the pre-load

  // A second is 60 frames here. Each pass checks that the number has not changed after 59 frames
  // and has after the 60th, so the four passes take 240 frames and the last second below brings
  // the total to 300.
  for (const char* expected : {"4", "3", "2", "1"}) {
    f.frames(59);
    EXPECT_NE(f.countdown_text(), expected) << "a frame early";
    f.frames(1);
    EXPECT_EQ(f.countdown_text(), expected);
    EXPECT_FLOAT_EQ(f.time_scale(), 0.0f);
    EXPECT_TRUE(f.panel().active_self());
  }
  m.set_ready(kInter, true);  // loads meanwhile; without ShowWhenLoaded the count goes on
  f.frames(59);
  EXPECT_EQ(f.countdown_text(), "1");
  // Still only the pre-load: an ad that becomes ready during the last second is not shown before
  // the count runs out.
  EXPECT_EQ(m.calls.size(), 1u);
  f.frames(1);
  EXPECT_EQ(f.countdown_text(), "0");
  EXPECT_FALSE(f.panel().active_self());
  EXPECT_TRUE(f.background().active_self());  // keeps the state the countdown gave it
  EXPECT_FLOAT_EQ(f.time_scale(), 1.0f);
  EXPECT_EQ(m.calls, (Calls{"RequestAndLoadInterstitialAd 0", "ShowInterstitialAd 0"}));
  // Game time stood still for the whole five seconds.
  EXPECT_EQ(f.world->time().since_start_scaled, game_time);
}

TEST(AdsControllerCountdown, AnAdStillNotReadyAtTheEndIsNotShown) {
  AdsFixture f;
  f.boot();
  f.facade().ShowInterstitialAd_Loading_Admob();
  f.seconds(5);
  EXPECT_EQ(f.countdown_text(), "0");
  EXPECT_FLOAT_EQ(f.time_scale(), 1.0f);
  // The ad was never set ready, so the pre-load stays the only call, and the time scale is back at
  // 1 all the same.
  EXPECT_EQ(f.manager().calls, (Calls{"RequestAndLoadInterstitialAd 0"}));
}

TEST(AdsControllerCountdown, ShowWhenLoadedEndsAfterTheFirstSecondWhenTheAdIsLoaded) {
  AdsFixture f;
  f.boot();
  f.stuff().ShowWhenLoaded = true;
  f.manager().set_ready(kInter, true);
  f.facade().ShowInterstitialAd_Loading_Admob();
  EXPECT_TRUE(f.manager().calls.empty());  // already loaded: no pre-load
  // ShowWhenLoaded is acted on at whole seconds only: even an ad ready from the start waits 60
  // frames, and the text then goes from 5 straight to 0.
  f.frames(59);
  EXPECT_EQ(f.countdown_text(), "5");
  EXPECT_FLOAT_EQ(f.time_scale(), 0.0f);
  f.frames(1);
  EXPECT_EQ(f.countdown_text(), "0");
  EXPECT_FALSE(f.panel().active_self());
  EXPECT_FLOAT_EQ(f.time_scale(), 1.0f);
  EXPECT_EQ(f.manager().calls, (Calls{"ShowInterstitialAd 0"}));
}

TEST(AdsControllerCountdown, ShowWhenLoadedEndsAtTheFirstWholeSecondAfterTheLoad) {
  AdsFixture f;
  f.boot();
  f.stuff().ShowWhenLoaded = true;
  f.facade().ShowInterstitialAd_Loading_Admob();
  // After 2.5 s the number has changed at 1 s and 2 s, from 5 to 3. The ad set ready now is
  // noticed at 3 s, where the text becomes 0 instead of 2.
  f.seconds(2.5);
  EXPECT_EQ(f.countdown_text(), "3");
  f.manager().set_ready(kInter, true);
  f.seconds(0.5);
  EXPECT_EQ(f.countdown_text(), "0");
  EXPECT_EQ(f.manager().calls, (Calls{"RequestAndLoadInterstitialAd 0", "ShowInterstitialAd 0"}));
}

TEST(AdsControllerCountdown, OptionsShapeThePanelAndTheTimeScale) {
  AdsFixture f;
  f.boot();
  f.stuff().PauseTimeScale = false;
  f.stuff().ShowBackground = false;
  f.stuff()._CountdownTime = 2;
  // The background starts on and the time scale at 0.5, values the countdown would not leave
  // behind, so the checks below prove that it sets both itself.
  f.background().set_active(true);
  f.world->set_time_scale(0.5f);
  f.facade().ShowInterstitialAd_Loading_Admob();
  EXPECT_FLOAT_EQ(f.time_scale(), 1.0f);  // set to 1 at the start, not left alone
  EXPECT_FALSE(f.background().active_self());
  // The count starts from _CountdownTime, so this one is over after two seconds instead of five.
  EXPECT_EQ(f.countdown_text(), "2");
  f.seconds(1);
  EXPECT_EQ(f.countdown_text(), "1");
  f.seconds(1);
  EXPECT_EQ(f.countdown_text(), "0");
  EXPECT_FLOAT_EQ(f.time_scale(), 1.0f);
  EXPECT_FALSE(f.background().active_self());
}

TEST(AdsControllerCountdown, RewardedCountdownPreloadsAndEndsInTheRewardedRequest) {
  // preload holds the calls made as the countdown starts, at_end those made from then until it is
  // over, and failed_runs how often the second callback has run by the end.
  struct Case {
    const char* name;
    bool rewarded_loaded;
    bool rewarded_inter_loaded;
    Calls preload;
    Calls at_end;
    int failed_runs;
  };
  // The rewarded ad goes first. The pre-load asks for it when it is missing, for the rewarded
  // interstitial when only that is missing, and for nothing when both are there. At the end a
  // loaded rewarded ad is shown; failing that, a loaded rewarded interstitial, after another
  // request for the rewarded ad. With neither loaded, the end requests the rewarded interstitial
  // and runs the failure callback once.
  const std::vector<Case> cases = {
      {"nothing loaded",
       false,
       false,
       {"RequestAndLoadRewardedAd 0"},
       {"RequestAndLoadRewarded_InterstitalAd 0"},
       1},
      {"rewarded loaded",
       true,
       false,
       {"RequestAndLoadRewarded_InterstitalAd 0"},
       {"ShowRewardedAd 0"},
       0},
      {"only the rewarded interstitial loaded",
       false,
       true,
       {"RequestAndLoadRewardedAd 0"},
       {"RequestAndLoadRewardedAd 0", "ShowRewardedInterstitalAd 0"},
       0},
      {"both loaded", true, true, {}, {"ShowRewardedAd 0"}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AdsFixture f;
    f.store->set_int("AdsRemoved", 1);  // rewarded ads are not removed
    f.boot();
    RecordingAdManager& m = f.manager();
    m.set_ready(kRewarded, c.rewarded_loaded);
    m.set_ready(kRewardedInter, c.rewarded_inter_loaded);
    int failed_runs = 0;
    f.facade().ShowRewardedAd_Loading_Admob({}, [&failed_runs] { ++failed_runs; });
    EXPECT_TRUE(f.panel().active_self());
    EXPECT_EQ(m.calls, c.preload);
    // Emptied so that at_end is compared without the pre-load calls.
    m.calls.clear();
    f.seconds(5);
    EXPECT_FALSE(f.panel().active_self());
    EXPECT_EQ(m.calls, c.at_end);
    EXPECT_EQ(failed_runs, c.failed_runs);
  }
}

TEST(AdsControllerCountdown, RewardedShowWhenLoadedWaitsForEitherFormat) {
  AdsFixture f;
  f.boot();
  f.stuff().ShowWhenLoaded = true;
  f.facade().Test_ShowRewardLoading_Admob();
  // Neither format is ready at the first whole second, so the count goes on to 4.
  f.seconds(1);
  EXPECT_EQ(f.countdown_text(), "4");
  // Only the second-choice format gets ready, and that is enough to end the count at the next
  // whole second, from 4 straight to 0.
  f.manager().set_ready(kRewardedInter, true);
  f.seconds(1);
  EXPECT_EQ(f.countdown_text(), "0");
  // The same request appears twice: once as the pre-load, and once at the end because the rewarded
  // ad is still missing when the rewarded interstitial is shown in its place.
  EXPECT_EQ(f.manager().calls, (Calls{"RequestAndLoadRewardedAd 0", "RequestAndLoadRewardedAd 0",
                                      "ShowRewardedInterstitalAd 0"}));
  f.log.clear();
  f.manager().last_reward();
  EXPECT_EQ(f.log.count("Reward Given"), 1);
}

// A countdown whose panel is incomplete ends before it changes anything, so
// the game's time is never left standing still.
TEST(AdsControllerCountdown, AMissingPanelPieceEndsItBeforeTheTimeScaleChanges) {
  AdsFixture f;
  f.boot();
  // Only the reference to the text display is emptied; the panel and the background are still
  // there.
  f.stuff()._CountdownDisplay = {};
  f.facade().ShowInterstitialAd_Loading_Admob();
  EXPECT_FLOAT_EQ(f.time_scale(), 1.0f);
  EXPECT_FALSE(f.panel().active_self());
  // The check for missing pieces comes before the pre-load too, so not even a request goes out.
  EXPECT_TRUE(f.manager().calls.empty());
  int errors = 0;
  // Counts error lines only, so lines of other levels, such as those from boot, do not matter.
  for (const auto& l : f.log.lines()) errors += l.level == lp::LogLevel::kError ? 1 : 0;
  EXPECT_EQ(errors, 1);
}

TEST(AdsControllerCountdown, ACountdownCutShortStillGivesTheTimeScaleBack) {
  AdsFixture f;
  f.boot();
  f.facade().ShowInterstitialAd_Loading_Admob();
  f.seconds(2);
  // Makes sure that the countdown is really holding the time at zero when it is cut short;
  // otherwise the check for 1 below would prove nothing.
  ASSERT_FLOAT_EQ(f.time_scale(), 0.0f);
  f.world->find_path("Ads")->set_active(false);  // ends the facade's sequences
  f.frames(1);
  EXPECT_FLOAT_EQ(f.time_scale(), 1.0f);
  // No sequence is left in the world, so nothing can change the time scale again later.
  EXPECT_EQ(f.world->sequence_count(), 0u);
}

TEST(AdsControllerCountdown, TheTextWidgetGoingMissingMidCountStillEndsTheCountdown) {
  AdsFixture f;
  f.boot();
  f.facade().ShowInterstitialAd_Loading_Admob();
  f.seconds(1);
  // Unlike a piece missing from the start, which ends the countdown at once, this loss comes after
  // time was stopped. The countdown has to run its remaining four seconds without the text, or the
  // panel would stay open and the time scale at zero.
  f.world->destroy(f.world->find_path("Ads/AdsCanvas/LoadingAdPanel/CountdownText"));
  f.seconds(4);
  EXPECT_FALSE(f.panel().active_self());
  EXPECT_FLOAT_EQ(f.time_scale(), 1.0f);
}

}  // namespace
}  // namespace lplate::test
