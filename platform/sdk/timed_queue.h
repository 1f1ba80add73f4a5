// TimedQueue: callbacks a simulated SDK answers with on the main thread, each
// due at a time on the session's real clock (ticks).
#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/log.h"
#include "platform/engine/time.h"

namespace lp {

class TimedQueue {
 public:
  void post(Ticks due, std::function<void()> fn) {
    queue_.emplace(std::make_pair(due, next_seq_++), std::move(fn));
  }

  // Runs every callback due by `now`, in order of due time and then of
  // posting. Callbacks posted while these run wait for the next call, even
  // when already due. One that throws ends with one error line "<who>: ...";
  // the others still run.
  void run_due(Ticks now, Log& log, const char* who) {
    const std::uint64_t posted_before = next_seq_;
    std::vector<std::function<void()>> batch;
    for (auto it = queue_.begin(); it != queue_.end() && it->first.first <= now;) {
      if (it->first.second < posted_before) {
        batch.push_back(std::move(it->second));
        it = queue_.erase(it);
      } else {
        ++it;
      }
    }
    for (auto& fn : batch) {
      try {
        fn();
      } catch (const std::exception& e) {
        log.error(std::string(who) + ": a main-thread callback ended: " + e.what());
      } catch (...) {
        log.error(std::string(who) +
                  ": a main-thread callback ended with an exception of unknown kind");
      }
    }
  }

 private:
  std::map<std::pair<Ticks, std::uint64_t>, std::function<void()>> queue_;  // (due, posting order)
  std::uint64_t next_seq_ = 0;
};

}  // namespace lp
