// RuleSteps: the steps of one check at one contact, as a coroutine that
// hands back each of its pauses instead of waiting itself:
//
//   RuleSteps LeftTurnRule::enter(DrivingPlayerController& car, lp::Object& volume) {
//     car.message("...");
//     co_yield RuleSteps::game_time(2.5);
//     car.game().stamentWaning->set_active(false);
//   }
//
// The car's contact sequence (DrivingPlayerController) runs the steps and
// makes each pause: game time as lp::Wait chains it, or the course clock,
// which stands still behind the pause panel. A fault raised in a step comes
// out of next(), ending that contact's sequence.
#pragma once

#include <coroutine>
#include <exception>
#include <utility>

namespace lplate {

class RuleSteps {
 public:
  enum class Clock { kGame, kCourse };
  struct Pause {
    double seconds;
    Clock clock;
  };
  static Pause game_time(double seconds) { return {seconds, Clock::kGame}; }
  static Pause course_time(double seconds) { return {seconds, Clock::kCourse}; }

  struct promise_type {
    Pause pause{0.0, Clock::kGame};
    std::exception_ptr fault;

    RuleSteps get_return_object() {
      return RuleSteps{std::coroutine_handle<promise_type>::from_promise(*this)};
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    std::suspend_always yield_value(Pause p) noexcept {
      pause = p;
      return {};
    }
    void return_void() {}
    void unhandled_exception() { fault = std::current_exception(); }
  };

  RuleSteps() = default;  // no steps at all
  RuleSteps(RuleSteps&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  RuleSteps& operator=(RuleSteps&& o) noexcept;
  RuleSteps(const RuleSteps&) = delete;
  RuleSteps& operator=(const RuleSteps&) = delete;
  ~RuleSteps();

  // Runs the steps up to their next pause: true with pause() to make, false
  // once they are over. A fault of a step is raised again here.
  bool next();
  Pause pause() const { return handle_.promise().pause; }

 private:
  using Handle = std::coroutine_handle<promise_type>;
  explicit RuleSteps(Handle h) : handle_(h) {}
  Handle handle_;
};

}  // namespace lplate
