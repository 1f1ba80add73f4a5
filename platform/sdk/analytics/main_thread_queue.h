// MainThreadQueue: callbacks that the simulated SDKs hand to the game's main
// thread. Any thread may post; the SDKs' System runs them on the main thread
// once a frame, in the order they were posted, also while the game is
// covered.
#pragma once

#include <functional>
#include <mutex>
#include <vector>

namespace lp {

class Log;

class MainThreadQueue {
 public:
  void post(std::function<void()> fn);
  // Runs what has been posted so far (main thread only). A callback that
  // throws ends with one error line; the others still run. Callbacks posted
  // while running wait for the next call.
  void run_posted(Log& log);
  bool empty() const;

 private:
  mutable std::mutex mutex_;
  std::vector<std::function<void()>> posted_;
};

}  // namespace lp
