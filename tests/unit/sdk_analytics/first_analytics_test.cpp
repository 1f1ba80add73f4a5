/*
 * Follows a dependency check of FirstAnalytics from its start to its continuations, then compares
 * the lines the recorder keeps for other calls. A due check is answered on a worker thread, which
 * runs the plain continuations; the main-thread ones wait in a MainThreadQueue until it is run.
 * The Sdk fixture replaces the clock with a plain field, and its frame() performs one round of
 * these steps. Tests that care about the thread or the moment call the steps singly.
 */
#include "platform/sdk/analytics/first_analytics.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/engine/log.h"
#include "platform/sdk/analytics/analytics_recorder.h"
#include "platform/sdk/analytics/main_thread_queue.h"

namespace lp {
namespace {

using Lines = std::vector<std::string>;

// The SDK as its System drives it, without a World.
struct Sdk {
  Log log;
  std::shared_ptr<AnalyticsRecorder> recorder = std::make_shared<AnalyticsRecorder>("", log);
  std::shared_ptr<MainThreadQueue> queue = std::make_shared<MainThreadQueue>();
  Ticks now = 0;  // the session's real time
  // The clock captures this, so an Sdk must stay at the address where it was built. The members it
  // is given are declared above it and so exist first.
  FirstAnalytics first{recorder, queue, [this] { return now; }};

  // One frame of the System at real time `t`.
  void frame(Ticks t) {
    // The clock moves first, so that code reading it agrees with the time passed to answer_due.
    // The queue runs last, which lets main-thread continuations of checks answered in this frame
    // run in the same frame.
    now = t;
    first.answer_due(now, log);
    queue->run_posted(log);
  }
};

TEST(FirstAnalytics, CheckAnswersInTheFirstFrameAtOrAfterTheLatency) {
  Sdk sdk;  // default latency 0.1 s
  auto task = sdk.first.check_and_fix_dependencies_async();
  sdk.frame(FirstAnalytics::kDefaultLatency - 1);
  EXPECT_FALSE(task.is_completed());
  // An unfinished task also reads kOther, so the result alone doesn't tell whether an answer has
  // come; is_completed() does.
  EXPECT_EQ(task.result(), DependencyStatus::kOther);
  sdk.frame(FirstAnalytics::kDefaultLatency);
  EXPECT_TRUE(task.is_completed());
  EXPECT_EQ(task.result(), DependencyStatus::kAvailable);
}

TEST(FirstAnalytics, LatencyCountsFromTheFrameTheCheckStarted) {
  Sdk sdk;
  sdk.first.set_latency(kTicksPerSecond);
  // Moves the clock to 5 s before the check starts, which makes it due at 5 + 1 = 6 s. Counted
  // from zero, the latency would already be over.
  sdk.frame(5 * kTicksPerSecond);
  auto task = sdk.first.check_and_fix_dependencies_async();
  sdk.frame(6 * kTicksPerSecond - 1);
  EXPECT_FALSE(task.is_completed());
  sdk.frame(6 * kTicksPerSecond);
  EXPECT_TRUE(task.is_completed());
}

TEST(FirstAnalytics, PlainContinuationRunsOnTheWorkerAndMainOneOnTheMainThread) {
  Sdk sdk;
  // With no latency a check started at time 0 is due at time 0, so answer_due(0) answers it
  // without moving the clock.
  sdk.first.set_latency(0);
  const auto main_id = std::this_thread::get_id();
  std::thread::id plain_id, main_thread_id;
  Lines order;
  auto task = sdk.first.check_and_fix_dependencies_async();
  // Attached first but expected last: the order follows from where a continuation runs, not from
  // when it was attached. Both write to order without a lock, which works because the worker is
  // done before the queue runs.
  task.continue_with_on_main_thread([&](const DependencyTask& t) {
    main_thread_id = std::this_thread::get_id();
    order.push_back("main " + dependency_status_name(t.result()));
  });
  task.continue_with([&](const DependencyTask& t) {
    plain_id = std::this_thread::get_id();
    order.push_back("plain " + dependency_status_name(t.result()));
  });

  sdk.first.answer_due(0, sdk.log);
  // The worker has answered and run the plain continuation; the main-thread
  // one waits for the queue.
  EXPECT_EQ(order, (Lines{"plain Available"}));
  // A default thread id also differs from main_id, so this says something only because order has
  // shown that the plain continuation ran.
  EXPECT_NE(plain_id, main_id);
  sdk.queue->run_posted(sdk.log);
  EXPECT_EQ(order, (Lines{"plain Available", "main Available"}));
  EXPECT_EQ(main_thread_id, main_id);
}

TEST(FirstAnalytics, StatusIsTheOneConfiguredWhenTheCheckAnswers) {
  Sdk sdk;
  auto task = sdk.first.check_and_fix_dependencies_async();
  // Changed between start and answer: the check began under the default status but must report
  // kMissing.
  sdk.first.set_dependency_status(DependencyStatus::kMissing);
  sdk.frame(FirstAnalytics::kDefaultLatency);
  EXPECT_EQ(task.result(), DependencyStatus::kMissing);
}

TEST(FirstAnalytics, ChecksDueInOneFrameAnswerInTheOrderTheyStarted) {
  Sdk sdk;
  Lines order;
  for (const char* name : {"a", "b", "c"}) {
    // The task object is a temporary and is gone after this statement, so the pending check itself
    // has to keep the continuation. The name is captured by value because the loop variable
    // changes.
    sdk.first.check_and_fix_dependencies_async().continue_with(
        [&order, name](const DependencyTask&) { order.push_back(name); });
  }
  sdk.frame(FirstAnalytics::kDefaultLatency);
  EXPECT_EQ(order, (Lines{"a", "b", "c"}));
  EXPECT_EQ(sdk.first.pending_checks(), 0u);
}

TEST(FirstAnalytics, ContinuationsAttachedAfterTheAnswerStillRun) {
  Sdk sdk;
  auto task = sdk.first.check_and_fix_dependencies_async();
  sdk.frame(FirstAnalytics::kDefaultLatency);
  Lines order;
  task.continue_with([&](const DependencyTask&) { order.push_back("plain"); });
  EXPECT_EQ(order, (Lines{"plain"}));  // at once, on this thread
  // Even when attached from the main thread to a finished task, this kind is queued and needs
  // another run of the queue.
  task.continue_with_on_main_thread([&](const DependencyTask&) { order.push_back("main"); });
  EXPECT_EQ(order, (Lines{"plain"}));
  sdk.queue->run_posted(sdk.log);
  EXPECT_EQ(order, (Lines{"plain", "main"}));
}

TEST(FirstAnalytics, AContinuationThatThrowsIsOneErrorLineAndTheOthersRun) {
  Sdk sdk;
  int ran = 0;
  auto task = sdk.first.check_and_fix_dependencies_async();
  // An exception that left the worker's thread function would end the process through
  // std::terminate, so each continuation's exception has to be caught on its own, leaving the next
  // one to run.
  task.continue_with([](const DependencyTask&) { throw std::runtime_error("worker boom"); });
  task.continue_with([&](const DependencyTask&) { ++ran; });
  task.continue_with_on_main_thread(
      [](const DependencyTask&) { throw std::runtime_error("main boom"); });
  task.continue_with_on_main_thread([&](const DependencyTask&) { ++ran; });
  sdk.frame(FirstAnalytics::kDefaultLatency);
  // One from the plain continuation and one from the main-thread one, each attached behind a
  // continuation that throws.
  EXPECT_EQ(ran, 2);
  ASSERT_EQ(sdk.log.lines().size(), 2u);
  EXPECT_NE(sdk.log.lines()[0].text.find("worker boom"), std::string::npos);
  EXPECT_NE(sdk.log.lines()[1].text.find("main boom"), std::string::npos);
}

// Ending the session with a check outstanding and another on the worker:
// the worker is joined, the outstanding one never answers, nothing leaks.
TEST(FirstAnalytics, EndsCleanlyWithChecksOutstanding) {
  auto sdk = std::make_unique<Sdk>();
  int answered = 0;
  sdk->first.check_and_fix_dependencies_async().continue_with(
      [&](const DependencyTask&) { ++answered; });
  // A latency holds for checks started after it is set. The first check stays due at 0.1 s and the
  // second becomes due at 1 s, so start_due_answers at 0.1 s starts only the first.
  sdk->first.set_latency(kTicksPerSecond);
  sdk->first.check_and_fix_dependencies_async().continue_with_on_main_thread(
      [&](const DependencyTask&) { ++answered; });
  EXPECT_TRUE(sdk->first.start_due_answers(FirstAnalytics::kDefaultLatency));
  // Destroying the SDK waits for the worker, so the plain int can be read afterwards without a
  // race.
  sdk.reset();
  EXPECT_EQ(answered, 1);
}

TEST(FirstAnalytics, RecordsEachCallInTheFormTheAutomationReads) {
  Sdk sdk;
  sdk.first.set_analytics_collection_enabled(true);
  sdk.first.set_user_property(FirstAnalytics::kUserPropertySignUpMethod, "Google");
  // The duration is recorded in whole seconds: 30 * 60 = 1800.
  sdk.first.set_session_timeout_duration(std::chrono::minutes(30));
  sdk.first.log_event(FirstAnalytics::kEventLogin);
  // The line joins name, space, parameter, "=" and value without trimming or escaping, which is
  // why the expected text has " =," in the middle.
  sdk.first.log_event("Ad Action = Show", ", Ad Type = Banner ", ", Banner Ad Id = x");
  EXPECT_EQ(sdk.recorder->lines(),
            (Lines{"first collection on", "first property sign_up_method=Google",
                   "first timeout 1800", "first event login",
                   "first event Ad Action = Show , Ad Type = Banner =, Banner Ad Id = x"}));
}

TEST(FirstAnalytics, EventsAreDroppedWhileCollectionIsOff) {
  Sdk sdk;
  sdk.first.set_analytics_collection_enabled(false);
  // Both forms of log_event are dropped rather than held back: turning collection on later doesn't
  // bring them out. The switch itself is recorded in either state.
  sdk.first.log_event("lost");
  sdk.first.log_event("lost", "p", "v");
  sdk.first.set_analytics_collection_enabled(true);
  sdk.first.log_event("kept");
  EXPECT_EQ(sdk.recorder->lines(),
            (Lines{"first collection off", "first collection on", "first event kept"}));
}

TEST(DependencyStatus, NamesKnownAndUnknownValues) {
  EXPECT_EQ(dependency_status_name(DependencyStatus::kAvailable), "Available");
  EXPECT_EQ(dependency_status_name(DependencyStatus::kMissing), "Missing");
  EXPECT_EQ(dependency_status_name(DependencyStatus::kOther), "Other");
  // An enum class can hold any value of its underlying type, so values outside the enumerators
  // print their number, sign included.
  EXPECT_EQ(dependency_status_name(static_cast<DependencyStatus>(42)), "Status(42)");
  EXPECT_EQ(dependency_status_name(static_cast<DependencyStatus>(-1)), "Status(-1)");
}

}  // namespace
}  // namespace lp
