/*
 * Checks that text settings reach both analytics services of a World and that their answers keep
 * to its real-time clock. A Game installs the services with its settings; a test then asks for a
 * dependency check, a tracking answer or both, and runs headless frames until the latency has
 * passed. Bad settings must show up in the log while the defaults stay in force.
 */
#include "platform/sdk/analytics/analytics_sdks.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/registry.h"
#include "platform/engine/world.h"
#include "platform/sdk/analytics/analytics_recorder.h"
#include "platform/sdk/analytics/first_analytics.h"
#include "platform/sdk/analytics/second_analytics.h"

namespace lp {
namespace {

using Settings = std::map<std::string, std::string>;

struct Game {
  explicit Game(const Settings& settings = {}) { install_analytics(*world, settings, {}); }
  FirstAnalytics& first() { return world->service<FirstAnalytics>(); }
  SecondAnalytics& second() { return world->service<SecondAnalytics>(); }
  AnalyticsRecorder& recorder() { return world->service<AnalyticsRecorder>(); }
  // Frames of the headless clock until `seconds` of real time have passed.
  void run(double seconds) {
    // Steps whole frames, so the time run is rounded up to a multiple of kHeadlessFrame, and zero
    // seconds runs no frame.
    for (Ticks t = 0; t < to_ticks(seconds); t += kHeadlessFrame) world->step_frame(kHeadlessFrame);
  }

  // The world is built from the registry and the log, so both are declared before it and are
  // destroyed after it.
  Registry registry;
  Log log;
  std::unique_ptr<World> world = std::make_unique<World>(registry, log);
};

struct Heard : TrackingListener {
  // Holds the latest answer only; an empty string means that no callback has come yet.
  std::string answer;
  void tracking_not_determined() override { answer = "notdetermined"; }
  void tracking_restricted() override { answer = "restricted"; }
  void tracking_denied() override { answer = "denied"; }
  void tracking_authorized() override { answer = "authorized"; }
};

TEST(AnalyticsSdks, SettingsShapeTheAnswers) {
  Game g(
      {{"analytics.status", "3"}, {"analytics.latency", "0.5"}, {"analytics.tracking", "denied"}});
  auto task = g.first().check_and_fix_dependencies_async();
  auto heard = std::make_shared<Heard>();
  g.second().request_tracking_authorization(heard);
  // Both requests start at time 0 with a latency of 0.5 s. About 0.483 s must leave them open, and
  // the last 1/60 s brings them due.
  g.run(0.5 - 1.0 / 60);
  EXPECT_FALSE(task.is_completed());
  EXPECT_EQ(heard->answer, "");
  g.run(1.0 / 60);
  EXPECT_EQ(task.result(), DependencyStatus::kMissing);
  EXPECT_EQ(heard->answer, "denied");
  EXPECT_TRUE(g.log.lines().empty());
}

// A full-screen ad or the background covers the game; real time goes on and
// the SDKs keep answering.
TEST(AnalyticsSdks, AnswersWhileTheGameIsCovered) {
  Game g;
  int heard = 0;
  g.first().check_and_fix_dependencies_async().continue_with_on_main_thread(
      [&](const DependencyTask&) { ++heard; });
  // Covered before the first frame, so the whole latency passes while the game is hidden.
  g.world->set_covered(true);
  g.run(0.2);
  EXPECT_EQ(heard, 1);
}

TEST(AnalyticsSdks, SettingChangedWhileRunningHoldsForLaterAnswers) {
  Game g;
  auto before = g.first().check_and_fix_dependencies_async();
  // The first check has to finish before the setting changes, because a check takes the status in
  // force when it answers.
  g.run(0.2);
  apply_analytics_setting(*g.world, "analytics.status", "7");
  auto after = g.first().check_and_fix_dependencies_async();
  g.run(0.2);
  EXPECT_EQ(before.result(), DependencyStatus::kAvailable);
  EXPECT_EQ(after.result(), DependencyStatus::kOther);
}

struct BadSetting {
  const char* key;
  const char* value;
};

class AnalyticsBadSetting : public testing::TestWithParam<BadSetting> {};

TEST_P(AnalyticsBadSetting, IsOneErrorLineAndKeepsTheDefault) {
  Game g(Settings{{GetParam().key, GetParam().value}});
  // An ASSERT, since the next lines index the first log line.
  ASSERT_EQ(g.log.lines().size(), 1u);
  EXPECT_EQ(g.log.lines()[0].level, LogLevel::kError);
  EXPECT_NE(g.log.lines()[0].text.find(GetParam().key), std::string::npos);
  auto task = g.first().check_and_fix_dependencies_async();
  auto heard = std::make_shared<Heard>();
  g.second().request_tracking_authorization(heard);
  g.run(0.1);
  EXPECT_EQ(task.result(), DependencyStatus::kAvailable);
  EXPECT_EQ(heard->answer, "authorized");
}

// "1.5" and "1s" begin with a valid number, so reading only a prefix would let them through; "nan"
// would slip past a plain test for less than zero.
INSTANTIATE_TEST_SUITE_P(
    Values, AnalyticsBadSetting,
    testing::Values(BadSetting{"analytics.status", "ok"}, BadSetting{"analytics.status", "1.5"},
                    BadSetting{"analytics.status", ""}, BadSetting{"analytics.latency", "-1"},
                    BadSetting{"analytics.latency", "nan"}, BadSetting{"analytics.latency", "1s"},
                    BadSetting{"analytics.tracking", "yes"}));

}  // namespace
}  // namespace lp
