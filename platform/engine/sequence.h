// Timed sequences: C++20 coroutines owned by a component.
//
//   lp::Sequence Door::Close() {
//     co_await lp::Wait{1.5};      // game time, follows the time scale
//     world().load_scene(1);
//   }
//   ...  start_sequence(Close());
//
// Waits chain exactly: each wake-up target is the previous target plus the
// wait (not "now" plus the wait), so 120 waits of 0.035 s end at 4.2 s to the
// tick. A step runs in the first frame at or after its target, and a
// sequence runs at most one step per frame. The first step runs at once,
// inside start_sequence. NextFrame and a change between game-time and
// real-time waits start a new chain from the current time.
//
// A sequence ends when it returns, when it is stopped (by name or all of its
// component's), when its component is removed or its object destroyed, when
// its object becomes inactive in the hierarchy (as game engines do), and
// when one of its steps raises a fault (one error line, the rest of the game
// goes on).
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

#include "platform/engine/time.h"

namespace lp {

class World;

enum class WakeKind { kNow, kScaled, kReal, kNextFrame };

class Sequence {
 public:
  struct promise_type {
    World* world = nullptr;
    WakeKind wake = WakeKind::kNow;
    Ticks target = 0;              // wake-up time on the clock `wake` names
    Ticks chain_scaled = -1;       // last game-time target, -1: no chain
    Ticks chain_real = -1;         // last real-time target, -1: no chain
    std::int64_t last_frame = -1;  // frame of the last step run
    std::exception_ptr fault;

    Sequence get_return_object() {
      return Sequence{std::coroutine_handle<promise_type>::from_promise(*this)};
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { fault = std::current_exception(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Sequence() = default;
  explicit Sequence(Handle h) : handle_(h) {}
  Sequence(Sequence&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Sequence& operator=(Sequence&& o) noexcept {
    if (this != &o) {
      reset();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  Sequence(const Sequence&) = delete;
  Sequence& operator=(const Sequence&) = delete;
  ~Sequence() { reset(); }

  // The scheduler takes the coroutine over.
  Handle release() { return std::exchange(handle_, {}); }

 private:
  void reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

namespace detail {
Ticks now_scaled(const World& w);
Ticks now_real(const World& w);
std::int64_t frame_count(const World& w);
}  // namespace detail

// co_await Wait{s}: s seconds of game time (follows the global time scale).
struct Wait {
  double seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle h) const noexcept {
    auto& p = h.promise();
    Ticks base = p.chain_scaled >= 0 ? p.chain_scaled : detail::now_scaled(*p.world);
    p.target = base + to_ticks(seconds);
    p.chain_scaled = p.target;
    p.chain_real = -1;
    p.wake = WakeKind::kScaled;
  }
  void await_resume() const noexcept {}
};

// co_await WaitRealtime{s}: s seconds of real time, whatever the time scale.
struct WaitRealtime {
  double seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle h) const noexcept {
    auto& p = h.promise();
    Ticks base = p.chain_real >= 0 ? p.chain_real : detail::now_real(*p.world);
    p.target = base + to_ticks(seconds);
    p.chain_real = p.target;
    p.chain_scaled = -1;
    p.wake = WakeKind::kReal;
  }
  void await_resume() const noexcept {}
};

// co_await NextFrame{}: the next frame's sequence phase.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle h) const noexcept {
    auto& p = h.promise();
    p.target = detail::frame_count(*p.world);
    p.chain_scaled = -1;
    p.chain_real = -1;
    p.wake = WakeKind::kNextFrame;
  }
  void await_resume() const noexcept {}
};

}  // namespace lp
