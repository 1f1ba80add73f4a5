/*
 * Passes analytics calls on to a shared recorder and answers dependency checks on a worker thread.
 * A check waits in pending_ with a due time; start_due_answers hands the due ones to the worker,
 * which completes them, and wait_for_answers joins it and logs what their plain continuations
 * threw. answer_due does both in one call. Only one batch is out at a time, so each start needs a
 * wait before the next.
 */
#include "platform/sdk/analytics/first_analytics.h"

#include <cassert>
#include <string>

#include "platform/engine/log.h"
#include "platform/sdk/analytics/analytics_recorder.h"
#include "platform/sdk/analytics/main_thread_queue.h"
#include "platform/sdk/analytics/src/dependency_task_state.h"

namespace lp {

namespace {
constexpr std::string_view kSdk = "first";
}  // namespace

FirstAnalytics::FirstAnalytics(std::shared_ptr<AnalyticsRecorder> recorder,
                               std::shared_ptr<MainThreadQueue> main_thread,
                               std::function<Ticks()> clock)
    : recorder_(std::move(recorder)),
      main_thread_(std::move(main_thread)),
      app_(std::make_shared<const AnalyticsApp>(AnalyticsApp{"default"})),
      clock_(std::move(clock)) {
  assert(recorder_ && main_thread_ && clock_);
}

FirstAnalytics::~FirstAnalytics() {
  // The worker uses members of this object, and destroying a joinable std::thread ends the
  // process, so it is joined first.
  if (worker_.joinable()) worker_.join();
}

DependencyTask FirstAnalytics::check_and_fix_dependencies_async() {
  auto state = std::make_shared<DependencyTask::State>(main_thread_);
  // The due time is fixed here: at clock 100 with a latency of 30 the check is due at 130, and the
  // first batch started at 130 or later takes it.
  pending_.push_back({clock_() + latency_, state});
  return DependencyTask(std::move(state));
}

void FirstAnalytics::set_analytics_collection_enabled(bool enabled) {
  collection_.store(enabled);
  // The switch is recorded in both directions; only the log_event overloads consult it, so
  // properties and timeouts are recorded even while collection is off.
  recorder_->record(kSdk, "collection", enabled ? "on" : "off",
                    {{"enabled", enabled ? "true" : "false", true}});
}

void FirstAnalytics::set_user_property(std::string_view name, std::string_view value) {
  std::string rest(name);
  rest.append("=").append(value);
  recorder_->record(kSdk, "property", rest,
                    {{"name", std::string(name), false}, {"value", std::string(value), false}});
}

void FirstAnalytics::set_session_timeout_duration(std::chrono::seconds idle) {
  const std::string seconds = std::to_string(idle.count());
  recorder_->record(kSdk, "timeout", seconds, {{"seconds", seconds, true}});
}

void FirstAnalytics::log_event(std::string_view name) {
  if (!collection_.load()) return;
  recorder_->record(kSdk, "event", name, {{"name", std::string(name), false}});
}

void FirstAnalytics::log_event(std::string_view name, std::string_view parameter_name,
                               std::string_view parameter_value) {
  if (!collection_.load()) return;
  std::string rest(name);
  // Event "win" with parameter "coins" and value "5" is recorded as "win coins=5".
  rest.append(" ").append(parameter_name).append("=").append(parameter_value);
  recorder_->record(kSdk, "event", rest,
                    {{"name", std::string(name), false},
                     {"parameter", std::string(parameter_name), false},
                     {"value", std::string(parameter_value), false}});
}

void FirstAnalytics::answer_due(Ticks now_real, Log& log) {
  if (start_due_answers(now_real)) wait_for_answers(log);
}

bool FirstAnalytics::start_due_answers(Ticks now_real) {
  // A thread stays joinable after its function has returned, until it is joined, so this also
  // refuses a batch that has finished but has not been collected by wait_for_answers.
  if (worker_.joinable()) return false;  // the last answers are still being given
  std::vector<std::shared_ptr<DependencyTask::State>> due;
  std::erase_if(pending_, [&](Pending& p) {
    if (p.due > now_real) return false;
    due.push_back(std::move(p.state));
    return true;
  });
  if (due.empty()) return false;
  // The vector has no lock: this thread touches it only before the worker starts and after the
  // join.
  worker_failures_.clear();
  worker_ = std::thread([this, due = std::move(due)] {
    for (const auto& state : due) {
      // The answer is computed here, on the worker, from the status configured now.
      for (auto& failure : complete_task(state, status_.load())) {
        worker_failures_.push_back(std::move(failure));
      }
    }
  });
  return true;
}

void FirstAnalytics::wait_for_answers(Log& log) {
  if (!worker_.joinable()) return;
  // Blocks until the whole batch is answered, continuations included; the join also makes the
  // worker's writes to worker_failures_ visible here.
  worker_.join();
  for (const auto& failure : worker_failures_) {
    log.error("analytics: a dependency-check continuation ended: " + failure);
  }
  worker_failures_.clear();
}

}  // namespace lp
