// The event logger as the ad manager uses it: three texts, passed unchanged,
// dropped until the first analytics SDK has answered that it is available.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "analytics/analytics_classes.h"
#include "analytics/fire_base_initializer.h"
#include "analytics/firebase_analytics_handler.h"
#include "platform/device/device.h"
#include "platform/engine/registry.h"
#include "platform/engine/world.h"
#include "platform/sdk/analytics/analytics_recorder.h"
#include "platform/sdk/analytics/analytics_sdks.h"

namespace lplate {
namespace {

using Settings = std::map<std::string, std::string>;

// The world is built from references to registry and log, so both are declared ahead of it and
// outlive it. The constructor adds both analytics components without running a frame, which leaves
// each test to decide how much time passes before the SDK answers.
struct Game {
  explicit Game(const Settings& settings = {}) {
    register_analytics(registry);
    world = std::make_unique<lp::World>(registry, log);
    world->add_service(std::make_shared<lp::Device>());
    lp::install_analytics(*world, settings, {});
    auto startup = world->create_object("StartUp");
    startup->add_component<FireBaseInitializer>();
    startup->add_component<FirebaseAnalyticsHandler>();
  }
  // The world goes before the class references are reset, so the next test's Game starts with
  // neither.
  ~Game() {
    world.reset();
    registry.reset_class_refs();
  }
  // Steps whole headless frames, so a duration that is not a multiple of the frame length is
  // rounded up, and zero seconds steps none.
  void run(double seconds) {
    for (lp::Ticks t = 0; t < lp::to_ticks(seconds); t += lp::kHeadlessFrame)
      world->step_frame(lp::kHeadlessFrame);
  }
  int records(const std::string& text) {
    return world->service<lp::AnalyticsRecorder>().count_containing(text);
  }
  void banner_shown() {
    FirebaseAnalyticsHandler::Instance->LogFirebaseEvent(
        "Ad Action = Show", ", Ad Type = Banner ", ", Formate = Banner, Banner Ad Id = unit-1");
  }

  lp::Registry registry;
  lp::Log log;
  std::unique_ptr<lp::World> world;
};

// The logger puts a space between the first two texts and a bare = between the second and third.
// The second text already ends in a space, which gives "Banner =, Formate".
constexpr const char* kBannerShown =
    "first event Ad Action = Show , Ad Type = Banner =, Formate = Banner, Banner Ad Id = unit-1";

TEST(EventLogger, AnAdEventBeforeTheAnswerIsDroppedAndTheSameOneAfterIsDelivered) {
  Game g;
  g.banner_shown();
  // The answer falls between 0.05 s and 0.1 s of world time: the event sent after this run is
  // still dropped, the one after the next run gets through.
  g.run(0.05);
  g.banner_shown();
  EXPECT_EQ(g.records("first event"), 0);
  g.run(0.05);
  EXPECT_TRUE(FirebaseAnalyticsHandler::Instance->isInitialized);
  g.banner_shown();
  EXPECT_EQ(g.records(kBannerShown), 1);
  EXPECT_EQ(g.records("first event"), 1);  // the early ones were not kept for later
}

TEST(EventLogger, NothingIsDeliveredWhenTheSdkIsUnavailable) {
  Game g(Settings{{"analytics.status", "5"}});
  // One second is ten times what the available SDK needed in the test above, so the empty record
  // comes from the refusal and not from a pending answer.
  g.run(1);
  g.banner_shown();
  EXPECT_EQ(g.records("first "), 0);
  EXPECT_EQ(g.log.count("Could not resolve all analytics dependencies: UpdateRequired"), 1);
  EXPECT_EQ(FireBaseInitializer::Instance->_dependencyStatus,
            lp::DependencyStatus::kUpdateRequired);
}

}  // namespace
}  // namespace lplate
