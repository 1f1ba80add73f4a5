// DependencyTask: the first analytics SDK's dependency check, running.
//
// The check answers on the SDK's worker thread. A plain continuation runs
// right there, on the worker; a main-thread continuation is posted to the
// main thread and runs there in the frame the answer arrives. A continuation
// attached after the answer runs at once on the calling thread (plain) or in
// the next frame (main thread).
//
// A copyable handle; every copy sees the same check. Thread-safe.
#pragma once

#include <functional>
#include <memory>

#include "platform/sdk/analytics/dependency_status.h"

namespace lp {

class DependencyTask {
 public:
  using Continuation = std::function<void(const DependencyTask&)>;
  struct State;

  DependencyTask() = default;  // no check
  explicit DependencyTask(std::shared_ptr<State> state) : state_(std::move(state)) {}

  bool valid() const { return state_ != nullptr; }
  bool is_completed() const;
  // The answer; kOther while the check runs.
  DependencyStatus result() const;

  void continue_with(Continuation fn) const;
  void continue_with_on_main_thread(Continuation fn) const;

 private:
  std::shared_ptr<State> state_;
};

}  // namespace lp
