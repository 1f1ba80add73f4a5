// Under ThreadSanitizer: FirebaseInitialize's dependency check answers on the
// SDK's worker thread, whose continuation writes the component's flag and
// logs the login event, while the main thread keeps reading the flag through
// LogFirebaseEvent. The SDK's answer is started but not waited for, so the
// two threads really overlap.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "analytics/firebase_initialize.h"
#include "platform/engine/registry.h"
#include "platform/engine/world.h"
#include "platform/sdk/analytics/analytics_recorder.h"
#include "platform/sdk/analytics/first_analytics.h"
#include "platform/sdk/analytics/main_thread_queue.h"

namespace lplate {
namespace {

class FlagRace : public testing::TestWithParam<lp::DependencyStatus> {};

TEST_P(FlagRace, WorkerWritesWhileTheMainThreadReads) {
  lp::Registry registry;
  registry.add<FirebaseInitialize>();
  lp::Log log;
  auto world = std::make_unique<lp::World>(registry, log);
  auto recorder = std::make_shared<lp::AnalyticsRecorder>("", log);
  auto sdk =
      std::make_shared<lp::FirstAnalytics>(recorder, std::make_shared<lp::MainThreadQueue>(),
                                           [&world] { return world->time().since_start_real; });
  sdk->set_latency(0);
  sdk->set_dependency_status(GetParam());
  world->add_service(sdk);

  // Many components, so that the worker is still answering while the main
  // thread reads.
  constexpr int kComponents = 64;
  std::vector<FirebaseInitialize*> components;
  for (int i = 0; i < kComponents; ++i) {
    auto object = world->create_object("StartUp" + std::to_string(i));
    components.push_back(&object->add_component<FirebaseInitialize>());
  }
  world->step_frame(lp::kHeadlessFrame);  // the start steps start the checks
  ASSERT_EQ(sdk->pending_checks(), static_cast<std::size_t>(kComponents));

  const lp::FieldInfo* flag = registry.of<FirebaseInitialize>().field("firebaseInitialized");
  ASSERT_NE(flag, nullptr);
  const bool available = GetParam() == lp::DependencyStatus::kAvailable;
  ASSERT_TRUE(sdk->start_due_answers(world->time().since_start_real));
  int set = 0;
  for (int round = 0; round < 100'000 && set < kComponents; ++round) {
    set = 0;
    for (FirebaseInitialize* c : components) {
      c->LogFirebaseEvent("probe");
      if (*flag->get(*c).as<bool>()) ++set;
    }
    if (!available) break;
  }
  sdk->wait_for_answers(log);

  for (FirebaseInitialize* c : components) EXPECT_EQ(*flag->get(*c).as<bool>(), available);
  EXPECT_EQ(recorder->count_containing("first event login"), available ? kComponents : 0);
  EXPECT_EQ(log.count("Could not resolve all analytics dependencies: Missing"),
            available ? 0 : kComponents);
  world.reset();
  registry.reset_class_refs();
}

INSTANTIATE_TEST_SUITE_P(Answers, FlagRace,
                         testing::Values(lp::DependencyStatus::kAvailable,
                                         lp::DependencyStatus::kMissing));

}  // namespace
}  // namespace lplate
