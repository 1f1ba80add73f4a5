/*
 * Runs one frame's answers from both SDKs against a single reading of the real time, then the
 * callbacks they posted.
 */
#include "platform/sdk/analytics/src/analytics_system.h"

#include "platform/engine/world.h"
#include "platform/sdk/analytics/analytics_recorder.h"
#include "platform/sdk/analytics/first_analytics.h"
#include "platform/sdk/analytics/main_thread_queue.h"
#include "platform/sdk/analytics/second_analytics.h"

namespace lp {

AnalyticsSystem::AnalyticsSystem(std::shared_ptr<AnalyticsRecorder> recorder,
                                 std::shared_ptr<MainThreadQueue> main_thread,
                                 std::shared_ptr<FirstAnalytics> first,
                                 std::shared_ptr<SecondAnalytics> second)
    : recorder_(std::move(recorder)),
      main_thread_(std::move(main_thread)),
      first_(std::move(first)),
      second_(std::move(second)) {}

void AnalyticsSystem::answer(World& world) {
  const Ticks now = world.time().since_start_real;
  // Comes first because continuations on the first SDK's worker stamp their records with this
  // time.
  recorder_->set_time(now);
  first_->answer_due(now, world.log());
  second_->answer_due(now);
  // Follows both SDKs, so that callbacks they post in this step run in the same frame.
  main_thread_->run_posted(world.log());
  recorder_->report_problems(world.log());
}

}  // namespace lp
