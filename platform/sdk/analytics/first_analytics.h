// FirstAnalytics: the simulated first analytics SDK - a dependency check
// that answers asynchronously on a worker thread, event logging with an
// optional string parameter, user properties, collection on and off, and the
// inactivity time-out after which it counts a new visit. A World service
// (install_analytics in analytics_sdks.h).
//
// Timing. A check started at real time t answers in the first frame at or
// after t + latency (default 0.1 s; setting "analytics.latency"), with the
// status configured then (default 0; "analytics.status"). The main thread
// hands the answer to the worker thread and waits there until the worker has
// completed the check and run its plain continuations; main-thread
// continuations then run in the same frame. So the continuations really run
// on the worker, yet their effects land at the same frame and in the same
// order on every run, and a continuation that writes to the engine's log
// (which is not thread-safe) never meets the main thread doing the same.
//
// Thread-safety: the game's calls may come from the main thread or from a
// plain continuation on the worker. Configuration and the System's side are
// for the main thread.
#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/engine/time.h"
#include "platform/sdk/analytics/analytics_app.h"
#include "platform/sdk/analytics/dependency_status.h"
#include "platform/sdk/analytics/dependency_task.h"

namespace lp {

class AnalyticsRecorder;
struct AnalyticsField;
class Log;
class MainThreadQueue;

class FirstAnalytics {
 public:
  // The SDK's predefined names.
  static constexpr std::string_view kEventLogin = "login";
  static constexpr std::string_view kUserPropertySignUpMethod = "sign_up_method";
  static constexpr Ticks kDefaultLatency = kTicksPerSecond / 10;

  // `clock` is the session's real time, which checks are timed by.
  FirstAnalytics(std::shared_ptr<AnalyticsRecorder> recorder,
                 std::shared_ptr<MainThreadQueue> main_thread, std::function<Ticks()> clock);
  // Joins the worker; checks not yet answered never answer.
  ~FirstAnalytics();
  FirstAnalytics(const FirstAnalytics&) = delete;
  FirstAnalytics& operator=(const FirstAnalytics&) = delete;

  // --- the game's calls
  // Main thread.
  DependencyTask check_and_fix_dependencies_async();
  std::shared_ptr<const AnalyticsApp> default_app() const { return app_; }
  void set_analytics_collection_enabled(bool enabled);
  bool collection_enabled() const { return collection_.load(); }
  void set_user_property(std::string_view name, std::string_view value);
  void set_session_timeout_duration(std::chrono::seconds idle);
  // Dropped while collection is off.
  void log_event(std::string_view name);
  void log_event(std::string_view name, std::string_view parameter_name,
                 std::string_view parameter_value);

  // --- configuration (main thread)
  // The status checks answer with from now on.
  void set_dependency_status(DependencyStatus status) { status_.store(status); }
  void set_latency(Ticks latency) { latency_ = latency < 0 ? 0 : latency; }

  // --- the System's side (main thread)
  // Both halves of answering, as one frame runs them.
  void answer_due(Ticks now_real, Log& log);
  // Checks due by `now_real` go to a new worker thread, in the order they
  // were started. False if none was due.
  bool start_due_answers(Ticks now_real);
  // Waits for the worker; a continuation that threw there is one error line.
  void wait_for_answers(Log& log);
  std::size_t pending_checks() const { return pending_.size(); }

 private:
  struct Pending {
    Ticks due;
    std::shared_ptr<DependencyTask::State> state;
  };
  void record_event(std::string_view name, std::string_view rest,
                    const std::vector<AnalyticsField>& fields);

  std::shared_ptr<AnalyticsRecorder> recorder_;
  std::shared_ptr<MainThreadQueue> main_thread_;
  std::shared_ptr<const AnalyticsApp> app_;
  std::atomic<DependencyStatus> status_{DependencyStatus::kAvailable};
  std::atomic<bool> collection_{true};  // collection is on until the game turns it off
  std::function<Ticks()> clock_;
  Ticks latency_ = kDefaultLatency;
  std::vector<Pending> pending_;
  std::thread worker_;
  std::vector<std::string> worker_failures_;  // written by the worker, read after the join
};

}  // namespace lp
