/*
 * Collects callbacks under a mutex, so that other threads can post them, and runs them in posting
 * order on the thread that calls run_posted.
 */
#include "platform/sdk/analytics/main_thread_queue.h"

#include <exception>
#include <string>

#include "platform/engine/log.h"

namespace lp {

void MainThreadQueue::post(std::function<void()> fn) {
  std::lock_guard lock(mutex_);
  posted_.push_back(std::move(fn));
}

void MainThreadQueue::run_posted(Log& log) {
  std::vector<std::function<void()>> batch;
  {
    std::lock_guard lock(mutex_);
    // Swapping the batch out lets callbacks run without the lock and post again; what they add
    // waits for the next call.
    batch.swap(posted_);
  }
  for (auto& fn : batch) {
    try {
      fn();
    } catch (const std::exception& e) {
      log.error(std::string("analytics: a main-thread callback ended: ") + e.what());
    } catch (...) {
      log.error("analytics: a main-thread callback ended with an exception of unknown kind");
    }
  }
}

bool MainThreadQueue::empty() const {
  std::lock_guard lock(mutex_);
  return posted_.empty();
}

}  // namespace lp
