// Under ThreadSanitizer: FirebaseInitialize's dependency check answers on the
// SDK's worker thread while the main thread keeps writing to the engine's log
// and reading the component's flag through LogFirebaseEvent. The SDK's answer
// is started but not waited for, so the two threads really overlap. Whatever
// the answer ("available" or "missing"), the worker only hands it on: the
// flag, the login event and the error line come with the main thread's next
// run of its queue.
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

TEST_P(FlagRace, WorkerAnswersWhileTheMainThreadReadsAndLogs) {
  lp::Registry registry;
  registry.add<FirebaseInitialize>();
  lp::Log log;
  auto world = std::make_unique<lp::World>(registry, log);
  auto recorder = std::make_shared<lp::AnalyticsRecorder>("", log);
  auto main_thread = std::make_shared<lp::MainThreadQueue>();
  auto sdk = std::make_shared<lp::FirstAnalytics>(
      recorder, main_thread, [&world] { return world->time().since_start_real; });
  sdk->set_latency(0);
  sdk->set_dependency_status(GetParam());
  world->add_service(sdk);

  // Many components, so that the worker is still answering while the main
  // thread reads and logs.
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
  const auto flags_set = [&] {
    int set = 0;
    for (FirebaseInitialize* c : components) set += *flag->get(*c).as<bool>() ? 1 : 0;
    return set;
  };
  ASSERT_TRUE(sdk->start_due_answers(world->time().since_start_real));
  constexpr int kRounds = 2000;
  for (int round = 0; round < kRounds; ++round) {
    log.info("main thread at work");
    for (FirebaseInitialize* c : components) c->LogFirebaseEvent("probe");
  }
  sdk->wait_for_answers(log);
  EXPECT_EQ(flags_set(), 0) << "the worker set no flag";
  EXPECT_EQ(log.count("Could not resolve all analytics dependencies: Missing"), 0)
      << "the worker wrote no line";

  main_thread->run_posted(log);
  const bool available = GetParam() == lp::DependencyStatus::kAvailable;
  EXPECT_EQ(flags_set(), available ? kComponents : 0);
  EXPECT_EQ(recorder->count_containing("first event login"), available ? kComponents : 0);
  EXPECT_EQ(recorder->count_containing("first event probe"), 0);
  EXPECT_EQ(log.count("Could not resolve all analytics dependencies: Missing"),
            available ? 0 : kComponents);
  EXPECT_EQ(log.count("main thread at work"), kRounds);
  world.reset();
  registry.reset_class_refs();
}

INSTANTIATE_TEST_SUITE_P(Answers, FlagRace,
                         testing::Values(lp::DependencyStatus::kAvailable,
                                         lp::DependencyStatus::kMissing));

}  // namespace
}  // namespace lplate
