// LevelHold: what a level's pause panel and its course ask of the car and the driving controls,
// kept apart so that each gives back only what it took. The pause freezes the car and takes the
// controls away while it is up; the course holds the car (a hazard, the finish, a fail) and
// takes the controls away (before the engine start, from the finish or a fail on). Resume then
// leaves a car the course holds frozen and controls it took away hidden.
//
// The level's course also keeps its own clock: game time that stands still while the pause
// panel is up. What the course has under way when the player pauses (the finish's steps, the
// wait from a fatal contact to the fail panel) waits on it, so it neither runs on behind the
// pause panel nor loses the time it had already waited.
#pragma once

#include "platform/engine/object.h"
#include "platform/engine/time.h"

namespace lplate {

class LevelHold {
 public:
  // `now` is game time since the start (Time::since_start_scaled); a pause while paused, or a
  // resume while running, changes nothing.
  void set_paused(bool paused, lp::Ticks now);
  void hold_car(bool held) { car_held_ = held; }
  void show_controls(bool shown) { controls_away_ = !shown; }
  bool paused() const { return paused_; }

  // The course's clock at `now`: game time less the time spent behind the pause panel.
  lp::Ticks course_time(lp::Ticks now) const;

  // Shows or hides `controls` and freezes or frees `car` (nullptr while the level has none),
  // as the pause and the course ask together.
  void apply(lp::Object& controls, lp::Object* car) const;

 private:
  bool paused_ = false;
  bool car_held_ = false;
  bool controls_away_ = false;
  lp::Ticks held_ = 0;       // game time spent paused, before the pause that is up
  lp::Ticks paused_at_ = 0;  // game time at which the pause that is up began
};

// A sequence's wait on the course's clock, chained as lp::Wait chains: each target is the last
// target plus the wait, so the course's steps keep their timing to the tick.
//
//   CourseWait wait(gm.course_time());
//   wait.add(2.0);
//   while (!wait.over(gm.course_time())) co_await lp::NextFrame{};
class CourseWait {
 public:
  explicit CourseWait(lp::Ticks start) : due_(start) {}
  void add(double seconds) { due_ += lp::to_ticks(seconds); }
  bool over(lp::Ticks course_time) const { return course_time >= due_; }

 private:
  lp::Ticks due_;
};

}  // namespace lplate
