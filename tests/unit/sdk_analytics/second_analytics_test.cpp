/*
 * Sends tracking requests through SecondAnalytics and checks that the listener hears the
 * configured outcome once the latency has passed, then compares the lines recorded for ad and
 * business calls. The Sdk fixture sets the clock, answers due requests and runs the queue, so an
 * answer arrives inside the frame that reaches its time. Heard keeps a list of callbacks, which
 * makes a repeated or wrong answer visible.
 */
#include "platform/sdk/analytics/second_analytics.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/log.h"
#include "platform/sdk/analytics/analytics_recorder.h"
#include "platform/sdk/analytics/main_thread_queue.h"

namespace lp {
namespace {

using Lines = std::vector<std::string>;

struct Sdk {
  Log log;
  std::shared_ptr<AnalyticsRecorder> recorder = std::make_shared<AnalyticsRecorder>("", log);
  std::shared_ptr<MainThreadQueue> queue = std::make_shared<MainThreadQueue>();
  Ticks now = 0;  // the session's real time
  // Reads the time through this, so the fixture must not move; the recorder and queue it shares
  // are declared before it.
  SecondAnalytics second{recorder, queue, [this] { return now; }};

  void frame(Ticks t) {
    now = t;
    second.answer_due(now);
    queue->run_posted(log);
  }
};

struct Heard : TrackingListener {
  Lines answers;
  void tracking_not_determined() override { answers.push_back("notdetermined"); }
  void tracking_restricted() override { answers.push_back("restricted"); }
  void tracking_denied() override { answers.push_back("denied"); }
  void tracking_authorized() override { answers.push_back("authorized"); }
};

class TrackingAnswer : public testing::TestWithParam<TrackingStatus> {};

TEST_P(TrackingAnswer, ReachesItsOwnCallbackAfterTheLatency) {
  Sdk sdk;
  sdk.second.set_tracking_answer(GetParam());
  auto heard = std::make_shared<Heard>();
  sdk.second.request_tracking_authorization(heard);
  sdk.frame(SecondAnalytics::kDefaultLatency - 1);
  EXPECT_TRUE(heard->answers.empty());
  sdk.frame(SecondAnalytics::kDefaultLatency);
  // The expected word comes from tracking_status_name, so the words Heard pushes must match those
  // names exactly.
  EXPECT_EQ(heard->answers, (Lines{std::string(tracking_status_name(GetParam()))}));
  // Nine more latencies pass; a request left in the pending list would answer again here.
  sdk.frame(10 * SecondAnalytics::kDefaultLatency);
  EXPECT_EQ(heard->answers.size(), 1u);  // one answer per request
}

INSTANTIATE_TEST_SUITE_P(Outcomes, TrackingAnswer,
                         testing::Values(TrackingStatus::kNotDetermined,
                                         TrackingStatus::kRestricted, TrackingStatus::kDenied,
                                         TrackingStatus::kAuthorized));

TEST(SecondAnalytics, AListenerGoneBeforeTheAnswerHearsNothing) {
  Sdk sdk;
  auto heard = std::make_shared<Heard>();
  sdk.second.request_tracking_authorization(heard);
  // Drops the test's only reference while the request is still pending. The frame in which it
  // falls due must then pass without a log line.
  heard.reset();
  sdk.frame(SecondAnalytics::kDefaultLatency);
  EXPECT_TRUE(sdk.log.lines().empty());
}

TEST(SecondAnalytics, RecordsEachCallInTheFormTheAutomationReads) {
  Sdk sdk;
  auto heard = std::make_shared<Heard>();
  // No frame runs in this test, so the request is recorded when it is made, not when it is
  // answered.
  sdk.second.request_tracking_authorization(heard);
  sdk.second.initialize();
  // Text arguments keep their case and spaces: the leading blank of the last one gives two spaces
  // after ADMOB.
  sdk.second.add_ad_event(AdAction::kShow, AdType::kBanner, "ADMOB", " _BannerAdId unit-1");
  sdk.second.add_ad_event(AdAction::kRewardReceived, AdType::kRewardedVideo, "Admob",
                          "<RewardedAd>");
  // The empty last argument still gets its separator, so the expected line ends in a space.
  sdk.second.add_business_event("USD", 1500, "Banner", "unit-1", "");
  EXPECT_TRUE(sdk.second.initialized());
  EXPECT_EQ(sdk.recorder->lines(),
            (Lines{"second tracking-request", "second init",
                   "second ad show banner ADMOB  _BannerAdId unit-1",
                   "second ad reward-received rewarded-video Admob <RewardedAd>",
                   "second business USD 1500 Banner unit-1 "}));
}

TEST(TrackingStatus, NamesReadBack) {
  for (auto s : {TrackingStatus::kNotDetermined, TrackingStatus::kRestricted,
                 TrackingStatus::kDenied, TrackingStatus::kAuthorized}) {
    // Each name must parse back to its own status; parsing is case-sensitive, so "Denied" gives
    // nothing.
    EXPECT_EQ(parse_tracking_status(tracking_status_name(s)), s);
  }
  EXPECT_EQ(parse_tracking_status("Denied"), std::nullopt);
}

}  // namespace
}  // namespace lp
