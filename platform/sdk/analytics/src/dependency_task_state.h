// The shared state behind DependencyTask handles, and its completion.
#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "platform/sdk/analytics/dependency_task.h"
#include "platform/sdk/analytics/main_thread_queue.h"

namespace lp {

struct DependencyTask::State {
  explicit State(std::weak_ptr<MainThreadQueue> q) : main_thread(std::move(q)) {}

  mutable std::mutex mutex;
  bool completed = false;
  DependencyStatus status = DependencyStatus::kOther;
  std::vector<Continuation> plain;
  std::vector<Continuation> on_main;
  // Weak: a continuation waiting in the queue holds the task, and so this state.
  std::weak_ptr<MainThreadQueue> main_thread;
};

// Answers the check on the calling thread (the SDK's worker): runs the plain
// continuations there and posts the main-thread ones. Returns one message
// per plain continuation that threw.
std::vector<std::string> complete_task(const std::shared_ptr<DependencyTask::State>& state,
                                       DependencyStatus status);

}  // namespace lp
