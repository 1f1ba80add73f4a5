/*
 * Lets callers attach continuations to a dependency check and runs them once the check is
 * answered. Handles share one State, whose mutex guards the completed flag, the status and the two
 * waiting lists. Until complete_task sets the flag, continuations collect in those lists;
 * afterwards they are run or posted at once. Plain ones run on the thread that completes or
 * registers, the others go through the main-thread queue.
 */
#include "platform/sdk/analytics/dependency_task.h"

#include <cassert>
#include <exception>

#include "platform/sdk/analytics/src/dependency_task_state.h"

namespace lp {

namespace {

// Drops fn when the queue is already gone, since the state holds it weakly. The posted closure
// carries its own handle, which keeps the state alive until the callback has run.
void post_to_main(const std::shared_ptr<DependencyTask::State>& state,
                  DependencyTask::Continuation fn) {
  if (auto queue = state->main_thread.lock()) {
    queue->post([fn = std::move(fn), task = DependencyTask(state)] { fn(task); });
  }
}

}  // namespace

bool DependencyTask::is_completed() const {
  assert(state_ && "no check");
  std::lock_guard lock(state_->mutex);
  return state_->completed;
}

DependencyStatus DependencyTask::result() const {
  assert(state_ && "no check");
  std::lock_guard lock(state_->mutex);
  return state_->status;
}

void DependencyTask::continue_with(Continuation fn) const {
  assert(state_ && "no check");
  {
    // The flag is tested and the list extended under one lock, so a continuation cannot slip in
    // after complete_task has emptied the list and wait forever.
    std::lock_guard lock(state_->mutex);
    if (!state_->completed) {
      state_->plain.push_back(std::move(fn));
      return;
    }
  }
  // Called with the lock released, because fn may call result() on this task and the mutex is not
  // recursive.
  fn(*this);
}

void DependencyTask::continue_with_on_main_thread(Continuation fn) const {
  assert(state_ && "no check");
  {
    std::lock_guard lock(state_->mutex);
    if (!state_->completed) {
      state_->on_main.push_back(std::move(fn));
      return;
    }
  }
  post_to_main(state_, std::move(fn));
}

std::vector<std::string> complete_task(const std::shared_ptr<DependencyTask::State>& state,
                                       DependencyStatus status) {
  std::vector<DependencyTask::Continuation> plain;
  std::vector<DependencyTask::Continuation> on_main;
  {
    std::lock_guard lock(state->mutex);
    assert(!state->completed && "a check answers once");
    state->completed = true;
    state->status = status;
    // Taking the lists out under the lock lets the continuations run without it; one added from
    // now on sees completed and does not wait.
    plain.swap(state->plain);
    on_main.swap(state->on_main);
  }
  std::vector<std::string> failures;
  const DependencyTask task(state);
  for (auto& fn : plain) {
    // An exception must not leave the worker thread: that would end the app.
    try {
      fn(task);
    } catch (const std::exception& e) {
      failures.emplace_back(e.what());
    } catch (...) {
      failures.emplace_back("an exception that is not a std::exception");
    }
  }
  for (auto& fn : on_main) post_to_main(state, std::move(fn));
  return failures;
}

}  // namespace lp
