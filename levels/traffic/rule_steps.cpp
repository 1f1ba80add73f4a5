/*
 * Owns a single coroutine frame, which can move between objects but has one owner.
 */
#include "levels/traffic/rule_steps.h"

namespace lplate {

RuleSteps& RuleSteps::operator=(RuleSteps&& o) noexcept {
  if (this != &o) {
    if (handle_) handle_.destroy();
    handle_ = std::exchange(o.handle_, {});
  }
  return *this;
}

RuleSteps::~RuleSteps() {
  if (handle_) handle_.destroy();
}

bool RuleSteps::next() {
  if (!handle_ || handle_.done()) return false;
  handle_.resume();
  // A throw also leaves the coroutine done, so testing done() first would pass it off as a normal
  // end.
  if (handle_.promise().fault) std::rethrow_exception(std::exchange(handle_.promise().fault, {}));
  return !handle_.done();
}

}  // namespace lplate
